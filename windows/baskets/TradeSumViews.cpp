/*
 * Draws and operates two virtual lists that hold no text of their own. The base pane builds the
 * columns from a static table plus the saved widths and order, and answers each text request by
 * calling CellAt, which the two panes implement from the frame's rows, totals and settings. After
 * the frame's data changes, Rebind or RefreshTotals must therefore run, or the list goes on
 * showing what it painted before. Column numbers are shared by the tables, the saved layout and
 * the cell functions, with the empty filler column numbered one past the last.
 */
#include "windows/baskets/TradeSumViews.h"

#include <QSet>

#include "controls/ColumnFit.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "protocol/texts/Formatting.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/baskets/TradeSumIds.h"

using namespace TradeSumIds;

namespace {

// The least width of a shown column, and the text it must show whole (the widest a day brings).
using CColumn = CTradeSumPane::CColumn;
// The position in this table is the column number used by CellAt, sorting and the saved widths and
// order, so an entry can't be moved without moving its number in CTradeSumRows too.
const CColumn kOrderColumns[CTradeSumView::ColumnCount] = {
    {IdsTsumColAcct, true, 60, "WWWWWW"},
    {IdsTsumColSide, true, 60, "SS"},
    {IdsTsumColSym, true, 60, "MMMM 270115C100"}, // an option's symbol
    {IdsTsumColShares, false, 60, "9,999,999"},
    {IdsTsumColAvgPrice, false, 60, "9,999.0000"},
    {IdsTsumColTtlCost, false, 60, "99,999,999.00"},
    {IdsTsumColCusip, false, 0, "999999999"},
    {IdsTsumColTradeDate, true, 0, "00/00/00"},
    {IdsTsumColSettle, true, 0, "00/00/00"},
    {IdsTsumColBoAcct, true, 0, "WWWWWW"},
    {IdsTsumColCommission, false, 0, "99,999.00"},
    {IdsTsumColSecFee, false, 0, "99,999.00"},
    {IdsTsumColNetAmt, false, 0, "99,999,999.00"},
    {IdsTsumColAcctDesc, true, 0, "WWWWWWWW"},
    {IdsTsumColCur, true, 0, "WWW"},
    {IdsTsumColOrders, false, 0, "9,999"},
};
// The four entries stand in the order of cases 0 to 3 in CTradeSumTotalView::CellText.
const CColumn kTotalColumns[CTradeSumTotalView::ColumnCount] = {{IdsTsumColSide, true, 80, "Total"},
                                                                {IdsTsumColTtlShares, false, 80, "99,999,999"},
                                                                {IdsTsumColTtlCost, false, 80, "999,999,999.00"},
                                                                {IdsTsumColTtlOrders, false, 0, "99,999"}};

// Only a starting width: StretchLastColumn runs after the filler is inserted.
constexpr int kFillerWidth = 70;

} // namespace

// ------------------------------------------------------------------------------ both panes

CTradeSumPane::CTradeSumPane(CTradeSumFrame& frame, const CColumn* columns, int count)
    : m_widths(size_t(count), -1), m_order(size_t(count), -1), m_frame(frame),
      m_header(std::make_unique<CJuxHeaderCtrl>()), m_columns(columns), m_count(count)
{
    // The list gets a plain pointer; m_header keeps the ownership.
    SetHeaderCtrl(m_header.get());
}

// Defined here, where CJuxHeaderCtrl is a complete type, because the header only declares the
// class and unique_ptr must be able to delete it.
CTradeSumPane::~CTradeSumPane() = default;

bool CTradeSumPane::Create(CWnd* parent, UINT id)
{
    // LVS_OWNERDATA makes the list ask for text through GetDispInfo, so a line exists only once
    // SetItemCount has counted it.
    if (!CListCtrl::Create(
            QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
            QRect(), parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    return true;
}

// The filler and any other number outside the table give an empty heading.
QString CTradeSumPane::Heading(int column) const
{
    return column >= 0 && column < m_count ? LoadResString(m_columns[column].heading) : QString();
}

// Indexes the table without a range check, so callers pass only 0 to m_count - 1.
int CTradeSumPane::FitWidth(int column, int least) const
{
    // Before the list has a widget, the default font stands in for its own.
    const QWidget* w = GetWidget();
    return ColumnFit::Width(w ? w->font() : QFont(), Heading(column), QString::fromLatin1(m_columns[column].widest),
                            least);
}

int CTradeSumPane::ShownWidth(int column) const
{
    return column >= 0 && column < m_count ? FitWidth(column, 70) : 0;
}

void CTradeSumPane::BuildColumns()
{
    // Filter marks belong to the old columns; a derived BuildColumns sets its own again
    // afterwards.
    m_header->ClearFilteredColumns();
    // Emptying the list first, filler included, lets this run again on a list that already has
    // columns.
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    for (int c = 0; c < m_count; ++c) {
        // A column of the defaults shows its heading and its widest value whole.
        const int saved = m_widths[size_t(c)];
        // A saved 0 counts as saved, so a column the user hid stays hidden. With -1 saved, a
        // default of 60 gives at least 60 and more if the texts need it, while a default of 0
        // gives a hidden column.
        const int width = saved >= 0 ? saved : m_columns[c].width > 0 ? FitWidth(c, m_columns[c].width) : 0;
        InsertColumn(c, Heading(c), m_columns[c].left ? LVCFMT_LEFT : LVCFMT_RIGHT, width);
    }
    InsertColumn(m_count, QString(), LVCFMT_LEFT, kFillerWidth);
    // The display order must name each column once. Saved entries that are -1, out of range or
    // repeated are dropped, and the columns left out follow in table order: with four columns, a
    // saved 2, 2, -1, 0 becomes 2, 0, 1, 3 and then the filler, 4.
    std::vector<int> display;
    for (int c : m_order)
        if (c >= 0 && c < m_count && std::find(display.begin(), display.end(), c) == display.end())
            display.push_back(c);
    for (int c = 0; c < m_count; ++c)
        if (std::find(display.begin(), display.end(), c) == display.end()) display.push_back(c);
    display.push_back(m_count);
    m_header->SetOrderArray(display);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

// BuildColumns deletes the columns and works from m_widths and m_order, so the layout on screen
// survives a rebuild only if this is called first. A hidden column is saved as 0, not as -1.
void CTradeSumPane::SaveColumnLayout()
{
    for (int c = 0; c < m_count; ++c)
        m_widths[size_t(c)] = GetColumnWidth(c);
    size_t i = 0;
    // The filler's number equals m_count and is skipped, wherever it stands in the display order.
    for (int c : m_header->GetOrderArray())
        if (c >= 0 && c < m_count && i < m_order.size()) m_order[i++] = c;
}

QString CTradeSumPane::SelectedText() const
{
    QStringList lines;
    const std::vector<int> order = m_header->GetOrderArray();
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
        QStringList texts;
        // Hidden columns have width 0 and the filler is out of range, so neither leaves an empty
        // field between tabs.
        for (int c : order)
            if (c >= 0 && c < m_count && GetColumnWidth(c) >= 1) texts << CellAt(item, c);
        lines << texts.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

void CTradeSumPane::SelectAll()
{
    // Item -1 applies the state to all lines at once.
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void CTradeSumPane::GetDispInfo(NMLVDISPINFO& info)
{
    // Here pszText points to a QString that takes the text, so there is no buffer length to
    // respect.
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText)
        *info.item.pszText = CellAt(info.item.iItem, info.item.iSubItem);
}

// ------------------------------------------------------------------------------ orders pane

CTradeSumView::CTradeSumView(CTradeSumFrame& frame) : CTradeSumPane(frame, kOrderColumns, ColumnCount) {}

void CTradeSumView::BuildColumns()
{
    // The base call comes first because it recreates the columns and clears the filter marks; the
    // sort mark, the filter text and the symbol width would be lost if they were set before it.
    CTradeSumPane::BuildColumns();
    const CTradeSumRows& rows = m_frame.Rows();
    m_header->SetSortColumn(rows.SortColumn());
    m_header->SetSortAscending(rows.SortAscending());
    if (const auto& filter = rows.Filter()) {
        m_header->SetColumnText(CTradeSumRows::ColAcct,
                                Heading(CTradeSumRows::ColAcct) + u' ' + filter->GetDescription());
        m_header->SetColumnFiltered(CTradeSumRows::ColAcct, true);
    }
    FitSymbolColumn();
}

// Measures each distinct symbol once, however many rows carry it. With a column of 84, a widest
// symbol of 110 widens it to 110, and one of 60 changes nothing.
void CTradeSumView::FitSymbolColumn()
{
    // Noted before the early return, so Rebind doesn't try again for a hidden column while the
    // line count stays the same.
    m_fittedRows = GetItemCount();
    const int width = GetColumnWidth(CTradeSumRows::ColSym);
    const QWidget* list = GetWidget();
    if (width <= 0 || !list) return;
    QSet<QString> symbols;
    for (int item = 0; item < GetItemCount(); ++item) symbols.insert(CellAt(item, CTradeSumRows::ColSym));
    int needed = 0;
    for (const QString& symbol : std::as_const(symbols))
        needed = std::max(needed, ColumnFit::ValueWidth(list->font(), symbol));
    if (needed <= width) return;
    SetColumnWidth(CTradeSumRows::ColSym, needed);
    // The wider symbol column takes room from the filler, which has to be fitted again.
    m_header->StretchLastColumn();
}

void CTradeSumView::Rebind()
{
    const int count = int(m_frame.Rows().Shown().size());
    if (GetItemCount() != count) SetItemCount(count);
    // Fitting reads every line, so it is skipped while the count equals the one last fitted.
    if (count != m_fittedRows) FitSymbolColumn();
    // With no rows the last index would be -1.
    if (count > 0) RedrawItems(0, count - 1);
}

void CTradeSumView::SortByColumn(int column)
{
    // A click on the filler sorts nothing.
    if (column < 0 || column >= ColumnCount) return;
    CTradeSumRows& rows = m_frame.Rows();
    // Must be worked out before rows.Sort, which is given the new column and direction. Sorted
    // ascending on column 2, a click on 2 gives descending and a click on 5 gives ascending on 5.
    const bool ascending = column == rows.SortColumn() ? !rows.SortAscending() : true;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(ascending);
    rows.Sort(column, ascending);
    Rebind();
}

// The pointer comes from the frame's shown rows and isn't owned here; use it at once rather than
// keep it over a sort or reload.
CTsSummaryRow* CTradeSumView::RowAt(int item) const
{
    const auto& shown = m_frame.Rows().Shown();
    return item >= 0 && item < int(shown.size()) ? shown[size_t(item)] : nullptr;
}

QString CTradeSumView::CellAt(int item, int column) const
{
    const CTsSummaryRow* row = RowAt(item);
    const CTradeSumFrame::CSettings& s = m_frame.Settings();
    return row ? CTradeSumRows::CellText(*row, column, s.avgDecimals, s.totalDecimals, m_frame.ShowsBoAcct())
               : QString();
}

// The three text lists run in parallel, so each row adds exactly one entry to each of them or is
// skipped altogether.
CSymbolDragList CTradeSumView::DragList() const
{
    CSymbolDragList list;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
        const CTsSummaryRow* row = RowAt(item);
        if (!row || row->Sym.isEmpty()) continue;
        QString underlying;
        // A row without an instrument is looked up among the 'E' orders.
        const char instrument = row->Instrument ? char(row->Instrument) : 'E';
        // Walks the whole order map until the first order with the row's symbol. If there is no
        // map, no match or an empty underlying, the symbol itself goes into the second list.
        if (const auto* orders = GlobalCache().GetOrderMap(instrument))
            for (const auto& [key, order] : *orders)
                if (order && order->m_Sym == row->Sym) {
                    underlying = order->m_Underlying;
                    break;
                }
        list.m_symbols << row->Sym;
        list.m_secondTexts << (underlying.isEmpty() ? row->Sym : underlying);
        list.m_thirdTexts << row->Acct;
    }
    return list;
}

// Returning false leaves the mouse message to its normal handling. A drag begins only when there
// is something to carry and it encodes to a non-empty result.
bool CTradeSumView::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    if (!m_dragStart.Moved(message, point)) return false;
    const CSymbolDragList list = DragList();
    if (list.m_symbols.isEmpty() || list.Encode().isEmpty()) return false;
    DoDragSymbols(this, list);
    return true;
}

LRESULT CTradeSumView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Without this answer the list wouldn't send the per-line stage in which the colours are set.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const int item = int(cd.nmcd.dwItemSpec);
    const CTsSummaryRow* row = RowAt(item);
    // Selected lines keep the standard highlight colours.
    if (!row || (cd.nmcd.uItemState & CDIS_SELECTED)) return CDRF_DODEFAULT;
    const auto& c = m_frame.Settings().colours;
    cd.clrTextBk = QColorFromRef(c[item % 2 ? CTradeSumFrame::SecondBack : CTradeSumFrame::FirstBack]);
    // A side outside the three groups keeps the default text colour over the striped background.
    if (row->Side == TsSummary::BuyGroup)
        cd.clrText = QColorFromRef(c[CTradeSumFrame::BuyText]);
    else if (row->Side == TsSummary::SellGroup)
        cd.clrText = QColorFromRef(c[CTradeSumFrame::SellText]);
    else if (row->Side == TsSummary::ShortGroup)
        cd.clrText = QColorFromRef(c[CTradeSumFrame::ShortText]);
    return CDRF_DODEFAULT;
}

// ------------------------------------------------------------------------------ totals pane

CTradeSumTotalView::CTradeSumTotalView(CTradeSumFrame& frame) : CTradeSumPane(frame, kTotalColumns, ColumnCount) {}

// The base Create isn't virtual, so this one must be called on the derived type, or the line count
// is never set. The count is fixed, whatever the totals hold.
bool CTradeSumTotalView::Create(CWnd* parent, UINT id)
{
    if (!CTradeSumPane::Create(parent, id)) return false;
    SetItemCount(LineCount);
    return true;
}

// A repaint is enough, since CellText reads the frame's totals afresh each time.
void CTradeSumTotalView::RefreshTotals()
{
    RedrawItems(0, LineCount - 1);
}

QString CTradeSumTotalView::CellText(int line, int column) const
{
    const CTradeSumRows::CTotals& t = m_frame.Rows().Totals();
    // Null stands for the Total line, but also for a line out of range, which is why the check
    // below comes before any use of it.
    const CTradeSumRows::CSideTotals* side = line == LineBuy     ? &t.buy
                                             : line == LineSell  ? &t.sell
                                             : line == LineShort ? &t.shortSell
                                                                 : nullptr;
    if (line < 0 || line >= LineCount) return {};
    switch (column) {
    case 0:
        return side == &t.buy         ? TsSummary::BuyGroup.toString()
               : side == &t.sell      ? TsSummary::SellGroup.toString()
               : side == &t.shortSell ? TsSummary::ShortGroup.toString()
                                      : LoadResString(IdsTsumTotal);
    case 1: return FormatIntGrouped(side ? side->shares : t.shares, true, false);
    // The Total line shows shares and orders but leaves its cost cell empty.
    case 2: return side ? FormatMoney(side->cost, false, m_frame.Settings().totalDecimals) : QString();
    case 3: return FormatIntGrouped(side ? side->orders : t.orders, true, false);
    default: return {};
    }
}

LRESULT CTradeSumTotalView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const int item = int(cd.nmcd.dwItemSpec);
    if (cd.nmcd.uItemState & CDIS_SELECTED) return CDRF_DODEFAULT;
    const auto& c = m_frame.Settings().colours;
    using F = CTradeSumFrame;
    cd.clrTextBk = QColorFromRef(c[item % 2 ? F::SecondBack : F::FirstBack]);
    switch (item) {
    case LineBuy: cd.clrText = QColorFromRef(c[F::BuyText]); break;
    case LineSell: cd.clrText = QColorFromRef(c[F::SellText]); break;
    case LineShort: cd.clrText = QColorFromRef(c[F::ShortText]); break;
    case LineTotal:
        // Replaces the striped background set above, so the Total line stands apart from the side
        // lines.
        cd.clrTextBk = QColorFromRef(c[F::ThirdBack]);
        cd.clrText = QColorFromRef(c[F::TotalText]);
        break;
    default: break;
    }
    return CDRF_DODEFAULT;
}
