#pragma once
// CLogFrame: the frame of the log windows (activity log, notification log, order history): one
// report list whose rows own copies of log records, texts given on demand, the time sort by the
// header, the origin columns for a privileged station, two colour schemes, the font, copy, select
// all, printing, and the small-window frame behaviour.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ReportPrint.h"
#include "controls/SymbolDragList.h"
#include "platformgui/ListCtrl.h"
#include "windows/charts/LogRows.h"
#include "windows/charts/SmallFrame.h"

class CJuxHeaderCtrl;
class CLogFrame;

// The list of a log window: a virtual report list over the frame's rows.
class CLogList : public CListCtrl {
public:
    explicit CLogList(CLogFrame& frame) : m_frame(frame) {}

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    // A drag of selected rows carries their copy text (the copy effect).
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;
    // The hot keys come to the list: a window-action one runs for the frame.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CLogFrame& m_frame;
    CDragStart m_dragStart;
};

class CLogFrame : public CSmallFrame {
public:
    // The colour table of a scheme (0 black, 1 white): background, text, buy, sell, short, basket, flagged.
    static std::array<COLORREF, 7> SchemeColours(int scheme);

    const CLogRows& Rows() const { return m_rows; }
    CListCtrl* List() const { return m_list; }
    bool OriginColumns() const { return m_originColumns; }
    int ColourScheme() const { return m_scheme; }
    const QFont& ListFont() const { return m_font; }
    bool WithDate() const { return m_withDate; }
    // The selected rows, every column, as the clipboard takes them; empty without a selection.
    QString CopyText() const;
    // The report of all rows or of the selected ones.
    ReportPrint::CReport MakeReport(bool selection) const;
    // The colour scheme, the origin columns (privileged stations only) and the sort, as the menus set them.
    void SetColourScheme(int scheme);
    void ToggleOriginColumns();
    void ToggleSortOrder();
    // The font chooser (tests put their own in): true with a font chosen.
    std::function<bool(QFont& font)> m_chooseFont;

    struct CKind {
        UINT menu;
        UINT listMenu;
        bool showMenuDefault;
        const char* sortKey;
        bool withDate;  // the time column shows the date
        UINT reportAll; // "Report:  ... - all messages"
        UINT reportSel; // "... - selected messages"
        UINT printTitle;
    };

protected:
    explicit CLogFrame(const CKind& kind);
    ~CLogFrame() override;

    int OnCreate() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    CWnd* AcceleratorWindow() override;
    void WriteOwnKeys(const QString& file) override;
    std::array<UINT, 3> PopupTexts() const override;
    void MenuLoaded(CMenu& menu) override;
    // Places the new window (after the list exists).
    virtual void Place() = 0;
    // Enter or a double click on a row: true when it opened something.
    virtual bool OpenRow() { return false; }
    // Rows the list shows after the rows changed wholesale.
    void ShowRows();
    // A row: bulk ones go to the end, live ones by the order; the list follows an appended row
    // when its last row was in view.
    void AddLogItem(const CLogItem& item, bool bulk);
    // Sorts the rows in the current order, the header's arrow following; selected rows stay selected.
    void SortRows();
    // The list's count after rows were added or reordered; placeOf gives an old row's new index,
    // where its selection and focus go.
    void UpdateRowCount(const std::function<int(int)>& placeOf);
    void ShowListMenu(QPoint at);
    std::vector<int> SelectedRows() const;
    // The window's two subscriptions: the types given for the cache's accounts, the basket updates
    // (153) for the login station.
    void Subscribe(bool registering, const QList<int>& types);
    bool m_subscribed = false;

    CLogRows m_rows;
    CLogList* m_list = nullptr;

private:
    void BuildColumns();
    void ApplyColours();
    void ApplyFont();
    void ChooseFont();

    CKind m_kind;
    std::unique_ptr<CJuxHeaderCtrl> m_header; // the list's header: the list does not own it
    bool m_withDate = false;
    bool m_originColumns = false;
    int m_scheme = 0;
    QFont m_font;
    bool m_hasFont = false;
};
