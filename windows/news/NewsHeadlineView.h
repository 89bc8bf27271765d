#pragma once
// CNewsHeadlineView: the news window's upper pane, the headlines newest first (at most 500 rows).
// It takes the list replies and the streamed headlines the frame hands it, drops what the
// window's symbols, the entitlements and the service filter keep out and what it has listed
// already, colours hot stories and draws each row with a strip of the back colour at its left.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "windows/news/NewsRow.h"

class CJuxHeaderCtrl;
class CNewsHeadlineMsg;
class CNewsHeadlineRplyMsg;

// What the window shows: its symbol (empty: all), the multi-symbol list, the service filter.
struct CNewsSelection {
    QString symbol = QStringLiteral("***");
    bool multi = false;
    QSet<QString> symbols;
    bool filterOn = false;
    bool hide = false;
    QStringList patterns;
};

class CNewsHeadlineView : public CListCtrl {
public:
    static constexpr int RowLimit = 500;
    static constexpr int ColumnCount = 5;
    enum Column { DateTime, Headline, Syms, Srvc, Seq };

    explicit CNewsHeadlineView(const CNewsSelection& selection);
    ~CNewsHeadlineView() override;
    bool Create(CWnd* parent, UINT id);

    void AddHeadline(const CNewsHeadlineMsg& msg);
    void AddReply(CNewsHeadlineRplyMsg& reply);
    // False when the row was dropped (service, or already listed).
    bool AddRow(std::unique_ptr<CNewsRow> row, bool atEnd);
    void TrimRows();
    void SortNewestFirst();
    void RemoveSymbolRows(const QString& symbol);
    // Empties the rows and the set of headlines listed.
    void Clear();
    bool ServiceAllowed(const QString& service) const;

    int RowCount() const { return int(m_rows.size()); }
    const CNewsRow* RowAt(int item) const;
    const CNewsRow* SelectedRow() const;
    static QString ColumnText(const CNewsRow& row, int column);
    const CNewsSeen& Seen() const { return m_seen; }

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColours();
    void Refresh();
    // The filler column stretched to the list's right edge once the columns are built, at the next
    // pass of the event loop.
    void PostFitColumns();
    CJuxHeaderCtrl* Header() const { return m_header.get(); }

    COLORREF m_back = RGB(24, 24, 24);
    COLORREF m_text = RGB(230, 230, 230);
    COLORREF m_hot = RGB(96, 96, 0);
    std::array<int, ColumnCount> m_widths{120, 320, 50, 50, 0};
    std::vector<int> m_order{0, 1, 2, 3, 4}; // the columns left to right ("NewsColumns")
    // Whether the entitlement number may be seen (127 always).
    std::function<bool(int)> m_entitled;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    bool Entitled(int number) const;
    const CNewsSelection& m_sel;
    std::vector<std::unique_ptr<CNewsRow>> m_rows; // index 0 the top row
    CNewsSeen m_seen;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    bool m_columnsReady = false;
};
