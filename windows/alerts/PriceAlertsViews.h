#pragma once
// The price alerts window's panes: the rule list (one row per rule of the cache, its check column
// arming and disarming the rule) and the alert log (the day's fired alerts, added in batches of
// 200 a 100 ms tick); and the log dialog that shows the fired entries of one rule.
#include <QFont>
#include <QString>
#include <array>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"
#include "controls/FontChoice.h"
#include "platformgui/ListCtrl.h"
#include "windows/alerts/PriceAlertForm.h"

class CAlert;
class CAlertsFrame;

// A log row into a list of Time, Sym, (Comment,) Values: at the top or at the end; its index.
int InsertAlertLogRow(CListCtrl& list, const CAlertLogRow& row, bool atEnd, bool withComment);
// The font on a list and its header.
void ApplyAlertsListFont(CListCtrl& list, const QFont& font);

class CAlertsView : public CListCtrl {
public:
    enum Columns { ColEnabled, ColSym, ColCondition, ColAction, ColComment, ColFiller, ColumnCount };
    explicit CAlertsView(CAlertsFrame& frame) : m_frame(frame) {}
    bool Create(CWnd* parent, UINT id);

    void ReloadRows();
    void AddRow(CAlert* rule);
    void RefreshRow(int item);
    CAlert* RuleAt(int item) const;
    CAlert* FindRuleById(qint32 id) const;
    int FindRowById(qint32 id) const;
    int SelectedRow() const;
    void ShowDisarmed(CAlert& rule);
    // Whether the rule's symbol is missing where the rule looks for it: a spread rule's name among
    // the cache's spreads, a quote rule's symbol among its quotes (a scanner rule looks up neither).
    // The unskinned build's check mark is drawn in the second pen then.
    static bool SymbolMissing(const CAlert& rule);
    void ToggleEnabled(int item);
    void SortBySymbol(bool ascending);
    qint32 TakeNextId() { return m_nextId++; }

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColours();

    int m_scheme = AlertSchemeDark;
    COLORREF m_odd = RGB(12, 12, 12), m_even = RGB(24, 24, 24), m_text = RGB(230, 230, 230), m_grid = RGB(45, 45, 45);
    bool m_gridLines = true;
    std::array<int, 5> m_widths{18, 60, 300, 120, 100};
    std::vector<int> m_order{0, 1, 2, 3, 4}; // the columns as shown, left to right
    bool m_ascending = true;

protected:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void PaintCheckBox(QPainter& p, QRect r, const QColor& back, const CAlert& rule) const;
    CAlertsFrame& m_frame;
    qint32 m_nextId = 1;
};

class CAlertLogView : public CListCtrl {
public:
    enum Columns { ColTime, ColSym, ColComment, ColValues, ColFiller };
    static constexpr UINT_PTR FlushTimer = 1;
    explicit CAlertLogView(CAlertsFrame& frame) : m_frame(frame) {}
    bool Create(CWnd* parent, UINT id);

    // The whole log again from the cache's triggered-alert list.
    void LoadLog();
    void AddAlertRow(const CAlert& alert);
    void InsertRow(const CAlertLogRow& row, bool append);
    // One tick of the pending rows (the timer's work).
    void FlushPendingRows();
    CAlertLogQueue& Pending() { return m_pending; }

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColours();

    COLORREF m_back = RGB(24, 24, 24), m_textColour = RGB(230, 230, 230);
    bool m_newAtBottom = false;
    // Wide enough for a whole time and the values of a two-price rule.
    std::array<int, 4> m_widths{70, 60, 200, 160};
    std::vector<int> m_order{0, 1, 2, 3}; // the columns as shown, left to right

protected:
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CAlertsFrame& m_frame;
    CAlertLogQueue m_pending;
};

// A floating log of one rule, saved in its "AlertLog-n" section.
class CAlertLogDlg : public CDialog {
public:
    static constexpr UINT_PTR FlushTimer = 2;
    CAlertLogDlg(CAlert& rule, int sectionNumber, bool loadOnOpen, CAlertsFrame& frame);

    bool OnInitDialog() override;
    // Enter edits the selected rule and Escape does not end the floating log: it closes by its box.
    void OnOK() override {}
    void OnCancel() override {}
    qint32 AlertId() const { return m_alertId; }
    CAlert& Rule() const { return *m_rule; }
    CListCtrl* List() const;
    void LoadLog();
    void InsertRow(const CAlertLogRow& row, bool append);
    void FlushPendingRows();
    CAlertLogQueue& Pending() { return m_pending; }
    void UpdateCaption();
    void ApplyColours();
    void SaveSettings(const QString& section, const QString& file);
    void SetSectionNumber(int n) { m_section = QStringLiteral("AlertLog-%1").arg(n); }
    // The rule edited in place (its id kept): the caption and colours renewed.
    void ResetRule(CAlert& rule);

    // The list's menu: a font, the background or the text colour chosen.
    void ChooseFont();
    void ChooseColour(bool back);
    void ApplyFont();

    COLORREF m_back = RGB(24, 24, 24), m_textColour = RGB(230, 230, 230);
    // A font of its own (kept in its section); without one, the rule list's.
    bool m_hasFont = false;
    QFont m_font;
    // Tests answer the font dialog here.
    static FontChoice::Hook s_fontDialog;

protected:
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void LoadSettings();
    CAlert* m_rule;
    qint32 m_alertId;
    QString m_section;
    bool m_loadOnOpen;
    CAlertsFrame& m_frame;
    CAlertLogQueue m_pending;
    std::array<int, 3> m_widths{70, 60, 160};
    std::vector<int> m_order{0, 1, 2}; // the columns as shown, left to right
};
