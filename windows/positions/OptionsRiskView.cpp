/*
 * Shows the options risk rows in a virtual list that asks for texts and colours while it paints.
 * m_rows owns the account rows by key and m_blankRows the separators, while m_list holds plain
 * pointers in display order and each row's m_listIndex repeats its place there. Cache changes
 * arrive through BuildRows, AddAggregateRow, OnPositionUpdate and Refresh, pass the filter, and
 * add rows to m_list or take them out. After m_list changes, ReindexRows or ListChanged must run
 * before an index is used again. Totals depend on which rows are listed, so they are recalculated
 * after membership changes.
 */
#include "windows/positions/OptionsRiskView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/shell/DrawingResources.h"
#include "controls/ColumnFit.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "platformgui/HeaderCtrl.h"
#include "app/frames/BaseFrame.h"
#include "app/settings/SettingsStore.h"
#include "platformgui/QtColour.h"
#include "protocol/accounts/PositionMsgs.h"
#include "windows/positions/OptionsRiskIds.h"

using namespace OptionsRiskIds;

namespace {

// The text id and the English heading go together to PageUtil::Text; left picks left alignment,
// otherwise the column is right-aligned.
struct OrColumnDef {
    UINT text;
    const char* english;
    bool left;
};
// Indexed by OrColumns::Id, so the entries must keep the order of that enum. Filler has no entry
// and is inserted separately.
constexpr OrColumnDef kOrColumns[OrColumns::Filler] = {
    {IdsOrColSym, "Sym", true},
    {IdsOrColAcct, "Acct", true},
    {IdsOrColPosDelta, "Pos Delta", false},
    {IdsOrColReal, "$Real", false},
    {IdsOrColUnreal, "$Unreal", false},
    {IdsOrColTotalPnl, "$Total P/L", false},
    {IdsOrColDailyPnl, "$Daily P/L", false},
    {IdsOrColVolatility, "Volatility", false},
    {IdsOrColAutoHedge, "AH", true},
    {IdsOrColPosGamma, "Pos Gamma", false},
    {IdsOrColPosTheta, "Pos Theta", false},
    {IdsOrColLast, "Last", false},
    {IdsOrColChg, "Chg", false},
};
constexpr int kOrFillerWidth = 70;

// The row must have an aggregate, which is dereferenced unchecked; Refresh tests that first.
bool OrRowChanged(const COptionsRiskRow& row)
{
    if (row.m_quote && row.m_quote->m_changed) return true;
    for (const auto& p : row.m_aggregate->m_positions)
        if (p && p->m_changed) return true;
    return false;
}

} // namespace

COptionsRiskView::COptionsRiskView() : m_header(std::make_unique<CJuxHeaderCtrl>())
{
    // The list gets a plain pointer while m_header keeps the ownership, so the header must exist
    // before this call.
    SetHeaderCtrl(m_header.get());
}

COptionsRiskView::~COptionsRiskView() = default;

bool COptionsRiskView::Create(CWnd* parent, UINT id)
{
    // LVS_OWNERDATA means the control stores no texts: it knows a count and asks GetDispInfo for
    // each cell, so the count has to follow m_list.
    if (!CListCtrl::Create(
            QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
            QRect(), parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_settings.SkinGridLines ? LVS_EX_GRIDLINES : 0));
    return true;
}

// ------------------------------------------------------------------------------------ rows

COptionsRiskRow& COptionsRiskView::MakeRow(const QString& key, CItemInfo* aggregate)
{
    // An existing slot is reused, so the hidden flag and the pointers held in m_list and
    // m_hiddenRows survive when an aggregate comes back after ForgetAggregates. The row sits on
    // the heap, so its address holds while the map grows.
    auto& slot = m_rows[key];
    if (!slot) slot = std::make_unique<COptionsRiskRow>();
    slot->m_aggregate = aggregate;
    return *slot;
}

bool COptionsRiskView::Accepts(COptionsRiskRow& row) const
{
    // A row the trader hid stays out even when the filter takes it.
    return m_filter.Accepts(row) && !row.m_hidden;
}

void COptionsRiskView::InsertIfShown(COptionsRiskRow& row)
{
    row.m_shown = Accepts(row);
    // The index test keeps a listed row from being added twice. This only appends; taking a row
    // out is RefilterRow's work, and the caller must then update the count and the order.
    if (!row.m_shown || row.m_listIndex >= 0) return;
    row.m_listIndex = int(m_list.size());
    m_list.push_back(&row);
}

void COptionsRiskView::BuildRows(CBaseCache& cache)
{
    // The lambda keeps a reference to the cache and stays in the filter after this method returns,
    // so the cache must outlive the filter's use of it.
    m_filter.m_findQuote = [&cache](const QString& underlying) -> const CQuoteInfo* {
        return cache.FindQuoteInfo(CBaseCache::QualifySymbol(underlying, 'E'), 0);
    };
    DeleteAllRows();
    for (auto& [key, aggregate] : cache.m_hedgeTotals) {
        COptionsRiskRow& row = MakeRow(key, aggregate.get());
        row.m_quote = cache.FindQuoteInfo(aggregate->m_key1, 0);
        InsertIfShown(row);
    }
    // Sorting once after the loop also sets the indices and the item count, even without a sort
    // column. The totals come from the listed rows and so follow the inserts.
    SortRows();
    RecalcTotals();
}

void COptionsRiskView::AddAggregateRow(const QString& key, CItemInfo* aggregate, bool managerMode)
{
    if (!aggregate) return;
    COptionsRiskRow& row = MakeRow(key, aggregate);
    // The row lands at the end of the list and takes its sorted place at the next SortRows.
    InsertIfShown(row);
    ListChanged();
    // In manager mode the totals are left as they were.
    if (!managerMode) RecalcTotals();
}

void COptionsRiskView::ForgetAggregates()
{
    // The row objects stay, because m_hiddenRows points at them and m_hidden must last until
    // MakeRow attaches a new aggregate. Both pointers are cleared since the row owns neither
    // target.
    for (auto& [key, row] : m_rows) {
        row->m_aggregate = nullptr;
        row->m_quote = nullptr;
        row->m_shown = false;
        row->m_listIndex = -1;
    }
    std::erase_if(m_list, [](const COptionsRiskRow* row) { return !row->m_blank; });
    ListChanged();
    RecalcTotals();
}

void COptionsRiskView::DeleteAllRows()
{
    // The plain pointers go before the maps and vectors that own the rows, so no list is left
    // pointing at a deleted row.
    m_list.clear();
    m_hiddenRows.clear();
    m_blankRows.clear();
    m_rows.clear();
    ListChanged();
}

void COptionsRiskView::OnPositionUpdate(CBaseCache& cache, const CPositionMsg& msg, bool managerMode)
{
    if ((msg.m_Instrument != 'E' && msg.m_Instrument != 'O') || managerMode) return;
    const CQuoteInfo* quote = cache.FindPositionQuote(msg.m_Sym, msg.m_Instrument);
    if (!quote || quote->m_Underlying.isEmpty()) return;
    // Rows are keyed by underlying, a dash and account: an option on ABC held in ACCT1 finds
    // "ABC-ACCT1".
    COptionsRiskRow* row = FindRow(quote->m_Underlying + QLatin1Char('-') + msg.m_Acct);
    if (!row) return;
    // RefilterRow returns 0 both for a row that stays listed and for one that stays out, so the
    // index decides whether there is an item to repaint.
    if (RefilterRow(*row) == 0 && row->m_listIndex >= 0) Update(row->m_listIndex);
    RecalcTotals();
}

int COptionsRiskView::RefilterRow(COptionsRiskRow& row)
{
    // The result tells what happened to the list: 0 no change, 1 the row was appended, 2 it was
    // removed.
    const bool shown = Accepts(row);
    row.m_shown = shown;
    if (row.m_listIndex >= 0) {
        if (shown) return 0;
        // The erase trusts m_listIndex, so a stale index would take out another row. Removing
        // index 2 of 5 moves the rows at 3 and 4 up to 2 and 3, which ReindexRows then records.
        m_list.erase(m_list.begin() + row.m_listIndex);
        row.m_listIndex = -1;
        ReindexRows();
        return 2;
    }
    if (!shown) return 0;
    row.m_listIndex = int(m_list.size());
    m_list.push_back(&row);
    ListChanged();
    return 1;
}

void COptionsRiskView::Refresh(bool changedOnly)
{
    // Walks all keyed rows rather than m_list, so a row outside the list can come in when its
    // values now pass the filter. It also leaves m_list free to change during the loop.
    for (auto& [key, row] : m_rows) {
        if (!row->m_aggregate || row->m_aggregate->m_positions.empty()) continue;
        // Must stay after the aggregate test above, since OrRowChanged reads the aggregate.
        if (changedOnly && !OrRowChanged(*row)) continue;
        RefilterRow(*row);
    }
    RecalcTotals();
    if (m_list.empty()) return;
    // Only the visible page is repainted, with the end clamped to the list: top 10, 20 per page
    // and 25 rows give items 10 to 24.
    const int top = std::max(GetTopIndex(), 0);
    RedrawItems(top, std::min(top + GetCountPerPage(), int(m_list.size()) - 1));
}

void COptionsRiskView::RecalcTotals()
{
    std::vector<const COptionsRiskRow*> rows;
    std::vector<bool> accepted;
    rows.reserve(m_rows.size());
    accepted.reserve(m_rows.size());
    // The rows left out of the list but accepted by the filter (hidden by the trader) count
    // when they are flat; the filter's verdict is asked without changing the row's state.
    const bool addHidden = m_settings.IncHidden && m_settings.TotalRowShown();
    for (const auto& [key, row] : m_rows) {
        rows.push_back(row.get());
        bool accepts = false;
        // The filter is asked only where the answer can matter: listed rows count anyway, and
        // without addHidden the unlisted ones never do.
        if (addHidden && row->m_aggregate && row->m_listIndex < 0) {
            const bool shown = row->m_shown;
            accepts = m_filter.Accepts(*row);
            row->m_shown = shown;
        }
        // Pushed for each row, skipped or not, because Totals matches the two vectors by index.
        accepted.push_back(accepts);
    }
    m_totals = OptionsRisk::Totals(rows, addHidden, accepted);
    // m_totals is up to date even while the totals row is off; only its cell texts are skipped,
    // and ApplyTotalsPlace fills them when the row is turned on.
    if (!m_settings.TotalRowShown()) return;
    for (int c = 0; c < OrColumns::Filler; ++c)
        SetTotalText(c, OptionsRisk::TotalText(m_totals, c, m_settings.totalCols[size_t(c)]));
}

// ------------------------------------------------------------------------------- order

void COptionsRiskView::ListChanged()
{
    // The indices come first, so a repaint caused by the new count already finds rows and places
    // in step.
    ReindexRows();
    SetItemCount(int(m_list.size()));
}

void COptionsRiskView::ReindexRows()
{
    // Restores the rule that m_list[i]->m_listIndex equals i, for blank rows too.
    for (size_t i = 0; i < m_list.size(); ++i)
        m_list[i]->m_listIndex = int(i);
    if (GetItemCount() != int(m_list.size())) SetItemCount(int(m_list.size()));
}

void COptionsRiskView::SetSort(int column, bool ascending)
{
    // The members are set before SortRows, which reads the column and direction from them.
    m_sortColumn = column;
    m_sortAscending = ascending;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(ascending);
    SortRows();
}

void COptionsRiskView::OnSortColumnClicked(int column)
{
    if (column < 0 || column >= OrColumns::Filler) return;
    // A second click on the sorted column reverses it; another column always starts ascending.
    if (column == m_sortColumn) {
        SetSort(column, !m_sortAscending);
        return;
    }
    if (m_sortColumn >= 0) m_header->SetColumnSorted(m_sortColumn, false);
    // The new column gets the header's sorted mark only with a SortInterval from 0 to 5, whereas
    // the sort itself happens either way.
    if (m_settings.SortInterval >= 0 && m_settings.SortInterval <= 5) m_header->SetColumnSorted(column, true);
    SetSort(column, true);
}

void COptionsRiskView::SortRows()
{
    if (m_sortColumn < 0) {
        ReindexRows();
        return;
    }
    // The blank rows stay where the trader put them; the other rows are sorted into the places between.
    std::vector<COptionsRiskRow*> sorted;
    sorted.reserve(m_list.size());
    for (COptionsRiskRow* row : m_list)
        if (!row->m_blank) sorted.push_back(row);
    const int column = m_sortColumn;
    const bool ascending = m_sortAscending;
    // A stable sort keeps ties in their present order, so repeated sorts do not shuffle equal
    // rows. Descending turns the comparison round instead of reversing the result, which keeps the
    // ties in place there too.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [column, ascending](const COptionsRiskRow* a, const COptionsRiskRow* b) {
                         const int c = OptionsRisk::Compare(*a, *b, column);
                         return ascending ? c < 0 : c > 0;
                     });
    auto next = sorted.begin();
    // Fills the non-blank places in turn; there are exactly as many as sorted rows, so next cannot
    // run past the end. C, blank, B, A sorted by symbol becomes A, blank, B, C.
    for (COptionsRiskRow*& slot : m_list)
        if (!slot->m_blank) slot = *next++;
    ReindexRows();
    if (!m_list.empty()) RedrawItems(0, int(m_list.size()) - 1);
}

void COptionsRiskView::AutoResort()
{
    // Without a sort column the order the trader arranged by hand is left alone.
    if (m_sortColumn >= 0) SortRows();
}

// ------------------------------------------------------------------------------ commands

int COptionsRiskView::SingleSelection() const
{
    // No selection and several selected rows both give -1, which ListedRow turns into a null row.
    if (GetSelectedCount() != 1) return -1;
    return GetNextItem(-1, LVNI_SELECTED);
}

COptionsRiskRow* COptionsRiskView::ListedRow(int item) const
{
    // An item outside the list gives null, which the callers treat as an empty cell or a refused
    // command.
    return item >= 0 && item < int(m_list.size()) ? m_list[size_t(item)] : nullptr;
}

COptionsRiskRow* COptionsRiskView::FindRow(const QString& key) const
{
    const auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : it->second.get();
}

void COptionsRiskView::HideSelectedRows()
{
    std::vector<int> selected;
    // The selection is collected before the list changes, since each erase shifts the items below
    // it.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    // From the bottom up, so the remaining numbers stay right: with 2 and 5 selected, erasing 5
    // first leaves 2 where it was.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        COptionsRiskRow* row = m_list[size_t(*it)];
        m_list.erase(m_list.begin() + *it);
        row->m_listIndex = -1;
        if (row->m_blank) {
            // This deletes the separator, so it comes after the pointer has left m_list, and row
            // must not be used afterwards.
            std::erase_if(m_blankRows, [row](const auto& b) { return b.get() == row; });
        } else if (row->m_aggregate && !row->m_aggregate->m_key1.isEmpty()) {
            // Without this flag the next Refresh or RefillList would accept the row and list it
            // again.
            row->m_hidden = true;
            row->m_shown = false;
            m_hiddenRows.push_back(row);
        }
    }
    // Selection belongs to item numbers, not rows, so it is cleared over the old count; otherwise
    // the rows that moved up would appear selected.
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, 0, LVIS_SELECTED);
    ListChanged();
    RecalcTotals();
}

void COptionsRiskView::RestoreHiddenRows()
{
    for (COptionsRiskRow* row : m_hiddenRows) {
        // Cleared before InsertIfShown, whose test refuses hidden rows. A row the current filter
        // rejects stays out, but is no longer hidden by the trader.
        row->m_hidden = false;
        InsertIfShown(*row);
    }
    m_hiddenRows.clear();
    ListChanged();
    RecalcTotals();
    SortRows();
}

bool COptionsRiskView::CanMoveRow(int delta) const
{
    const int item = SingleSelection();
    // With the first row selected, a delta of -1 gives -1 and is refused; with the last, a delta
    // of 1 reaches the list size and is refused.
    return item >= 0 && item + delta >= 0 && item + delta < int(m_list.size());
}

void COptionsRiskView::MoveRow(int delta)
{
    if (!CanMoveRow(delta)) return;
    const int item = SingleSelection();
    std::swap(m_list[size_t(item)], m_list[size_t(item + delta)]);
    ReindexRows();
    // The selection and focus are moved along by hand, so repeated calls keep moving the same row.
    SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(item + delta, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RedrawItems(std::min(item, item + delta), std::max(item, item + delta));
}

bool COptionsRiskView::CanInsertBlankRow() const
{
    // The separator goes above the selected row, so the first row is refused and a separator is
    // not inserted at the top.
    return SingleSelection() > 0;
}

void COptionsRiskView::InsertBlankRow()
{
    const int item = SingleSelection();
    if (item <= 0) return;
    auto blank = std::make_unique<COptionsRiskRow>();
    blank->m_blank = true;
    blank->m_shown = true;
    // The plain pointer is taken before the move below empties blank.
    m_list.insert(m_list.begin() + item, blank.get());
    m_blankRows.push_back(std::move(blank));
    SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The count has to grow before the next line selects item + 1: with the last of 5 rows
    // selected, item 5 exists only once the count is 6.
    ListChanged();
    SetItemState(item + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RedrawItems(item, int(m_list.size()) - 1);
}

bool COptionsRiskView::CanDeleteRow() const
{
    const COptionsRiskRow* row = ListedRow(SingleSelection());
    // Only separators can be deleted; account rows are hidden instead.
    return row && row->m_blank;
}

void COptionsRiskView::DeleteBlankRow()
{
    const int item = SingleSelection();
    COptionsRiskRow* row = ListedRow(item);
    if (!row || !row->m_blank) return;
    // Out of the list first, then out of the owning vector, so m_list never holds a deleted row.
    m_list.erase(m_list.begin() + item);
    std::erase_if(m_blankRows, [row](const auto& b) { return b.get() == row; });
    SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListChanged();
    // When the last row was deleted, item lies one past the end, so the start is clamped to the
    // new last row.
    if (!m_list.empty()) RedrawItems(std::min(item, int(m_list.size()) - 1), int(m_list.size()) - 1);
}

bool COptionsRiskView::OnAutoHedgeClick(int item, bool live)
{
    COptionsRiskRow* row = ListedRow(item);
    if (!live || !row || !row->m_aggregate) return false;
    // Switching on recalculates the aggregate at once; switching off only changes the flag.
    if (OptionsRisk::ToggleAutoHedge(*row)) row->m_aggregate->Recalculate(0, 0, 1);
    Update(item);
    return true;
}

void COptionsRiskView::SetAutoHedgeAll(bool on)
{
    m_totalsAutoHedge = on;
    // Only listed rows are switched; rows that are hidden or filtered out keep their own setting.
    for (int i = 0; i < ListedCount(); ++i) {
        COptionsRiskRow* row = ListedRow(i);
        if (!row || !row->m_aggregate) continue;
        row->m_aggregate->m_autoHedge = on;
        if (on) row->m_aggregate->Recalculate(0, 0, 1);
    }
    if (ListedCount() > 0) RedrawItems(0, ListedCount() - 1);
}

// ---------------------------------------------------------------------------- painting

OptionsRisk::CellFormat COptionsRiskView::CurrentCellFormat()
{
    // Built afresh for each call, so a changed number setting shows at the next paint. Without a
    // settings store the tick prefix stays off.
    OptionsRisk::CellFormat format;
    format.priceDecimals = NumberFormat().m_numberSettings.precision;
    format.minPrecision = NumberFormat().m_numberSettings.minPrecision;
    format.parentheses = NumberFormat().m_numberSettings.parentheses;
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) format.showLastTick = store->m_ShowLastTick;
    return format;
}

QString COptionsRiskView::CellText(int item, int column) const
{
    const COptionsRiskRow* row = ListedRow(item);
    return row ? OptionsRisk::CellText(*row, column, CurrentCellFormat()) : QString();
}

void COptionsRiskView::GetDispInfo(NMLVDISPINFO& info)
{
    // The control may ask for other item data than text; those requests are left untouched.
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    *info.item.pszText = CellText(info.item.iItem, info.item.iSubItem);
}

QColor COptionsRiskView::ColourOf(OptionsRisk::Colour colour) const
{
    using C = OptionsRisk::Colour;
    switch (colour) {
    case C::Long: return QColorFromRef(m_settings.SkinLongColor);
    case C::Short: return QColorFromRef(m_settings.SkinShortColor);
    case C::Positive: return QColorFromRef(m_settings.SkinPosColor);
    case C::Negative: return QColorFromRef(m_settings.SkinNegColor);
    default: return QColorFromRef(m_settings.SkinTextColor);
    }
}

QRect COptionsRiskView::AutoHedgeBox(const QRect& cell)
{
    // Square at the cell's left edge, as tall as the row and no wider than the column.
    const int side = std::max(0, std::min(cell.height(), cell.width()));
    return QRect(cell.left(), cell.top() + (cell.height() - side) / 2, side, side);
}

void COptionsRiskView::DrawAutoHedgeBox(QPainter& p, const QRect& cell, bool checked) const
{
    const QRect box = AutoHedgeBox(cell).adjusted(2, 2, -2, -2);
    // The margins take 4 pixels off each dimension, so a side of 18 leaves 14, while a side of 7
    // leaves 3 and nothing is drawn.
    if (box.width() < 4) return;
    p.save();
    // Greyed while the station's automatic hedging is not live.
    p.setPen(m_autoHedgeLive ? QColorFromRef(m_settings.SkinTextColor) : QColor(110, 110, 110));
    p.setBrush(Qt::NoBrush);
    // Qt draws an outline one pixel beyond the rectangle's width and height, hence the cut at the
    // right and bottom.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        p.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
        p.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
    }
    p.restore();
}

bool COptionsRiskView::PaintTotalCell(QPainter& p, int column, const QRect& cell)
{
    // False leaves the cell to the normal totals text; true reports it as painted.
    if (column != OrColumns::AutoHedge) return false;
    // The tick shows the last SetAutoHedgeAll, not a summary of the rows' own switches.
    DrawAutoHedgeBox(p, cell, m_totalsAutoHedge);
    return true;
}

LRESULT COptionsRiskView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Drawing comes in stages, and each answer asks for the next: the list asks for items, an item
    // sets its background and asks for cells, and a cell sets its text colour or paints itself.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const int item = int(cd.nmcd.dwItemSpec);
    const COptionsRiskRow* row = ListedRow(item);
    if (!row) return CDRF_DODEFAULT;
    // In an inactive frame a selected row gets its usual stripe and text colours.
    const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) && m_activeFrame;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        if (!selected) cd.clrTextBk = QColorFromRef(item % 2 ? m_settings.SkinSecondColor : m_settings.SkinFirstColor);
        return CDRF_NOTIFYSUBITEMDRAW;
    }
    const int column = cd.iSubItem;
    if (!selected) {
        const OptionsRisk::ColourRules rules{m_settings.ColorRow, m_settings.ColorRowBy};
        cd.clrText = ColourOf(OptionsRisk::CellColour(*row, column, rules));
    }
    if (column == OrColumns::AutoHedge && row->m_aggregate && !row->m_aggregate->m_key1.isEmpty() && cd.nmcd.hdc) {
        QPainter& p = *cd.nmcd.hdc;
        const QRect& cell = cd.nmcd.rc;
        // CDRF_SKIPDEFAULT leaves out the normal background too, so it is filled here; a selected
        // row keeps the highlight already beneath it.
        if (cd.clrTextBk.isValid() && !selected) p.fillRect(cell, cd.clrTextBk);
        DrawAutoHedgeBox(p, cell, row->m_aggregate->m_autoHedge);
        return CDRF_SKIPDEFAULT;
    }
    // An amount wider than its cell is never cut at its left: it starts at the left and ends in "...".
    if (cd.nmcd.hdc && column != OrColumns::Filler) {
        QPainter& p = *cd.nmcd.hdc;
        const QString text = CellText(item, column);
        // Six pixels of padding on each side: a cell 60 wide leaves 48, so a text 50 wide is
        // shortened while one 48 wide goes to the default drawing.
        const QRect area = cd.nmcd.rc.adjusted(6, 0, -6, 0);
        const QFontMetrics metrics(cd.font ? *cd.font : p.font());
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > area.width()) {
            if (cd.clrTextBk.isValid() && !selected) p.fillRect(cd.nmcd.rc, cd.clrTextBk);
            p.save();
            if (cd.font) p.setFont(*cd.font);
            p.setPen(cd.clrText.isValid() ? cd.clrText : QColorFromRef(m_settings.SkinTextColor));
            p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, area.width()));
            p.restore();
            return CDRF_SKIPDEFAULT;
        }
    }
    return CDRF_DODEFAULT;
}

// ------------------------------------------------------------------------------- drags

bool COptionsRiskView::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods)
{
    const int count = ListedCount();
    switch (message) {
    case WM_LBUTTONDOWN: {
        const int item = HitTest(point);
        // Alt with a press on the one selected row starts moving that row; other presses go to the
        // shared gestures.
        if ((mods & Qt::AltModifier) && item >= 0 && item == SingleSelection()) {
            m_moveSource = m_moveTarget = item;
            return true;
        }
        const CHeaderView* header = m_header->GetHeaderView();
        const bool hedgeCell = header && header->logicalIndexAt(point.x()) == OrColumns::AutoHedge;
        return m_gestures.Press(point, mods, CPosListGestures::ClickDragSetting(m_clickDrag), hedgeCell);
    }
    case WM_MOUSEMOVE:
        if (m_moveSource >= 0) {
            // The item 10 pixels below the pointer; past the last item, the end.
            const int hit = HitTest(point + QPoint(0, 10));
            // Above the list the target is the first place; below the last row it is count, one
            // past the end, which the mark shows as a line after the last item.
            m_moveTarget = hit >= 0 ? hit : point.y() < 0 ? 0 : count;
            SetInsertMark(std::min(m_moveTarget, count - 1), m_moveTarget == count);
            return true;
        }
        return m_gestures.Move(point);
    case WM_LBUTTONUP:
        if (m_moveSource < 0) return m_gestures.Release();
        {
            // Both are copied first, because CancelDrag resets them to -1.
            const int from = m_moveSource;
            const int to = m_moveTarget;
            CancelDrag();
            MoveRowTo(from, to);
        }
        return true;
    default: return false;
    }
}

bool COptionsRiskView::CancelDrag()
{
    // A row move is cancelled before the gestures are asked; the result tells whether there was
    // something to cancel.
    if (m_moveSource >= 0) {
        m_moveSource = m_moveTarget = -1;
        SetInsertMark(-1);
        return true;
    }
    return m_gestures.CancelBand();
}

void COptionsRiskView::MoveRowTo(int from, int to)
{
    const int count = ListedCount();
    // The target is a gap between rows, so count is valid and means the end.
    if (from < 0 || from >= count || to < 0 || to > count) return;
    COptionsRiskRow* row = m_list[size_t(from)];
    m_list.erase(m_list.begin() + from);
    // Taking the row out shifts the later gaps up by one: in A B C D E, moving 1 to gap 4 inserts
    // B at 3 and gives A C D B E.
    if (to > from) --to;
    m_list.insert(m_list.begin() + to, row);
    ReindexRows();
    for (int i = 0; i < count; ++i)
        SetItemState(i, i == to ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    RedrawItems(0, count - 1);
}

CSymbolDragList COptionsRiskView::DragList() const
{
    CSymbolDragList list;
    const auto add = [&list](const COptionsRiskRow* row) {
        // Separators and rows without an underlying are left out, and the three lists grow
        // together so their entries match by index.
        if (!row || !row->m_aggregate || row->m_aggregate->m_key1.isEmpty()) return;
        list.m_symbols << row->m_aggregate->m_key1;
        list.m_secondTexts << row->m_aggregate->m_key1;
        list.m_thirdTexts << row->m_aggregate->m_key2;
    };
    const int focus = GetNextItem(-1, LVNI_FOCUSED);
    // The focused row leads if it is selected, and the loop skips it so it appears once. The rest
    // follow in list order.
    if (GetItemState(focus, LVIS_SELECTED)) add(ListedRow(focus));
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (i != focus) add(ListedRow(i));
    return list;
}

// ------------------------------------------------------------------- the filter and Details

QString COptionsRiskView::TraderTitle()
{
    const QString name = StationRights().m_cmdInfo.m_strPid;
    return name.isEmpty() ? PageUtil::Text(IdsOrTitle, "Options Risk") : name;
}

CBaseFrame* COptionsRiskView::FilterDialogParent()
{
    return m_frame;
}

CJuxHeaderCtrl& COptionsRiskView::FilterHeader()
{
    return *m_header;
}

void COptionsRiskView::RefillList()
{
    // The trader's blank rows keep their places.
    std::erase_if(m_list, [](const COptionsRiskRow* row) { return !row->m_blank; });
    ReindexRows();
    for (auto& [key, row] : m_rows) {
        // The index must be reset first, or InsertIfShown would take the row as listed and skip
        // it.
        row->m_listIndex = -1;
        InsertIfShown(*row);
    }
    ListChanged();
    SortRows();
    RecalcTotals();
}

void COptionsRiskView::AddReplaceFilter(int item, int column)
{
    const COptionsRiskRow* row = ListedRow(item);
    if (!row || column < 0 || column >= OrColumns::Filler) return;
    // Both the text and the number are handed over, since Sym and Acct have no number and would
    // give 0.
    m_filter.ReplaceFromCell(column, CellText(item, column), OptionsRisk::CellValue(*row, column));
}

bool COptionsRiskView::CanShowDetails() const
{
    return !SelectedUnderlying().isEmpty();
}

void COptionsRiskView::ShowDetails()
{
    if (!CanShowDetails()) return;
    // CanShowDetails has already established one selected row with an aggregate, so neither
    // pointer can be null here.
    const CItemInfo& aggregate = *ListedRow(SingleSelection())->m_aggregate;
    OrderEntryWindowOps().OpenPositionSummaryWindow(aggregate.m_key2, aggregate.m_key1);
}

// ----------------------------------------------------------------------- look and columns

void COptionsRiskView::BuildColumns()
{
    // The columns are deleted and built anew, so the filter marks are cleared here and set again
    // by MarkHeaders at the end.
    m_header->ClearFilteredColumns();
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    for (int c = 0; c < OrColumns::Filler; ++c) {
        const int saved = m_settings.widths[size_t(c)];
        const QString heading = PageUtil::Text(kOrColumns[c].text, kOrColumns[c].english);
        // A negative saved width means none is stored and takes the default, which is then fitted;
        // a saved 0 stays 0 and 85 is used as it is. The fit measures with the list's current
        // font, so ApplyFont should come before this.
        int width = saved >= 0 ? saved : COrSettings::DefaultWidth(c);
        // A column of the defaults fits its heading and its widest value in the list's font.
        if (saved < 0 && width > 0)
            width = ColumnFit::Width(GetWidget()->font(), heading, OptionsRisk::WidestText(c, CurrentCellFormat()), width);
        InsertColumn(c, heading, kOrColumns[c].left ? LVCFMT_LEFT : LVCFMT_RIGHT, width);
    }
    InsertColumn(OrColumns::Filler, QString(), LVCFMT_LEFT, kOrFillerWidth);
    // The settings hold the order of the real columns only; Filler is added last to complete the
    // array.
    std::vector<int> order(m_settings.order.begin(), m_settings.order.end());
    order.push_back(OrColumns::Filler);
    m_header->SetOrderArray(order);
    m_header->SetOwnerDraw(true);
    m_header->SetSortColumn(m_sortColumn);
    m_header->SetSortAscending(m_sortAscending);
    m_header->StretchLastColumn();
    m_filter.MarkHeaders();
}

void COptionsRiskView::ApplyColours()
{
    const QColor text = QColorFromRef(m_settings.SkinTextColor);
    const QColor back = QColorFromRef(m_settings.SkinFirstColor);
    SetColours(text, back, QColor(255, 255, 255), QColor(51, 102, 153), QColorFromRef(m_settings.SkinGridColor));
    SetBkColor(back);
    SetTextBkColor(back);
    SetTextColor(text);
    // Repeats the styles set in Create, because the grid lines setting can change afterwards.
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_settings.SkinGridLines ? LVS_EX_GRIDLINES : 0));
}

void COptionsRiskView::ApplyFont()
{
    if (!m_settings.hasFont) return;
    const QFont font = FontFromLogFont(m_settings.font);
    SetFont(font);
    m_header->SetFont(font);
}

void COptionsRiskView::ApplyTotalsPlace()
{
    ShowTotals(m_settings.TotalRowShown(), m_settings.TotalRowPos == 0);
    // RecalcTotals writes no texts while the totals row is off, so they are filled again after its
    // state changes.
    RecalcTotals();
}

void COptionsRiskView::ReadColumnLayout()
{
    const std::vector<int> display = m_header->GetOrderArray();
    int k = 0;
    // Filler is left out and k bounds the writes: a display order beginning 1, 0, 13, 2 is stored
    // as 1, 0, 2.
    for (int id : display)
        if (id >= 0 && id < OrColumns::Filler && k < OrColumns::Filler) m_settings.order[size_t(k++)] = id;
    // Widths are stored by column id, not by display place, as BuildColumns reads them.
    for (int c = 0; c < OrColumns::Filler; ++c)
        m_settings.widths[size_t(c)] = GetColumnWidth(c);
}

// ------------------------------------------------------------------------------- copying

QString COptionsRiskView::BuildCopyText() const
{
    std::vector<int> columns;
    const std::vector<int> display = m_header->GetOrderArray();
    // The text follows the columns as displayed, and those of width 0 are left out.
    for (size_t i = 0; i < display.size() && i < size_t(OrColumns::Filler); ++i)
        if (GetColumnWidth(display[i]) > 0) columns.push_back(display[i]);
    QString text;
    const auto line = [&](const auto& cell) {
        QStringList cells;
        for (int c : columns)
            cells << cell(c);
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    };
    // Headings come first, then the totals if that row is shown, then the selected rows. Without a
    // selection the copy still holds the headings and totals.
    line([this](int c) { return m_header->GetColumnText(c); });
    if (m_settings.TotalRowShown())
        line([this](int c) { return OptionsRisk::TotalText(m_totals, c, m_settings.totalCols[size_t(c)]); });
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        line([this, i](int c) { return CellText(i, c); });
    return text;
}

QString COptionsRiskView::SelectedUnderlying() const
{
    const COptionsRiskRow* row = ListedRow(SingleSelection());
    // Empty for no selection, several rows or a separator, which is how CanShowDetails refuses
    // them.
    return row && row->m_aggregate ? row->m_aggregate->m_key1 : QString();
}

void COptionsRiskView::SelectAll()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}
