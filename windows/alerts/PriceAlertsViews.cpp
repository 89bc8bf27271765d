/*
 * Fills, draws and saves the two lists of the price alerts window and the floating log of a single
 * rule. A rule row carries a pointer to the cache's own CAlert as item data, so toggling and
 * drawing work on the live rule, while a log row carries the rule's id. Logs load through a queue:
 * LoadLog fills it and starts a timer, and FlushPendingRows takes a batch per tick until nothing
 * is left. LoadSettings has to run before BuildColumns, which takes its widths and order;
 * SaveSettings reads the widths back off the list.
 */
#include "windows/alerts/PriceAlertsViews.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QPainter>
#include <unordered_set>

#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColourButton.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "controls/ListColumnOrder.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsIds.h"

#include <vector>

using namespace PriceAlertsIds;

namespace {

// Space-separated numbers of a key into values (at most values.size(); missing ones kept).
template <size_t N>
void ReadNumbers(const QString& section, const QString& key, const QString& file, std::array<int, N>& values)
{
    // A missing key reads as an empty text, so no pieces come out and the caller's defaults stay.
    // The text is cut to 200 characters before it is split.
    const QStringList p =
        Ini::ReadString(section, key, QString(), file).left(200).simplified().split(u' ', Qt::SkipEmptyParts);
    for (size_t i = 0; i < N && int(i) < p.size(); ++i) {
        bool ok = false;
        const int v = p[int(i)].toInt(&ok);
        // A piece that is no number, or is negative, leaves the default at its own place and does
        // not shift the later ones. The text "70 x 9000" read into {18, 60, 300} gives {70, 60,
        // 4000}.
        if (ok && v >= 0) values[i] = std::min(v, 4000);
    }
}

// Joins the values with single spaces, the form ReadNumbers splits again: {70, 60, 160} is stored
// as "70 60 160".
template <size_t N>
void WriteNumbers(const QString& section, const QString& key, const QString& file, const std::array<int, N>& values)
{
    QStringList p;
    for (int v : values)
        p << QString::number(v);
    Ini::WriteString(section, key, p.join(u' '), file);
}

// The widths now of the list's first N columns, written.
template <size_t N>
void WriteWidths(CListCtrl& list, const QString& section, const QString& key, const QString& file,
                 std::array<int, N>& widths)
{
    // The filler at index N is left out: its width follows from the list's width and is worked out
    // again at each resize. The measured widths also replace the caller's array, so the members
    // and the file agree after a save.
    for (size_t c = 0; c < N; ++c)
        widths[c] = list.GetColumnWidth(int(c));
    WriteNumbers(section, key, file, widths);
}

// Declared ahead of its body because BuildListColumns calls it first.
void StretchLast(CListCtrl& list, int filler);

// The data columns with their titles and widths, then the filler stretched to the list's width.
template <size_t N>
void BuildListColumns(CListCtrl& list, const UINT (&titles)[N], const std::array<int, N>& widths,
                      const std::vector<int>& order)
{
    // Emptying the list first lets the columns be built again on a list that already has them. N
    // is deduced from both the titles and the widths, so arrays of different length do not
    // compile.
    while (list.GetColumnCount() > 0)
        list.DeleteColumn(0);
    for (size_t c = 0; c < N; ++c)
        list.InsertColumn(int(c), LoadResString(titles[c]), LVCFMT_LEFT, widths[c]);
    // The filler takes the index after the data columns; its 70 is provisional until StretchLast
    // sets the real width.
    list.InsertColumn(int(N), QString(), LVCFMT_LEFT, 70);
    ListColumnOrder::Apply(list, order);
    // Runs last, as it adds up the widths of columns that must already exist.
    StretchLast(list, int(N));
}

void StretchLast(CListCtrl& list, int filler)
{
    // The filler gets what the data columns leave. In a list 800 wide with a 16 pixel scroll bar,
    // 780 is usable; columns of 18, 60, 300, 120 and 100 use 598, so the filler is 182 wide. In a
    // list 500 wide they use more than there is and the filler is 0.
    int used = 0;
    for (int c = 0; c < filler; ++c)
        used += list.GetColumnWidth(c);
    const int width = list.GetWidget() ? list.GetWidget()->width() - list.GetScrollBarWidth() - 4 : 0;
    list.SetColumnWidth(filler, std::max(0, width - used));
}

} // namespace

// ---------------------------------------------------------------- the rule list

bool CAlertsView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL,
                           QRect(), parent, int(id)))
        return false;
    // ApplyColours sets the whole extended style again, with the grid lines if they are on. A
    // style added here has to be added there too, or it is lost at the first call.
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return true;
}

void CAlertsView::LoadSettings(const QString& section, const QString& file)
{
    // the unskinned build starts from the "Snow" scheme's colours
    const bool unskinned = IsUnskinnedBuild();
    // The scheme's number and its colours are stored apart: the colours below come from their own
    // keys, whatever number is read here.
    m_scheme = Ini::ReadInt(section, SkinKey(u"Theme"), unskinned ? 7 : AlertSchemeDark, file);
    m_odd = ReadBuildColor(section, u"AlertsBack", "255 255 255", "12 12 12", file);
    m_even = ReadBuildColor(section, u"AlertsBackTwo", "224 224 224", "24 24 24", file);
    m_text = ReadBuildColor(section, u"AlertsText", "0 0 0", "230 230 230", file);
    m_grid = ReadBuildColor(section, u"AlertsGrid", "192 192 192", "45 45 45", file);
    m_gridLines = ReadIniBool(section, SkinKey(u"GridLines"), 1, file);
    // The widths and the column order use plain keys, while the scheme, colour and grid line
    // settings go by build. SaveSettings has to use the same key names, or a saved value is not
    // found again.
    ReadNumbers(section, QStringLiteral("AlertsWidths"), file, m_widths);
    m_order = ListColumnOrder::Read(section, QStringLiteral("AlertsColumns"), file, int(m_widths.size()));
}

void CAlertsView::SaveSettings(const QString& section, const QString& file)
{
    Ini::WriteString(section, SkinKey(u"Theme"), QString::number(m_scheme), file);
    WriteIniColor(section, SkinKey(u"AlertsBack"), m_odd, file);
    WriteIniColor(section, SkinKey(u"AlertsBackTwo"), m_even, file);
    WriteIniColor(section, SkinKey(u"AlertsText"), m_text, file);
    WriteIniColor(section, SkinKey(u"AlertsGrid"), m_grid, file);
    Ini::WriteString(section, SkinKey(u"GridLines"), m_gridLines ? QStringLiteral("1") : QStringLiteral("0"), file);
    ListColumnOrder::Write(*this, section, QStringLiteral("AlertsColumns"), file, m_order);
    WriteWidths(*this, section, QStringLiteral("AlertsWidths"), file, m_widths);
}

void CAlertsView::BuildColumns()
{
    // The titles stand in the order of the Columns enum, so that ColEnabled to ColComment address
    // their own columns. BuildListColumns then puts the filler at index 5, which is ColFiller.
    static const UINT titles[] = {IdsPaColEnabled, IdsPaColSym, IdsPaColCondition, IdsPaColAction, IdsPaColComment};
    BuildListColumns(*this, titles, m_widths, m_order);
}

void CAlertsView::OnSize(UINT type, int cx, int cy)
{
    CListCtrl::OnSize(type, cx, cy);
    // A size message can come before BuildColumns has run. With fewer than six columns there is no
    // filler to stretch.
    if (GetColumnCount() > ColFiller) StretchLast(*this, ColFiller);
}

void CAlertsView::ApplyColours()
{
    // The list as a whole gets one background, m_even; the alternation with m_odd is made row by
    // row in OnCustomDraw.
    SetColours(QColorFromRef(m_text), QColorFromRef(m_even), QColorFromRef(m_text), QColor(60, 90, 140),
               QColorFromRef(m_grid));
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_gridLines ? LVS_EX_GRIDLINES : 0));
    // An empty list is passed over, since its last index would be -1.
    if (GetItemCount() > 0) RedrawItems(0, GetItemCount() - 1);
}

LRESULT CAlertsView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // The answers at the first two stages ask for a call per row and then per cell. Without them
    // the colours and the check box below would not be reached.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    cd.clrText = QColorFromRef(m_text);
    // Rows count from 0, so the first row takes m_even, the second m_odd, and so on by the row's
    // present place, not by its rule.
    cd.clrTextBk = QColorFromRef(int(cd.nmcd.dwItemSpec) % 2 ? m_odd : m_even);
    if (IsUnskinnedBuild() && (cd.nmcd.dwDrawStage & CDDS_SUBITEM) && cd.iSubItem == ColEnabled && cd.nmcd.hdc) {
        if (const CAlert* rule = RuleAt(int(cd.nmcd.dwItemSpec))) {
            PaintCheckBox(*cd.nmcd.hdc, cd.nmcd.rc, cd.clrTextBk, *rule);
            // The cell is fully painted by now; the default drawing would go over the box. When
            // the row has no rule the default drawing goes ahead.
            return CDRF_SKIPDEFAULT;
        }
    }
    return CDRF_DODEFAULT;
}

// Worked out from the shared cache at each paint and not kept with the rule, so a check mark
// changes its pen when its row is next drawn. The scanner test comes first because such a rule's
// m_symbol is not looked up at all.
bool CAlertsView::SymbolMissing(const CAlert& rule)
{
    if (rule.m_scannerAlert) return false;
    const CBaseCache& cache = GlobalCache();
    if (rule.m_spreadAlert) return cache.m_spreads.find(QStringView(rule.m_symbol)) == cache.m_spreads.end();
    return cache.m_quotes.Find(rule.m_symbol) == nullptr;
}

void CAlertsView::PaintCheckBox(QPainter& p, QRect r, const QColor& back, const CAlert& rule) const
{
    // A column dragged shut has width 0. Without this return the shift by 4 below would make a
    // strip 4 pixels wide and paint it over whatever lies to the left.
    if (r.width() <= 0) return;
    r.setLeft(r.left() - 4);
    // The background fill must not cover the grid, so the area gives up one pixel at the left and
    // one at the bottom.
    if (m_gridLines) {
        r.setLeft(r.left() + 1);
        r.setBottom(r.bottom() - 1);
    }
    // The painter belongs to the list's drawing. The clip and pen set here are undone by the
    // restore at the end, so no path may return between the two.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, back);
    // the 13-pixel box sits in the middle of the row's height
    const int left = r.left(), top = r.top() + std::max(0, (r.height() - 13) / 2);
    // Qt draws a one pixel outline one pixel wider and higher than its rectangle, so the 10 by 10
    // outline below lies exactly on the edge of this 11 by 11 fill.
    p.fillRect(QRect(left + 1, top + 1, 11, 11), QColor(255, 255, 255));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(QRect(left + 1, top + 1, 10, 10));
    if (rule.m_enabled) {
        // the second pen, grey, while the rule's symbol has nothing to be checked against
        p.setPen(SymbolMissing(rule) ? QColor(160, 160, 160) : QColor(0, 0, 0));
        // Three strokes, each one pixel lower, make the tick three pixels thick. The first runs
        // from (3,5) by (5,7) to (10,2) within the box, the last from (3,7) by (5,9) to (10,4).
        for (int i = 0; i < 3; ++i) {
            p.drawLine(left + 3, top + 5 + i, left + 5, top + 7 + i);
            p.drawLine(left + 5, top + 7 + i, left + 10, top + 2 + i);
        }
    }
    p.restore();
}

void CAlertsView::ReloadRows()
{
    DeleteAllItems();
    CBaseCache& cache = GlobalCache();
    // Guards against a rule that stands under more than one symbol of m_priceAlerts: the first
    // meeting of an id makes the row, later ones are passed over.
    std::unordered_set<qint32> ids;
    qint32 top = 0;
    for (const auto& [symbol, list] : cache.m_priceAlerts)
        for (const auto& rule : list)
            if (ids.insert(rule->m_id).second) {
                AddRow(rule.get());
                top = std::max(top, rule->m_id);
            }
    for (const auto& [symbol, list] : cache.m_marketAlertRules)
        for (const auto& rule : list) {
            AddRow(rule.get());
            top = std::max(top, rule->m_id);
        }
    // New rules take their ids from here through TakeNextId. Ids 3, 7 and 5 in the cache give 8;
    // an empty cache gives 1.
    m_nextId = top + 1;
    // Sorting comes after all rows are in and keeps the direction last chosen.
    SortBySymbol(m_ascending);
}

void CAlertsView::AddRow(CAlert* rule)
{
    const int item = InsertItem(GetItemCount(), QString());
    if (item < 0) return;
    // The item data has to be set before RefreshRow, which finds the rule through it. The row does
    // not own the rule: the object must outlive the row, or the row be removed or reloaded first.
    SetItemData(item, quintptr(rule));
    RefreshRow(item);
}

void CAlertsView::RefreshRow(int item)
{
    CAlert* rule = RuleAt(item);
    if (!rule) return;
    rule->UpdateDisplayTexts(); // in the language shown now
    // A drawn box for the armed state (the unskinned build paints its own); its letters stay language-free.
    SetItemText(item, ColEnabled,
                IsUnskinnedBuild() ? QString()
                : rule->m_enabled  ? QStringLiteral("\u2611")
                                   : QStringLiteral("\u2610"));
    // A scanner rule shows its name in brackets, so a scanner called GAP reads "[GAP]". The
    // brackets are display text; sorting goes by m_symbol without them.
    SetItemText(item, ColSym, rule->m_scannerAlert ? u'[' + rule->m_symbol + u']' : rule->m_symbol);
    SetItemText(item, ColCondition, rule->m_conditionText);
    SetItemText(item, ColAction, rule->m_actionText);
    SetItemText(item, ColComment, rule->m_comment);
    Update(item);
}

CAlert* CAlertsView::RuleAt(int item) const
{
    // Any index outside the list, -1 included, gives null. Callers therefore pass on the result of
    // SelectedRow or FindRowById without testing it first.
    return item >= 0 && item < GetItemCount() ? reinterpret_cast<CAlert*>(GetItemData(item)) : nullptr;
}

int CAlertsView::FindRowById(qint32 id) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (const CAlert* rule = RuleAt(i); rule && rule->m_id == id) return i;
    return -1;
}

CAlert* CAlertsView::FindRuleById(qint32 id) const
{
    // An unknown id becomes row -1 and so a null rule.
    return RuleAt(FindRowById(id));
}

int CAlertsView::SelectedRow() const
{
    return GetSelectedCount() == 1 ? GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CAlertsView::ShowDisarmed(CAlert& rule)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        // Rows are matched by the rule's address and not by its id, so a copy of a rule disarms
        // nothing.
        if (RuleAt(i) != &rule) continue;
        rule.m_enabled = false;
        RefreshRow(i);
        // The rule's own log greys its rows by m_enabled, so it is recoloured after the flag has
        // changed.
        if (CAlertLogDlg* dlg = m_frame.FindLogDialog(rule)) dlg->ApplyColours();
        return;
    }
}

void CAlertsView::ToggleEnabled(int item)
{
    CAlert* rule = RuleAt(item);
    // With nothing selected, the Space key arrives here with row -1 and ends at this test.
    if (!rule) return;
    rule->m_enabled = !rule->m_enabled; // the file follows at the next write
    RefreshRow(item);
    if (CAlertLogDlg* dlg = m_frame.FindLogDialog(*rule)) dlg->ApplyColours();
}

void CAlertsView::SortBySymbol(bool ascending)
{
    // Kept so that the next ReloadRows sorts the same way.
    m_ascending = ascending;
    SortItems([ascending](quintptr a, quintptr b) {
        const QString& x = reinterpret_cast<const CAlert*>(a)->m_symbol;
        const QString& y = reinterpret_cast<const CAlert*>(b)->m_symbol;
        // Descending swaps the operands and does not negate the result: two equal symbols then
        // compare false both ways, which a sort needs from its comparison.
        return ascending ? x < y : y < x;
    });
}

bool CAlertsView::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 is set when the key was already down. Held keys thus pass to the list, and keeping
    // Delete pressed asks for one deletion, not for one per repeat.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        switch (pMsg->wParam) {
        case VK_RETURN: m_frame.EditSelected(); return true;
        case VK_DELETE: m_frame.DeleteSelected(); return true;
        case VK_SPACE: ToggleEnabled(SelectedRow()); return true;
        default: break;
        }
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- the log

int InsertAlertLogRow(CListCtrl& list, const CAlertLogRow& row, bool atEnd, bool withComment)
{
    // With atEnd the row goes after the last one, otherwise it becomes row 0 and pushes the others
    // down.
    const int item = list.InsertItem(atEnd ? list.GetItemCount() : 0, row.time);
    if (item < 0) return item;
    list.SetItemData(item, quintptr(row.alertId));
    // The running column keeps one routine fit for both layouts: the values land in column 3 with
    // a comment and in column 2 without.
    int column = 1;
    list.SetItemText(item, column++, row.symbol);
    if (withComment) list.SetItemText(item, column++, row.comment);
    list.SetItemText(item, column, row.values);
    return item;
}

void ApplyAlertsListFont(CListCtrl& list, const QFont& font)
{
    if (!list.GetWidget()) return;
    list.GetWidget()->setFont(font);
    // The header draws in a view of its own and does not take the list's font by itself.
    if (CHeaderCtrl* header = list.GetHeaderCtrl())
        if (CHeaderView* view = header->GetHeaderView()) view->setFont(font);
    list.GetWidget()->update();
}

bool CAlertLogView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL,
                           QRect(), parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return true;
}

void CAlertLogView::LoadSettings(const QString& section, const QString& file)
{
    m_back = ReadBuildColor(section, u"LogBack", "255 255 224", "24 24 24", file);
    m_textColour = ReadBuildColor(section, u"LogText", "0 0 0", "230 230 230", file);
    // This setting rules the floating logs as well: they ask the frame's log view for it when they
    // place a row.
    m_newAtBottom = ReadIniBool(section, QStringLiteral("NewAtBottom"), 0, file);
    ReadNumbers(section, QStringLiteral("LogWidths"), file, m_widths);
    m_order = ListColumnOrder::Read(section, QStringLiteral("LogColumns"), file, int(m_widths.size()));
}

void CAlertLogView::SaveSettings(const QString& section, const QString& file)
{
    WriteIniColor(section, SkinKey(u"LogBack"), m_back, file);
    WriteIniColor(section, SkinKey(u"LogText"), m_textColour, file);
    Ini::WriteString(section, QStringLiteral("NewAtBottom"), m_newAtBottom ? QStringLiteral("1") : QStringLiteral("0"),
                     file);
    ListColumnOrder::Write(*this, section, QStringLiteral("LogColumns"), file, m_order);
    WriteWidths(*this, section, QStringLiteral("LogWidths"), file, m_widths);
}

void CAlertLogView::BuildColumns()
{
    static const UINT titles[] = {IdsPaColTime, IdsPaColSym, IdsPaColComment, IdsPaColValues};
    BuildListColumns(*this, titles, m_widths, m_order);
}

void CAlertLogView::OnSize(UINT type, int cx, int cy)
{
    CListCtrl::OnSize(type, cx, cy);
    if (GetColumnCount() > ColFiller) StretchLast(*this, ColFiller);
}

void CAlertLogView::ApplyColours()
{
    SetColours(QColorFromRef(m_textColour), QColorFromRef(m_back), QColorFromRef(m_textColour), QColor(60, 90, 140),
               QColor(45, 45, 45));
    if (GetItemCount() > 0) RedrawItems(0, GetItemCount() - 1);
}

void CAlertLogView::LoadLog()
{
    DeleteAllItems();
    // Only the queue is filled here; the rows appear with the timer's ticks, so the list is still
    // empty when this returns.
    m_pending.Load(GlobalCache().m_triggeredAlerts);
    SetTimer(FlushTimer, 100);
}

void CAlertLogView::AddAlertRow(const CAlert& alert)
{
    InsertRow(CAlertLogRow::FromAlert(alert), false);
}

void CAlertLogView::InsertRow(const CAlertLogRow& row, bool append)
{
    // Rows of a load come with append set, as their batch is already in display order. A live
    // alert goes to the top, or to the bottom if new rows belong there.
    const int item = InsertAlertLogRow(*this, row, append || m_newAtBottom, true);
    // Scrolls for a live row only; a load scrolls once per batch in FlushPendingRows.
    if (item >= 0 && !append && m_newAtBottom) EnsureVisible(item);
}

void CAlertLogView::FlushPendingRows()
{
    // The timer is stopped by the tick that finds nothing left, one tick after the last batch.
    if (m_pending.Empty()) {
        KillTimer(FlushTimer);
        return;
    }
    for (const CAlertLogRow& row : m_pending.TakeBatch(m_newAtBottom)) {
        // A rule with an open floating log gets its rows there, and they do not appear in this
        // list as well. The dialog is looked up for each row, since one may open or close between
        // two ticks.
        if (CAlertLogDlg* dlg = m_frame.FindLogDialogById(row.alertId))
            dlg->InsertRow(row, true);
        else
            InsertRow(row, true);
    }
    if (m_newAtBottom && GetItemCount() > 0) EnsureVisible(GetItemCount() - 1);
}

void CAlertLogView::OnTimer(UINT_PTR id)
{
    if (id == FlushTimer) return FlushPendingRows();
    CListCtrl::OnTimer(id);
}

// ---------------------------------------------------------------- the log dialog

FontChoice::Hook CAlertLogDlg::s_fontDialog;

CAlertLogDlg::CAlertLogDlg(CAlert& rule, int sectionNumber, bool loadOnOpen, CAlertsFrame& frame)
    : CDialog(IddPaLog), m_rule(&rule), m_alertId(rule.m_id), m_loadOnOpen(loadOnOpen), m_frame(frame)
{
    // Builds the section name from the number: 3 gives "AlertLog-3", and 0 the section of the
    // defaults.
    SetSectionNumber(sectionNumber);
}

CListCtrl* CAlertLogDlg::List() const
{
    // Null while the dialog has no controls, which is why the methods below test the result.
    return GetDlgItemAs<CListCtrl>(int(IdcPaLogList));
}

bool CAlertLogDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The settings come before the columns, font and colours, all of which use the values read
    // here.
    LoadSettings();
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        static const UINT titles[] = {IdsPaColTime, IdsPaColSym, IdsPaColValues};
        BuildListColumns(*list, titles, m_widths, m_order);
    }
    ApplyFont();
    UpdateCaption();
    ApplyColours();
    if (m_loadOnOpen) LoadLog();
    // A double click, or Edit Alert... of the list's menu, edits the rule; Save as Default keeps the
    // dialog's look for new dialogs.
    // Run from the frame once this handler has returned: an edit may close this dialog.
    const auto edit = [this] {
        // The posted call takes copies of the frame's address and the rule's id and not the dialog
        // itself, which may be gone when it runs. A rule deleted meanwhile is found as row -1.
        m_frame.PostToSelf(
            [frame = &m_frame, id = m_alertId] { frame->EditRule(frame->RulesView()->FindRowById(id)); });
    };
    MapNotifyMsg(IdcPaLogList, NM_DBLCLK, [edit](NMHDR*, LRESULT*) { edit(); });
    MapCommand(IdcPaLogEdit, edit);
    MapCommand(IdcPaLogFont, [this] { ChooseFont(); });
    MapCommand(IdcPaLogBackColour, [this] { ChooseColour(true); });
    MapCommand(IdcPaLogTextColour, [this] { ChooseColour(false); });
    MapCommand(IdcPaLogSaveDefault, [this] {
        // Section 0 is the template: SaveSettings writes no rule id there.
        SaveSettings(QStringLiteral("AlertLog-0"), m_frame.DesktopFile());
        ShowMessageBox(this, LoadResString(IdsPaDefaultsSaved), LoadResString(IdsPaCaption),
                       MB_OK | MB_ICONINFORMATION);
    });
    MapNotifyMsg(IdcPaLogList, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        CMenu menu;
        CListCtrl* list = List();
        if (!menu.LoadMenu(IdrPaLogDlgMenu) || !list || !list->GetScrollArea()) return;
        if (CMenu* popup = menu.GetSubMenu(0)) {
            // The click is given in the coordinates of the list's viewport, while the popup wants
            // a place on the screen.
            const QPoint at =
                list->GetScrollArea()->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction);
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x(), at.y(), this);
        }
    });
    return true;
}

void CAlertLogDlg::LoadSettings()
{
    const QString file = m_frame.DesktopFile();
    ReadIniColorPair(m_section, SkinKey(u"Colors"),
                     IsUnskinnedBuild() ? QStringLiteral("255,255,224,0,0,0") : QStringLiteral("24,24,24,230,230,230"),
                     file, m_back, m_textColour);
    ReadNumbers(m_section, QStringLiteral("Widths"), file, m_widths);
    m_order = ListColumnOrder::Read(m_section, QStringLiteral("Columns"), file, int(m_widths.size()));
    int v[4] = {};
    const QString pos = Ini::ReadString(m_section, QStringLiteral("WindowPos"), QString(), file).left(80);
    const QStringList p = pos.simplified().split(u' ', Qt::SkipEmptyParts);
    // All four numbers must parse; the loop ends at the first that does not, and the stored place
    // is then not used.
    bool all = p.size() == 4;
    for (int i = 0; i < 4 && all; ++i)
        v[i] = p[i].toInt(&all);
    // A new dialog (the defaults' section) or one never placed opens in the middle of the screen.
    const bool template_ = m_section == QLatin1String("AlertLog-0");
    // The stored right and bottom lie one past the window while QRect's corners are inclusive:
    // "100 50 500 350" becomes (100,50) to (499,349), 400 by 300. A text that is present but
    // unusable leaves the dialog where it was created.
    if (all && !template_ && v[2] > v[0] && v[3] > v[1])
        MoveWindow(QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1)));
    else if (template_ || pos.trimmed().isEmpty())
        CenterWindow();
    m_hasFont = AlertsShared::ReadListFont(m_section, file, m_font);
    // The window's font is borrowed for display and m_hasFont stays false, so a save does not turn
    // it into a font of the dialog's own.
    if (!m_hasFont) m_font = m_frame.WindowFont();
}

void CAlertLogDlg::ApplyFont()
{
    if (CListCtrl* list = List()) ApplyAlertsListFont(*list, m_font);
}

void CAlertLogDlg::ChooseFont()
{
    if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
    m_hasFont = true;
    ApplyFont();
}

void CAlertLogDlg::ChooseColour(bool back)
{
    COLORREF& colour = back ? m_back : m_textColour;
    // The colour dialog works on a copy, so a cancelled choice changes nothing. A colour chosen
    // while the rule is disarmed shows once the rule is armed again.
    COLORREF chosen = colour;
    if (!RunColourDialog(colour, chosen)) return;
    colour = chosen;
    ApplyColours();
}

void CAlertLogDlg::SaveSettings(const QString& section, const QString& file)
{
    const QRect r = GetWindowRect();
    // QRect's right and bottom name the last pixel inside, hence the 1 added; LoadSettings takes
    // it off again.
    Ini::WriteString(section, QStringLiteral("WindowPos"),
                     QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1),
                     file);
    if (CListCtrl* list = List()) {
        ListColumnOrder::Write(*list, section, QStringLiteral("Columns"), file, m_order);
        WriteWidths(*list, section, QStringLiteral("Widths"), file, m_widths);
    } else {
        // Without a list the widths last known are written, so the key is not lost.
        WriteNumbers(section, QStringLiteral("Widths"), file, m_widths);
    }
    WriteIniColorPair(section, SkinKey(u"Colors"), m_back, m_textColour, file);
    if (m_hasFont) AlertsShared::WriteListFont(section, file, m_font);
    // The id ties a saved section to its rule. The template belongs to none.
    if (section != QLatin1String("AlertLog-0"))
        Ini::WriteString(section, QStringLiteral("AlertID"), QString::number(m_alertId), file);
}

void CAlertLogDlg::ResetRule(CAlert& rule)
{
    // The dialog holds a bare pointer, so it must be set to the new object before the caption and
    // colours are read from it.
    m_rule = &rule;
    m_alertId = rule.m_id;
    UpdateCaption();
    ApplyColours();
}

void CAlertLogDlg::UpdateCaption()
{
    // Both places are filled in one call: a "%2" typed into a comment is then not taken for a
    // placeholder. The comment "Gap" on XYZ gives "Gap [XYZ]".
    SetWindowText(QStringLiteral("%1 [%2]").arg(m_rule->m_comment, m_rule->m_symbol));
}

void CAlertLogDlg::ApplyColours()
{
    CListCtrl* list = List();
    if (!list) return;
    // A disarmed rule's rows are grey whatever the dialog's colours.
    const bool armed = m_rule->m_enabled;
    const QColor text =
        armed ? QColorFromRef(m_textColour) : QColorFromRef(BuildColor(RGB(128, 128, 128), RGB(0, 0, 0)));
    const QColor back = armed ? QColorFromRef(m_back) : QColorFromRef(BuildColor(RGB(45, 45, 45), RGB(192, 192, 192)));
    list->SetColours(text, back, text, QColor(60, 90, 140), QColor(45, 45, 45));
    if (list->GetItemCount() > 0) list->RedrawItems(0, list->GetItemCount() - 1);
}

void CAlertLogDlg::LoadLog()
{
    if (CListCtrl* list = List()) list->DeleteAllItems();
    // Queues the entries of this rule's id and no others.
    m_pending.Load(GlobalCache().m_triggeredAlerts, m_alertId);
    SetTimer(FlushTimer, 100);
}

void CAlertLogDlg::InsertRow(const CAlertLogRow& row, bool append)
{
    CListCtrl* list = List();
    if (!list) return;
    // Without a log view new rows go to the top.
    const bool bottom = m_frame.LogView() && m_frame.LogView()->m_newAtBottom;
    const int item = InsertAlertLogRow(*list, row, append || bottom, false);
    if (item >= 0 && !append && bottom) list->EnsureVisible(item);
}

void CAlertLogDlg::FlushPendingRows()
{
    if (m_pending.Empty()) {
        KillTimer(FlushTimer);
        return;
    }
    const bool bottom = m_frame.LogView() && m_frame.LogView()->m_newAtBottom;
    for (const CAlertLogRow& row : m_pending.TakeBatch(bottom))
        InsertRow(row, true);
    if (CListCtrl* list = List(); list && bottom && list->GetItemCount() > 0)
        list->EnsureVisible(list->GetItemCount() - 1);
}

void CAlertLogDlg::OnTimer(UINT_PTR id)
{
    if (id == FlushTimer) return FlushPendingRows();
    CDialog::OnTimer(id);
}

void CAlertLogDlg::OnClose()
{
    // The dialog floats beside the window, so its close box destroys it; the cleanup follows in
    // OnDestroy.
    DestroyWindow();
}

void CAlertLogDlg::OnDestroy()
{
    KillTimer(FlushTimer);
    // From here on the frame must not find this dialog when it routes rows or recolours, so it is
    // told before the base class finishes.
    m_frame.ForgetLogDialog(this);
    CDialog::OnDestroy();
}

void CAlertLogDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // The list fills the whole client area. The first size message may come before it exists.
    if (CListCtrl* list = List()) list->MoveWindow(QRect(0, 0, cx, cy));
}
