/*
 * Shows the parent orders sent to the desk in a grid, one row per order, and runs the commands on
 * the focused row. Column 0 of each row carries a raw pointer to the cache's record, and commands,
 * sorting and refreshes reach the order through it. Orders hidden by the open/all choice or by the
 * filter keep their row with height 0, so code that walks the rows has to tell the two apart.
 * Record changes rewrite a row at once, while quote changes are only marked and drawn at the next
 * one-second tick. Splits and fills go through the staging object of the other list.
 */
#include "windows/desk/DeskOrderView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <unordered_map>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DeskStaging.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/NumberFormat.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/FilterItem.h"
#include "core/trading/OrderDragText.h"
#include "platform/Process.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskIds.h"
#include "controls/TmFilterColumnDlg.h"
#include "windows/desk/DeskQuickFillDlg.h"
#include "windows/desk/DeskSplitDlg.h"
#include "windows/desk/DeskStageView.h"

using namespace DeskIds;

namespace {

using DeskOrdCol = CDeskOrderFilter::Columns;

// Indexed by column type, so the order must match CDeskOrderFilter::Columns. With the fixed bound
// a forgotten entry still compiles, as id 0 at the end.
const UINT deskOrderHeadings[CDeskOrderView::ColumnCount] = {
    IdsDeskOrdSide, IdsDeskOrdQty, IdsDeskOrdLvsQty, IdsDeskOrdSym, IdsDeskOrdPrice, IdsDeskOrdAcct,
    IdsDeskOrdDest, IdsDeskOrdExeQty, IdsDeskOrdAvgExePrc, IdsDeskOrdStatus, IdsDeskOrdTif, IdsDeskOrdPref,
    IdsDeskOrdLocateBrkr, IdsDeskOrdUser, IdsDeskOrdStagedQty, IdsDeskOrdWorkingQty, IdsDeskOrdDate,
    IdsDeskOrdTime, IdsDeskOrdRecId, IdsDeskOrdInst, IdsDeskOrdLast, IdsDeskOrdBid, IdsDeskOrdAsk,
    IdsDeskOrdVol, IdsDeskOrdChg, IdsDeskOrdVwap};

// Also indexed by column type. The price column stays left-aligned, since its cells can hold words
// as well as numbers.
const bool deskOrderRight[CDeskOrderView::ColumnCount] = {
    false, true, true, false, false, false, false, true, true, false, false, false, false,
    false, true, true, false, false, true, false, true, true, true, true, true, true};

// Integer, decimal, date, time or text: how a column sorts.
enum class DeskSortAs { Integer, Decimal, Date, Time, Text };

// Says how Resort compares a column. Types without a case compare as text, among them the price,
// whose cells can hold words.
DeskSortAs DeskOrderSortAs(int type)
{
    switch (type) {
    case DeskOrdCol::ColQty: case DeskOrdCol::ColLvsQty: case DeskOrdCol::ColExeQty: case DeskOrdCol::ColStagedQty:
    case DeskOrdCol::ColWorkingQty: case DeskOrdCol::ColRecId: case DeskOrdCol::ColVol: return DeskSortAs::Integer;
    case DeskOrdCol::ColAvgExePrc: case DeskOrdCol::ColLast: case DeskOrdCol::ColBid: case DeskOrdCol::ColAsk:
    case DeskOrdCol::ColChg: case DeskOrdCol::ColVwap: return DeskSortAs::Decimal;
    case DeskOrdCol::ColDate: return DeskSortAs::Date;
    case DeskOrdCol::ColTime: return DeskSortAs::Time;
    default: return DeskSortAs::Text;
    }
}

// Undoes the display format before converting: "1,250" gives 1250 and "+ 3.5" gives 3.5. Empty or
// unreadable text gives 0, so rows without a quote sort as zero in the quote columns.
double DeskNumber(const QString& text)
{
    QString t = text;
    t.remove(u',');
    t.remove(QLatin1String("+ "));
    if (t.startsWith(QLatin1String("- "))) t.remove(1, 1);
    return t.toDouble();
}

// The key joins symbol and instrument, so equal symbols of different instruments have separate
// quotes. The result is null when no quote is cached.
CQuoteInfo* DeskQuoteOf(const COrderUpdateItem& record)
{
    return GlobalCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(record.m_Sym, record.m_Instrument));
}

} // namespace

// By column type: the first twelve, side to preference, have a width and the other fourteen are 0.
const int CDeskOrderView::DefaultWidths[ColumnCount] = {40, 60, 60, 60, 70, 70, 75, 95, 95, 60, 80, 70, 0,
                                                         0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
const QString CDeskOrderView::ValumoProgram = QStringLiteral("Valumo.exe");

CDeskOrderView::CDeskOrderView(CDeskFrame& frame)
    : CListPane(IddDeskOrderForm, IdcDeskOrderGrid, deskOrderHeadings, deskOrderRight), m_filterCmds(m_filter, frame),
      m_frame(frame)
{
    // The filter commands know nothing of this list; they work through these callbacks. Some
    // capture this, so they must not be called once the view is gone.
    m_filterCmds.m_refill = [this] { RefillList(); };
    m_filterCmds.m_heading = &CDeskOrderView::Heading;
    m_filterCmds.m_symbolType = DeskOrdCol::ColSym;
    // Chooses the pick list offered for a column's filter; 0 means that the column has none.
    m_filterCmds.m_valueList = [](int type) {
        switch (type) {
        case DeskOrdCol::ColSide: return int(CTmFilterColumnDlg::ListSides2);
        case DeskOrdCol::ColAcct: return int(CTmFilterColumnDlg::ListAccounts);
        case DeskOrdCol::ColDest: return int(CTmFilterColumnDlg::ListDestinations);
        case DeskOrdCol::ColStatus: return int(CTmFilterColumnDlg::ListStatuses);
        case DeskOrdCol::ColTif: return int(CTmFilterColumnDlg::ListTifs);
        case DeskOrdCol::ColInst: return int(CTmFilterColumnDlg::ListInstruments);
        default: return 0;
        }
    };
    m_filterCmds.m_fileTitle = [this](const QString& name) { m_frame.ShowFilterFile(name); };
    m_viewBox.SubclassDlgItem(IdcDeskOrderView, this);
    m_grid.SubclassDlgItem(IdcDeskOrderGrid, this);
}

void CDeskOrderView::OnInitialUpdate()
{
    PrepareGrid(false);
    // Emptied first so that another call does not double the entries. Open must be added before
    // all, because the index 0 or 1 is what m_viewAll is read from and written to.
    m_viewBox.ResetContent();
    m_viewBox.AddString(LoadResString(IdsDeskOpenOrders));
    m_viewBox.AddString(LoadResString(IdsDeskAllOrders));
    m_viewBox.SetCurSel(m_viewAll ? 1 : 0);
    const QRect r = GetClientRect();
    PlaceGrid(m_grid, r.width(), r.height());
}

// ------------------------------------------------------------------------------ columns

QString CDeskOrderView::Heading(int type)
{
    // The range check makes the method usable with the -1 that GetColumnType returns for no type.
    return type >= 0 && type < ColumnCount ? LoadResString(deskOrderHeadings[type]) : QString();
}

// A type that is not shown is skipped silently, so FillRow can write every type without asking
// which columns are visible.
void CDeskOrderView::SetCell(int row, int type, const QString& text)
{
    const int col = GetColumnIndex(type);
    if (col >= 0) m_grid.SetItemText(row, col, text);
}

// --------------------------------------------------------------------------------- rows

bool CDeskOrderView::IsDeskParent(const COrderUpdateItem& record)
{
    // Compares the real destination, not the name on the order, so a destination under another
    // name that leads to the desk counts too.
    return OrderRecordOps::GetRealDest(record.m_Dest, record.m_Instrument) == QLatin1String("DESK");
}

// Changes the choice and the box only; the rows stay as they are until the list is refilled.
void CDeskOrderView::SetViewAll(bool all)
{
    m_viewAll = all;
    if (m_viewBox.IsCreated()) m_viewBox.SetCurSel(all ? 1 : 0);
}

// Rebuilds the list from the cache: headings first, then all desk parents, then the current sort.
void CDeskOrderView::RefillList()
{
    if (!m_grid.IsCreated()) return;
    // Row 0 is the heading row and always stays.
    m_grid.SetRowCount(1);
    for (int type = 0; type < ColumnCount; ++type)
        if (const int col = GetColumnIndex(type); col >= 0) m_filterCmds.PutHeading(m_grid, col, type);
    CBaseCache& cache = GlobalCache();
    // Comes after the headings, so that an order list still loading shows an empty grid with its
    // headings.
    if (!cache.Lists().m_orderListComplete[0]) return;
    std::vector<COrderUpdateItem*> parents;
    for (char instrument : CDeskFrame::OrderInstruments)
        if (const CBaseCache::COrderMap* map = cache.GetOrderMap(instrument))
            for (const auto& entry : std::as_const(*map))
                if (entry.second && IsDeskParent(*entry.second)) parents.push_back(entry.second);
    // All rows at once, each new one above the ones before it, as AddOrder puts them; the staged
    // quantities summed in one walk.
    m_stagedSums = StagedSums();
    m_grid.SetRowCount(1 + int(parents.size()));
    // The rows fill from the bottom up: with three parents, the first goes to row 3 and the last
    // to row 1.
    for (size_t i = 0; i < parents.size(); ++i) InitRow(int(parents.size() - i), parents[i]);
    // An empty map sends StagedQtyOf back to the cache. Left filled, it would go on answering with
    // sums from this moment.
    m_stagedSums.clear();
    // Also shades the rows, so no separate call is needed.
    Resort(m_sortType);
}

void CDeskOrderView::OnOrderListReset()
{
    // The rows hold pointers into the order list, so they must go when that list is reset.
    if (m_grid.IsCreated()) m_grid.SetRowCount(1);
}

// Walks the staged orders once instead of once per row. Two staged orders of 300 and 200 under
// parent 7 give the entry 7 with 500.
std::unordered_map<qint32, qint64> CDeskOrderView::StagedSums()
{
    std::unordered_map<qint32, qint64> staged;
    for (const CDeskStageOrder* s : GlobalCache().DeskStageOrders()) staged[s->m_ParentRecordId] += s->m_Qty;
    return staged;
}

// Uses the sums of a running refill or refresh when there are any, and otherwise asks the cache.
// With nothing staged the map is empty as well, and the cache is asked then too.
qint64 CDeskOrderView::StagedQtyOf(qint32 recordId) const
{
    if (m_stagedSums.empty()) return GlobalCache().SumStagedQty(recordId);
    const auto it = m_stagedSums.find(recordId);
    return it == m_stagedSums.end() ? 0 : it->second;
}

void CDeskOrderView::AddOrder(COrderUpdateItem* record)
{
    // An order already listed is left alone, so calling this twice for the same record adds one
    // row. FindRow returns -1 for an unknown id.
    if (!record || !IsDeskParent(*record) || FindRow(record->m_RecordId) > 0) return;
    // With only the heading row present the new row is appended; otherwise it goes directly below
    // the heading. The sort order is not applied here.
    InitRow(m_grid.GetRowCount() == 1 ? m_grid.InsertRow(-1) : m_grid.InsertRow(1), record);
}

// Expects the row to exist already and prepares it completely: read-only cells, alignment, record
// pointer, texts, quote subscription and visibility.
void CDeskOrderView::InitRow(int row, COrderUpdateItem* record)
{
    for (int col = 0; col < m_grid.GetColumnCount(); ++col) m_grid.SetItemReadOnly(row, col, true);
    for (int type = 0; type < ColumnCount; ++type) {
        const int col = GetColumnIndex(type);
        if (col >= 0 && deskOrderRight[type]) m_grid.SetItemRightAligned(row, col, true);
    }
    // RecordOfRow reads this pointer back. The grid does not own the record.
    m_grid.SetItemData(row, 0, quintptr(record));
    FillRow(row, *record);
    // Subscribed for hidden rows too, so their quotes are there when they come into view or when a
    // filter tests them.
    m_frame.RequestQuote(CBaseCache::QualifySymbol(record->m_Sym, record->m_Instrument), true);
    // A new row is shown: only a hidden one changes the layout.
    if (!IsShown(*record)) m_grid.SetRowHeight(row, 0);
}

// A linear search from row 1, so a valid result is at least 1 and never the heading.
int CDeskOrderView::FindRow(qint32 recordId) const
{
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (const COrderUpdateItem* r = RecordOfRow(row); r && r->m_RecordId == recordId) return row;
    return -1;
}

COrderUpdateItem* CDeskOrderView::RecordOfRow(int row) const
{
    // Accepts every number, including the -1 of FindRow and the heading row, and returns null for
    // them. Several callers rely on this instead of checking the row themselves.
    if (row < 1 || row >= m_grid.GetRowCount()) return nullptr;
    return reinterpret_cast<COrderUpdateItem*>(m_grid.GetItemData(row, 0));
}

// A hidden row can still hold the focus. The height test keeps commands from acting on an order
// the user does not see.
COrderUpdateItem* CDeskOrderView::FocusedRecord() const
{
    const CCellID focus = m_grid.GetFocusCell();
    return focus.IsValid() && m_grid.GetRowHeight(focus.row) > 0 ? RecordOfRow(focus.row) : nullptr;
}

std::vector<COrderUpdateItem*> CDeskOrderView::ShownRecords() const
{
    std::vector<COrderUpdateItem*> records;
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (m_grid.GetRowHeight(row) > 0)
            if (COrderUpdateItem* r = RecordOfRow(row)) records.push_back(r);
    return records;
}

// Adds the order when it has no row yet, otherwise rewrites its row and checks whether it is still
// to be shown.
void CDeskOrderView::UpdateOrder(COrderUpdateItem* record)
{
    if (!record) return;
    const int row = FindRow(record->m_RecordId);
    if (row < 0) {
        AddOrder(record);
        ReshadeRows();
        return;
    }
    // The pointer is renewed along with the texts, so the row follows the object passed in now
    // even if it is another one with the same record id.
    m_grid.SetItemData(row, 0, quintptr(record));
    FillRow(row, *record);
    ApplyVisibility(row, *record);
}

void CDeskOrderView::RemoveOrder(qint32 recordId)
{
    const int row = FindRow(recordId);
    if (row > 0) m_grid.DeleteRow(row);
}

void CDeskOrderView::RefreshRecord(qint32 recordId)
{
    const int row = FindRow(recordId);
    // For an unknown id the row is -1 and RecordOfRow returns null, so nothing happens.
    if (COrderUpdateItem* r = RecordOfRow(row)) {
        FillRow(row, *r);
        ApplyVisibility(row, *r);
    }
}

// Gathers what the filter can test beyond the record itself. The price goes in as its code and not
// in the words the grid shows, which is why AddReplaceFilter converts a cell back to its code.
// Without a cached quote hasQuote is not set.
CDeskOrderFilter::RowValues CDeskOrderView::RowValuesOf(const COrderUpdateItem& record) const
{
    CDeskOrderFilter::RowValues v;
    v.stagedQty = double(StagedQtyOf(record.m_RecordId));
    v.workingQty = GlobalCache().SumChildLeavesQty(record.m_RecordId, record.m_Instrument, 0);
    v.priceText = OrderRecordOps::FormatOrderPrice(record);
    if (const CQuoteInfo* q = DeskQuoteOf(record)) {
        v.hasQuote = true;
        v.last = q->m_LastPrice;
        v.bid = q->m_BidPrice;
        v.ask = q->m_AskPrice;
        v.volume = q->m_CumVolume;
        v.change = q->m_change;
        v.vwap = q->m_vwap;
    }
    return v;
}

bool CDeskOrderView::IsShown(const COrderUpdateItem& record) const
{
    // The row's values are looked up only for a filter that tests them.
    return (m_viewAll || record.m_LvsQty > 0) && (m_filter.IsEmpty() || m_filter.PassesOrder(record, RowValuesOf(record)));
}

// Sets the height only when the visibility really changes. The shading is redone in either case,
// since the worked flag may have changed and the stripes depend on the rows above.
void CDeskOrderView::ApplyVisibility(int row, const COrderUpdateItem& record)
{
    const bool shown = IsShown(record);
    if (shown != (m_grid.GetRowHeight(row) > 0)) m_grid.SetRowHeight(row, shown ? m_grid.GetDefaultRowHeight() : 0);
    ReshadeRows();
}

// Writes every cell from the record. The colours come after the texts and go from general to
// special: the whole row, then the side, then the change column in FillQuoteColumns. Another order
// would paint over the special ones.
void CDeskOrderView::FillRow(int row, const COrderUpdateItem& r)
{
    const QString side = GetSideText(char16_t(r.m_Side));
    SetCell(row, DeskOrdCol::ColSide, side);
    SetCell(row, DeskOrdCol::ColQty, QString::number(r.m_Qty));
    SetCell(row, DeskOrdCol::ColLvsQty, QString::number(r.m_LvsQty));
    SetCell(row, DeskOrdCol::ColSym, r.m_Sym);
    SetCell(row, DeskOrdCol::ColPrice, ShownPriceWords(OrderRecordOps::FormatOrderPrice(r)));
    SetCell(row, DeskOrdCol::ColAcct, r.m_Acct);
    SetCell(row, DeskOrdCol::ColDest, r.m_Dest);
    SetCell(row, DeskOrdCol::ColExeQty, QString::number(r.m_CumExecQty));
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The number of decimals comes from the settings and is held to 0 to 10, so a setting of 12
    // gives 10; without a store it is 4.
    SetCell(row, DeskOrdCol::ColAvgExePrc,
            FormatPriceDecimals(r.m_AvgExecPrice == 0 ? 0.0 : r.m_AvgExecPrice + 1e-15,
                                std::clamp(store ? store->m_AvgPricePrec : 4, 0, 10), false, false));
    SetCell(row, DeskOrdCol::ColStatus, TradeListTexts::OrderStatusText(r));
    SetCell(row, DeskOrdCol::ColTif, ShownTif(GetTifText(char16_t(r.m_Tif), quint32(r.m_OrderFlags))));
    SetCell(row, DeskOrdCol::ColPref, r.m_ExecBroker);
    SetCell(row, DeskOrdCol::ColLocateBrkr, r.m_LocateBroker);
    SetCell(row, DeskOrdCol::ColUser, r.m_User);
    SetCell(row, DeskOrdCol::ColStagedQty, QString::number(StagedQtyOf(r.m_RecordId)));
    SetCell(row, DeskOrdCol::ColWorkingQty,
            QString::number(GlobalCache().SumChildLeavesQty(r.m_RecordId, r.m_Instrument, 0)));
    SetCell(row, DeskOrdCol::ColDate, FormatDateForDisplay(r.m_OrderTime));
    // The time starts at position 8 of the order time, after the eight digits of the date.
    SetCell(row, DeskOrdCol::ColTime, FormatTimeWithColons(r.m_OrderTime.mid(8)));
    SetCell(row, DeskOrdCol::ColRecId, QString::number(r.m_RecordId));
    SetCell(row, DeskOrdCol::ColInst, CDisplayNames::InstrumentName(r.m_Instrument));
    const bool done = r.m_LvsQty <= 0;
    for (int col = 0; col < m_grid.GetColumnCount(); ++col)
        m_grid.SetItemFgColour(row, col, done ? DeskList::DoneColour : DeskList::TextColour);
    // A finished order keeps the one colour in all columns, so the side is coloured only while
    // shares or contracts are left.
    if (const int col = GetColumnIndex(DeskOrdCol::ColSide); col >= 0 && !done)
        m_grid.SetItemFgColour(row, col, DeskList::SideColour(r.m_Side));
    FillQuoteColumns(row, r);
}

void CDeskOrderView::FillQuoteColumns(int row, const COrderUpdateItem& record)
{
    const CQuoteInfo* q = DeskQuoteOf(record);
    // Without a cached quote the cells keep their present text.
    if (!q) return;
    const CNumberFormat& numbers = NumberFormat();
    if (q->m_LastPrice > 0) {
        const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
        // The tick sign is shown unless a settings store is there and switches it off.
        const bool showTick = !store || store->m_ShowLastTick;
        const QString tick = !showTick            ? QString()
                             : q->m_LastTick == 'D' ? QStringLiteral("- ")
                             : q->m_LastTick == 'U' ? QStringLiteral("+ ")
                                                    : QString();
        SetCell(row, DeskOrdCol::ColLast, tick + numbers.FormatPriceDefault(q->m_LastPrice));
        SetCell(row, DeskOrdCol::ColVol,
                FormatCountInThousands(std::max(0, q->m_CumVolume), numbers.m_numberSettings.volThousands,
                                       int(numbers.m_numberSettings.volThreshold)));
        SetCell(row, DeskOrdCol::ColVwap, q->m_vwap > 0 ? numbers.FormatPriceDefault(q->m_vwap) : QString());
        SetCell(row, DeskOrdCol::ColChg, numbers.FormatPriceDefault(q->m_change));
        // Only open orders get the up and down colours; a finished row keeps the colour FillRow
        // gave it.
        if (const int col = GetColumnIndex(DeskOrdCol::ColChg); col >= 0 && record.m_LvsQty > 0)
            m_grid.SetItemFgColour(row, col,
                                   q->m_change > 0   ? COLORREF(DeskList::UpColour)
                                   : q->m_change < 0 ? DeskList::SellColour
                                                     : DeskList::TextColour);
    } else {
        // Without a last price these four are emptied, so that no older value stays on the screen.
        for (int type : {DeskOrdCol::ColLast, DeskOrdCol::ColVol, DeskOrdCol::ColVwap, DeskOrdCol::ColChg})
            SetCell(row, type, QString());
    }
    // Bid and ask appear together or not at all: a bid of 10.01 with an ask of 0 leaves both cells
    // empty.
    const bool quoted = q->m_BidPrice > 0 && q->m_AskPrice > 0;
    SetCell(row, DeskOrdCol::ColBid, quoted ? numbers.FormatPriceDefault(q->m_BidPrice) : QString());
    SetCell(row, DeskOrdCol::ColAsk, quoted ? numbers.FormatPriceDefault(q->m_AskPrice) : QString());
}

// Stripes count the visible rows only. If row 2 of three is hidden, row 1 gets the even colour and
// row 3 the odd one, so neighbours on the screen still differ.
void CDeskOrderView::ReshadeRows()
{
    int shown = 0;
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        if (m_grid.GetRowHeight(row) <= 0) continue;
        const COrderUpdateItem* r = RecordOfRow(row);
        const bool worked = r && (r->m_OrderFlags & CDeskStaging::FlagWorked);
        // A worked order has its own background in place of the stripe, but it still counts as a
        // row for the stripes after it.
        DeskList::ShadeRow(m_grid, row, worked ? DeskList::MarkedBack : shown % 2 ? DeskList::OddBack : DeskList::EvenBack);
        ++shown;
    }
    m_grid.Repaint();
}

// Sums the staged orders once and updates that column in every row. Visibility is checked again
// because the filter can test the staged quantity. The heights are set here rather than through
// ApplyVisibility, which would shade the whole grid once per row.
void CDeskOrderView::RefreshStagedQty()
{
    m_stagedSums = StagedSums();
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (const COrderUpdateItem* r = RecordOfRow(row)) {
            SetCell(row, DeskOrdCol::ColStagedQty, QString::number(StagedQtyOf(r->m_RecordId)));
            const bool shown = IsShown(*r);
            if (shown != (m_grid.GetRowHeight(row) > 0))
                m_grid.SetRowHeight(row, shown ? m_grid.GetDefaultRowHeight() : 0);
        }
    m_stagedSums.clear();
    ReshadeRows();
}

// An id without a row is ignored. Visibility is checked again because the filter can test the
// working quantity.
void CDeskOrderView::RefreshWorkingQty(qint32 parentRecordId)
{
    const int row = FindRow(parentRecordId);
    if (const COrderUpdateItem* r = RecordOfRow(row)) {
        SetCell(row, DeskOrdCol::ColWorkingQty,
                QString::number(GlobalCache().SumChildLeavesQty(r->m_RecordId, r->m_Instrument, 0)));
        ApplyVisibility(row, *r);
    }
}

void CDeskOrderView::Resort(int type)
{
    // Remembered even when the column is not shown, in which case the rows keep their order and
    // are only shaded anew.
    m_sortType = type;
    const int col = GetColumnIndex(type);
    if (col >= 0) {
        const DeskSortAs as = DeskOrderSortAs(type);
        const bool ascending = m_sortAscending;
        m_grid.SortRows([&](int a, int b) {
            const QString x = m_grid.GetItemText(a, col), y = m_grid.GetItemText(b, col);
            const COrderUpdateItem* ra = RecordOfRow(a);
            const COrderUpdateItem* rb = RecordOfRow(b);
            int c = 0;
            switch (as) {
            case DeskSortAs::Integer: case DeskSortAs::Decimal: {
                const double p = DeskNumber(x), q = DeskNumber(y);
                c = p < q ? -1 : p > q ? 1 : 0;
                break;
            }
            // Uses the record's order time instead of the cell, whose display format need not sort
            // by time.
            case DeskSortAs::Date: case DeskSortAs::Time: {
                // By the order time itself, ties by record id.
                const QString p = ra ? ra->m_OrderTime : QString(), q = rb ? rb->m_OrderTime : QString();
                const QString pk = as == DeskSortAs::Date ? p.left(8) : p.mid(8);
                const QString qk = as == DeskSortAs::Date ? q.left(8) : q.mid(8);
                c = pk < qk ? -1 : pk > qk ? 1 : 0;
                // Gives orders of the same day, or of the same second, a fixed sequence. The
                // record id follows the sort direction like the main key.
                if (c == 0 && ra && rb) c = ra->m_RecordId < rb->m_RecordId ? -1 : ra->m_RecordId > rb->m_RecordId ? 1 : 0;
                break;
            }
            case DeskSortAs::Text: c = x < y ? -1 : x > y ? 1 : 0; break;
            }
            // Strict in both directions: equal rows are never "before" each other, as a sort
            // comparison requires. Negating the ascending result for descending would break that.
            return ascending ? c < 0 : c > 0;
        });
    }
    ReshadeRows();
}

// ------------------------------------------------------------------------------- quotes

void CDeskOrderView::MarkQuoteRows(const QString& symbol)
{
    // Only collects the symbol. However often it changes within a second, OnTick1s redraws its
    // rows once.
    if (!symbol.isEmpty()) m_markedSymbols.insert(symbol);
}

void CDeskOrderView::OnTick1s()
{
    if (m_markedSymbols.isEmpty()) return;
    // A mark may be the plain symbol or the one qualified with its instrument, so both forms are
    // tried for each row.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (const COrderUpdateItem* r = RecordOfRow(row);
            r && (m_markedSymbols.contains(r->m_Sym) ||
                  m_markedSymbols.contains(CBaseCache::QualifySymbol(r->m_Sym, r->m_Instrument))))
            FillQuoteColumns(row, *r);
    // Cleared after the walk, so the next tick handles only symbols marked from now on.
    m_markedSymbols.clear();
    m_grid.Repaint();
}

void CDeskOrderView::RequestAllQuotes()
{
    // Goes over all rows, hidden ones included, as InitRow does for a single new one.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (const COrderUpdateItem* r = RecordOfRow(row))
            m_frame.RequestQuote(CBaseCache::QualifySymbol(r->m_Sym, r->m_Instrument), true);
}

// ----------------------------------------------------------------------------- commands

void CDeskOrderView::RouteSplit()
{
    // The focused order is needed to open the dialog and to propose the batch id; the split itself
    // applies to all selected rows.
    COrderUpdateItem* focused = FocusedRecord();
    if (!focused) return;
    CDeskStageView* stage = m_frame.StageView();
    if (!stage) return;
    CDeskSplitDlg dlg(&m_frame);
    // The dialog starts with the values of the last confirmed split. They are stored back only
    // after OK, so cancelling changes nothing.
    dlg.m_values.splits = m_splits;
    dlg.m_values.pct = m_qtyPct;
    dlg.m_values.usePct = m_usePct;
    dlg.m_values.roundUp = m_roundUp;
    dlg.m_values.batchId = stage->Staging().ProposeBatchId(*focused);
    // A batch id counts as used if a staged row has it or the cache knows it.
    dlg.m_batchIdInUse = [stage](const QString& batchId) {
        return stage->Rows().BatchIdExists(batchId) || GlobalCache().IsBatchIdInUse(batchId);
    };
    if (DoModalDialog(dlg) != IDOK) return;
    const CDeskSplitDlg::Values& v = dlg.m_values;
    m_splits = v.splits;
    m_qtyPct = v.pct;
    m_usePct = v.usePct;
    m_roundUp = v.roundUp;
    // Exactly one of the two methods is passed on, and the other is 0. With the percentage chosen
    // and 25 entered, splits is 0 and pct is 25.
    const int splits = v.usePct ? 0 : v.splits;
    const double pct = v.usePct ? v.pct : 0;
    // The records are collected before the first split, so that changes to the grid on the way
    // cannot shift the row numbers.
    std::vector<COrderUpdateItem*> parents;
    for (int row : DeskList::SelectedRows(m_grid))
        if (COrderUpdateItem* r = RecordOfRow(row)) parents.push_back(r);
    for (COrderUpdateItem* parent : parents) {
        // All selected parents share the one batch id from the dialog.
        stage->Staging().SplitParentOrder(*parent, splits, pct, v.roundUp, v.batchId);
        stage->Staging().MarkWorked(*parent);
    }
    stage->RefreshNow();
    // Comes after the splitting, so that the new staged orders are in the sums. It also shades the
    // rows, which shows the parents now marked as worked.
    RefreshStagedQty();
}

void CDeskOrderView::QuickFill()
{
    COrderUpdateItem* r = FocusedRecord();
    CDeskStageView* stage = m_frame.StageView();
    // Needs a visible focused order with at least 1 left to fill.
    if (!r || r->m_LvsQty < 1 || !stage) return;
    CDeskQuickFillDlg dlg(*r, &m_frame);
    dlg.m_serverTime = stage->Staging().ServerTime();
    if (const CSettingsStore* s = OrderEntryWindowOps().GetSettingsStore()) {
        // A missing or negative quantity step becomes 100. Without a settings store the dialog
        // keeps its own steps.
        dlg.m_qtyStep = s->m_QtyInc > 0 ? s->m_QtyInc : 100;
        dlg.m_priceSteps[0] = s->m_PriceInc;
        dlg.m_priceSteps[1] = s->m_PriceIncLR;
        dlg.m_priceSteps[2] = s->m_PriceIncShift;
        dlg.m_priceSteps[3] = s->m_PriceIncLRShift;
    }
    // True keeps the destinations that lead to the desk itself in the list.
    dlg.m_dests = DeskList::DestChoices(r->m_Instrument, true);
    if (DoModalDialog(dlg) != IDOK) return;
    // The desk order is not marked as worked by a fill.
    stage->Staging().SendManualFill(*r, dlg.Fill());
}

// Opens an order entry window filled from the focused order and the staging defaults. Each default
// is either a fixed value or a "keep" marker that means to take the order's own: with account set
// to KeepAccount the order's account is used, otherwise the default one.
void CDeskOrderView::OpenOrderWindow(bool levelTwo)
{
    COrderUpdateItem* r = FocusedRecord();
    CDeskStageView* stage = m_frame.StageView();
    if (!r || r->m_LvsQty <= 0 || !stage) return;
    const CDeskStaging::Defaults& d = stage->Staging().m_defaults;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    if (r->m_Instrument == 'O') {
        // An option desk order is worked in the options order window, whichever command.
        COptionsOeOpenValues values;
        values.symbol = r->m_Sym;
        values.side = GetSideName(char16_t(r->m_Side));
        // The quantity offered is what is left, not the order's original size: an order of 1000
        // with 400 filled and 600 left gives 600.
        values.quantity = r->m_LvsQty;
        values.deskOrder = r;
        values.deskFlag = d.fwdDesk;
        values.deskAccount = d.account == CDeskStaging::KeepAccount ? r->m_Acct : d.account;
        values.deskTif = d.tif == CDeskStaging::KeepTif ? GetTifText(char16_t(r->m_Tif)) : d.tif;
        values.deskPrice = d.price == CDeskStaging::KeepPrice ? OrderRecordOps::FormatOrderPrice(*r) : d.price;
        values.deskDestination = d.dest;
        ops.OpenOptionsOeWindow(false, values);
    } else if (levelTwo) {
        CDeskWorkValues desk;
        desk.forward = d.fwdDesk;
        desk.account = d.account == CDeskStaging::KeepAccount ? r->m_Acct : d.account;
        desk.tif = d.tif == CDeskStaging::KeepTif ? GetTifText(char16_t(r->m_Tif)) : d.tif;
        desk.price = d.price == CDeskStaging::KeepPrice ? OrderRecordOps::FormatOrderPrice(*r) : d.price;
        // The marker for the global destination is passed on as an empty string; the level one
        // branch does the same, while the options window gets the default as it stands.
        desk.destination = d.dest == CDeskStaging::GlobalDest ? QString() : d.dest;
        ops.OpenLevelTwoWindow(false, r->m_Sym, QString(), r, &desk);
    } else {
        CLevelOneOpenValues values;
        values.symbol = r->m_Sym;
        values.side = GetSideName(char16_t(r->m_Side));
        values.account = d.account == CDeskStaging::KeepAccount ? r->m_Acct : d.account;
        values.tif = d.tif == CDeskStaging::KeepTif ? GetTifText(char16_t(r->m_Tif)) : d.tif;
        values.price = d.price == CDeskStaging::KeepPrice ? OrderRecordOps::FormatOrderPrice(*r) : d.price;
        values.destination = d.dest == CDeskStaging::GlobalDest ? QString() : d.dest;
        values.quantity = r->m_LvsQty;
        values.usePresetQty = true;
        values.deskOrderItem = r;
        values.deskFlag = d.fwdDesk;
        ops.OpenLevelOneWindow(values);
    }
    // Reached from all three branches, so opening any of the windows marks the order as worked.
    stage->Staging().MarkWorked(*r);
}

void CDeskOrderView::ShowHistory()
{
    // Needs only a visible focused order, so the history of a finished one can be opened too.
    if (const COrderUpdateItem* r = FocusedRecord())
        OrderEntryWindowOps().OpenOrderHistoryWindow(r->m_RecordId, 0, r->m_Instrument);
}

void CDeskOrderView::SetLinkSymbol()
{
    const COrderUpdateItem* r = FocusedRecord();
    CWindowManager* manager = CWindowManager::Get();
    // Does nothing for a frame outside a link group, as there is no group to send the symbol to.
    if (!r || r->m_Sym.isEmpty() || !manager || m_frame.GetLinkGroup() <= 0) return;
    // An option's symbol goes out with ".O" appended, so "ABC" becomes "ABC.O"; other instruments
    // send it unchanged.
    const QString symbol = r->m_Instrument == 'O' ? r->m_Sym + QStringLiteral(".O") : r->m_Sym;
    manager->BroadcastLinkedSymbol(symbol, r->m_Underlying, m_frame.GetLinkGroup(), nullptr, &m_frame);
}

void CDeskOrderView::AddReplaceFilter(int row, int col)
{
    if (row < 1) return;
    const COrderUpdateItem* r = RecordOfRow(row);
    const int type = GetColumnType(col);
    const QString text = m_grid.GetItemText(row, col);
    // TIF and price cells show words in the user's language, but the filter compares codes, so
    // these two are converted back first. Other cells are used as shown.
    const QString code = type == DeskOrdCol::ColTif     ? TifCodeOfShown(text)
                         : type == DeskOrdCol::ColPrice ? PriceCodeOfShown(text)
                                                        : text;
    DeskList::AddFilterFromCell(m_filter, type, code, r ? r->m_OrderTime : QString());
    // The new condition takes effect through the refill, which also renews the headings.
    RefillList();
}

QStringList CDeskOrderView::ValumoArgs(const COrderUpdateItem& r, const QString& commName, double rate, double minimum)
{
    // Writing the test as a negated "greater than" also rejects a price that is not a number. The
    // empty list tells the caller that the order does not qualify.
    if (r.m_Qty != 1 || !(r.m_LmtPrice > 0)) return {};
    return {QStringLiteral("/Side:") + QChar(char16_t(quint8(r.m_Side))),
            QStringLiteral("/Symbol:") + r.m_Sym,
            QStringLiteral("/Amount:") + QString::number(r.m_LmtPrice, 'f', 4),
            QStringLiteral("/Acct:") + r.m_Acct,
            QStringLiteral("/RecID:") + QString::number(r.m_RecordId),
            QStringLiteral("/CommName:") + commName,
            QStringLiteral("/Rate:") + QString::number(rate, 'f', 6),
            QStringLiteral("/MinAmt:") + QString::number(minimum, 'f', 6)};
}

void CDeskOrderView::StartValumo()
{
    const COrderUpdateItem* r = FocusedRecord();
    // The same condition as in ValumoArgs and CanRun; the three have to change together.
    if (!r || r->m_Qty != 1 || !(r->m_LmtPrice > 0)) return;
    QString name = r->m_CommName;
    double rate = 0, minimum = 0;
    CBaseCache& cache = GlobalCache();
    // The commission name is taken from the order first and then from its account, where options
    // have their own set of fields.
    if (name.isEmpty())
        if (const CAcctItem* acct = cache.FindAccount(r->m_Acct)) {
            const bool option = r->m_Instrument == 'O';
            name = option ? acct->m_OptionsCommName : acct->m_CommName;
            if (name.isEmpty()) {
                minimum = option ? acct->m_OptionsMin : acct->m_Min;
                // Reached only when neither names a schedule; the account's own minimum then
                // applies. The rate is taken only for unit 'C' and otherwise stays 0.
                if ((option ? acct->m_OptionsUnit : acct->m_Unit) == 'C') rate = option ? acct->m_OptionsRate : acct->m_Rate;
            }
        }
    // With a name, the minimum and rate come from the schedule. If the cache does not know it,
    // both stay 0 and the name is still passed on.
    if (!name.isEmpty())
        if (const CCommItem* schedule = cache.FindCommission(name)) {
            minimum = schedule->m_Min;
            if (schedule->m_Unit == 'C') rate = schedule->m_Rate;
        }
    // Each switch is its own argument and the program is started from the install folder only,
    // so that no value of the order can add a switch or choose another program.
    LaunchInstalledProgram(ValumoProgram, ValumoArgs(*r, name, rate, minimum));
}

// Empty means that there is nothing to drag: no visible focused order, nothing left on it, or no
// staging list. The staging defaults replace the order's own values as in OpenOrderWindow.
QString CDeskOrderView::BuildDragText() const
{
    const COrderUpdateItem* r = FocusedRecord();
    const CDeskStageView* stage = m_frame.StageView();
    if (!r || r->m_LvsQty <= 0 || !stage) return {};
    const CDeskStaging::Defaults& d = stage->StagingDefaults();
    COrderDragText drag;
    drag.side = GetSideText(char16_t(r->m_Side));
    drag.symbol = r->m_Sym;
    drag.price = d.price == CDeskStaging::KeepPrice ? OrderRecordOps::FormatOrderPrice(*r) : d.price;
    drag.quantity = r->m_Qty;
    drag.account = d.account == CDeskStaging::KeepAccount ? r->m_Acct : d.account;
    drag.recordId = r->m_RecordId;
    drag.flag = d.fwdDesk ? 1 : 0;
    drag.tif = d.tif == CDeskStaging::KeepTif ? GetTifText(char16_t(r->m_Tif)) : d.tif;
    drag.destination = d.dest;
    return drag.Build();
}

QMimeData* CDeskOrderView::MakeDragData() const
{
    const QString text = BuildDragText();
    // Null tells the mouse handler not to start a drag. Otherwise the caller owns the object until
    // it hands it to QDrag.
    if (text.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// Serves the double click and the Enter key. Every action, even the change to the focus window,
// needs a visible focused order; 0 and unknown numbers do nothing.
void CDeskOrderView::RunDoubleClickAction(int action)
{
    const COrderUpdateItem* r = FocusedRecord();
    if (!r) return;
    switch (action) {
    case 1: RouteSplit(); break;
    case 2: QuickFill(); break;
    case 3: SetLinkSymbol(); break;
    case 4: m_frame.SwitchToFocusWindow(); break;
    case 5: OpenOrderWindow(false); break;
    case 6: OpenOrderWindow(true); break;
    case 7: OrderEntryWindowOps().LaunchChartProgram(false, r->m_Sym); break;
    case 8: OrderEntryWindowOps().OpenChartWindow(false, r->m_Sym); break;
    default: break;
    }
}

bool CDeskOrderView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IdcDeskOrderView && HIWORD(wParam) == CBN_SELCHANGE) {
        // Index 1 is the "all orders" entry, by the order in which OnInitialUpdate adds the two.
        m_viewAll = m_viewBox.GetCurSel() == 1;
        RefillList();
        return true;
    }
    return CPaneForm::OnCommand(wParam, lParam);
}

bool CDeskOrderView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (nm && nm->hdr.idFrom == IdcDeskOrderGrid && nm->hdr.code == GVN_COLUMNMOVED) {
        // After a heading was dragged, the table from type to grid column is out of date. Setting
        // up the columns in their new order renews it and fills the rows again.
        SetupColumns(DeskList::HeadingColumns(m_grid, ColumnCount));
        return true;
    }
    return CPaneForm::OnNotify(wParam, lParam, pResult);
}

// True means the event is used up here; false leaves it to the grid's normal handling.
bool CDeskOrderView::OnGridEvent(QObject* target, QEvent* e)
{
    const bool viewport = target == m_grid.GetViewport();
    // Asked before everything else, so that dragging a heading or opening its menu is not taken
    // for a click on a cell.
    if (viewport && m_headingDrag.OnEvent(m_grid, m_frame.GetMainWindow(), e, [this](QPoint at, int col) {
            m_frame.ShowHeadingMenu(at, m_filterCmds, GetColumnType(col));
        }))
        return true;
    switch (e->type()) {
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (!viewport || me->button() != Qt::LeftButton) return false;
        const CCellID id = m_grid.GetCellFromPt(me->position().toPoint());
        if (id.row < 1) return false;
        // The action works on the focused row, so the focus has to move to the clicked cell first.
        m_grid.SetFocusCell(id.row, id.col);
        RunDoubleClickAction(m_frame.m_doubleClickAction);
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        // A negative x means that no left press on an order row is pending, so a move that began
        // on a heading starts no drag.
        if (!viewport || !(me->buttons() & Qt::LeftButton) || m_dragFrom.x() < 0) return false;
        // Small movements still count as a click. With a start distance of 10, moving 4 across and
        // 3 down adds up to 7 and is not yet a drag.
        if ((me->position().toPoint() - m_dragFrom).manhattanLength() < QApplication::startDragDistance()) return false;
        // Reset before exec, which handles events until the drop; a further move during that time
        // must not start a second drag.
        m_dragFrom = {-1, -1};
        // The order row goes to another order window as its drag text, copied.
        if (QMimeData* data = MakeDragData()) {
            auto* drag = new QDrag(m_grid.GetViewport());
            // The drag object takes ownership of the data here.
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: m_dragFrom = {-1, -1}; return false;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (viewport && me->button() == Qt::LeftButton) {
            const CCellID id = m_grid.GetCellFromPt(me->position().toPoint());
            if (id.row > 0) {
                m_grid.SetFocusCell(id.row, id.col);
                m_dragFrom = me->position().toPoint();
            }
            if (id.IsValid() && id.row == 0) {
                // A click on a heading sorts by its column; a second click reverses it.
                const int type = GetColumnType(id.col);
                // A second click on the same heading reverses the direction, and another column
                // starts ascending. This must come before Resort, which overwrites m_sortType.
                m_sortAscending = type == m_sortType ? !m_sortAscending : true;
                Resort(type);
                return true;
            }
        }
        if (viewport && me->button() == Qt::RightButton) {
            m_clicked = m_grid.GetCellFromPt(me->position().toPoint());
            // A right click on the heading row is left alone here; the heading's menu comes
            // through the callback above.
            if (m_clicked.row < 1) return false;
            // The popup greys its entries by the focused order, so the focus must be on the
            // clicked row before it opens.
            m_grid.SetFocusCell(m_clicked.row, m_clicked.col);
            ShowPopup(me->globalPosition().toPoint(), false);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Keys are handled when they arrive at the grid itself and ignored for its viewport.
        if (viewport) return false;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            RunDoubleClickAction(m_frame.m_doubleClickAction);
            return true;
        }
        if (CGridCtrl::IsMenuKey(*ke)) {
            const CCellID focus = m_grid.GetFocusCell();
            m_clicked = focus;
            // Without a mouse position the popup opens at the middle of the focused cell.
            const QRect cell = m_grid.GetCellRect(focus.row, focus.col);
            ShowPopup(m_grid.GetViewport()->mapToGlobal(cell.center()), false);
            return true;
        }
        // Selects from row 1, leaving out the headings, and needs at least one order row.
        if (ke->key() == Qt::Key_A && (ke->modifiers() & Qt::ControlModifier) && m_grid.GetRowCount() > 1) {
            m_grid.SetSelectedRange(1, 0, m_grid.GetRowCount() - 1, m_grid.GetColumnCount() - 1);
            return true;
        }
        return false;
    }
    default: return false;
    }
}

// Repeats the conditions the commands check for themselves, so that a greyed entry and a command
// that does nothing agree. Change both sides together.
bool CDeskOrderView::CanRun(UINT id) const
{
    const COrderUpdateItem* r = FocusedRecord();
    switch (id) {
    case IdcDeskRouteSplit: case IdcDeskQuickFill: case IdcDeskLevelOne: case IdcDeskLevelTwo: return r && r->m_LvsQty > 0;
    case IdcDeskValumo: return r && r->m_Qty == 1 && r->m_LmtPrice > 0;
    case IdcDeskHistory: return r != nullptr;
    case IdcDeskSetLinkSymbol: return r && !r->m_Sym.isEmpty() && m_frame.GetLinkGroup() > 0;
    case IdcDeskAddFilter: {
        const CCellID focus = m_grid.GetFocusCell();
        return focus.row > 0 && GetColumnType(focus.col) >= 0;
    }
    default: return true;
    }
}

void CDeskOrderView::ShowPopup(QPoint global, bool onHeading)
{
    CMenu popup;
    if (!popup.CreatePopupMenu()) return;
    const auto item = [&](UINT id, UINT text) {
        // An entry that cannot run is greyed rather than left out, so the popup keeps the same
        // layout for every order.
        popup.AppendMenu(CanRun(id) ? MF_STRING : MF_STRING | MF_GRAYED, id, LoadResString(text));
    };
    if (onHeading) {
        m_frame.BuildWindowPopup(popup);
    } else {
        item(IdcDeskRouteSplit, IdsDeskMnuRouteSplit);
        item(IdcDeskQuickFill, IdsDeskMnuQuickFill);
        item(IdcDeskLevelOne, IdsDeskMnuLevelOne);
        item(IdcDeskLevelTwo, IdsDeskMnuLevelTwo);
        popup.AppendMenu(MF_SEPARATOR);
        item(IdcDeskValumo, IdsDeskMnuValumo);
        popup.AppendMenu(MF_SEPARATOR);
        item(IdcDeskHistory, IdsDeskMnuHistory);
        popup.AppendMenu(MF_SEPARATOR);
        item(IdcDeskAddFilter, IdsDeskMnuAddFilter);
        item(IdcDeskSetLinkSymbol, IdsDeskMnuSetLinkSymbol);
    }
    // The frame is the popup's owner, so the chosen command is delivered to it and not to this
    // view.
    popup.TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), &m_frame);
}
