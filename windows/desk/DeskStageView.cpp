/*
 * Shows staged desk orders and the child orders in one grid and turns clicks, edits and commands
 * into cache changes, sends and cancels. m_rows is the model: cache changes update it at once and
 * post one rebuild, while commands end in RefreshNow, which looks the orders up again, refills the
 * grid and then the totals. Grid row n shows model row n - 1, because row 0 is the heading, and
 * hidden rows stay in the grid with height zero so that this numbering holds. Commands that change
 * or send orders end an open cell edit first, either keeping or dropping its text.
 */
#include "windows/desk/DeskStageView.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <algorithm>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <map>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCellDateTime.h"
#include "controls/StageDrag.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/WallClock.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskOrderView.h"
#include "windows/desk/DeskSendIds.h"

using namespace DeskIds;

namespace {

using DeskStgCol = CDeskStageFilter::Columns;

// Indexed by column type, not by grid position, and so is deskStageRight below. The order of both
// has to follow CDeskStageFilter::Columns, or a column would get another one's heading or
// alignment.
const UINT deskStageHeadings[CDeskStageView::ColumnCount] = {
    IdsDeskStgS,          IdsDeskStgSide,      IdsDeskStgQty,        IdsDeskStgSym,         IdsDeskStgPrice,
    IdsDeskStgAcct,       IdsDeskStgDest,      IdsDeskStgPriceType,  IdsDeskStgStpLmtPrice, IdsDeskStgTif,
    IdsDeskStgPref,       IdsDeskStgFwdDesk,   IdsDeskStgBatchId,    IdsDeskStgStatus,      IdsDeskStgLvsQty,
    IdsDeskStgExeQty,     IdsDeskStgAvgExePrc, IdsDeskStgLocateBrkr, IdsDeskStgDisplay,     IdsDeskStgLocateQty,
    IdsDeskStgLocateTime, IdsDeskStgInst};

const bool deskStageRight[CDeskStageView::ColumnCount] = {false, false, true,  false, false, false, false, false,
                                                          true,  false, false, false, false, false, true,  true,
                                                          true,  false, false, true,  false, false};

} // namespace

const int CDeskStageView::DefaultWidths[ColumnCount] = {0,  40, 60, 60, 70, 70, 75, 60, 85, 70, 60,
                                                        85, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0};

CDeskStageView::CDeskStageView(CDeskFrame& frame)
    : CListPane(IddDeskStageForm, IdcDeskStageGrid, deskStageHeadings, deskStageRight), m_filterCmds(m_filter, frame),
      m_frame(frame), m_staging(&frame)
{
    // A filter change only judges the rows already held again; the cache is not walked as it is in
    // RefillList.
    m_filterCmds.m_refill = [this] {
        m_rows.ApplyVisibility();
        RefreshNow();
    };
    m_filterCmds.m_heading = &CDeskStageView::Heading;
    m_filterCmds.m_symbolType = DeskStgCol::ColSym;
    // The filter dialog's value lists (accounts 1, destinations 3, TIFs 4, sides 6, statuses 7, price
    // types 11, instruments 12).
    m_filterCmds.m_valueList = [](int type) {
        switch (type) {
        case DeskStgCol::ColSide: return 6;
        case DeskStgCol::ColAcct: return 1;
        case DeskStgCol::ColDest: return 3;
        case DeskStgCol::ColPriceType: return 11;
        case DeskStgCol::ColTif: return 4;
        case DeskStgCol::ColStatus: return 7;
        case DeskStgCol::ColInst: return 12;
        default: return 0;
        }
    };
    m_showStaged.SubclassDlgItem(IdcDeskShowStaged, this);
    m_showOpen.SubclassDlgItem(IdcDeskShowOpen, this);
    m_showClosed.SubclassDlgItem(IdcDeskShowClosed, this);
    m_grid.SubclassDlgItem(IdcDeskStageGrid, this);
}

void CDeskStageView::OnInitialUpdate()
{
    // Goes first because Rebuild, reached through SetShown below, gives up on a grid that has no
    // columns.
    PrepareGrid(true);
    // The totals sit in a client edge.
    for (UINT id : {UINT(IdcDeskBuyTotal), UINT(IdcDeskSellTotal)})
        if (auto* total = dynamic_cast<CStatic*>(GetDlgItem(int(id))); total && total->GetLabel()) {
            total->GetLabel()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            total->GetLabel()->setLineWidth(2);
        }
    // These settings are reached through a static function and not through m_rows, so they are
    // shared by whatever uses CDeskStageRows for its cell texts. They are set before SetShown
    // fills the cells. An empty resource text or missing settings leave the present value alone.
    CDeskStageRows::Display& display = CDeskStageRows::CellDisplay();
    if (const QString staged = LoadResString(DeskSendIds::IdsDeskStagedStatus); !staged.isEmpty())
        display.stagedStatus = staged;
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore())
        display.avgPricePrec = store->m_AvgPricePrec;
    // Handing the rows their own flags brings the three check boxes in line with them and does the
    // first fill of the grid and the totals.
    SetShown(m_rows.m_showStaged, m_rows.m_showOpen, m_rows.m_showClosed);
    const QRect r = GetClientRect();
    PlaceGrid(m_grid, r.width(), r.height());
}

// ------------------------------------------------------------------------------ columns

QString CDeskStageView::Heading(int type)
{
    // A type out of range, such as the negative one of a grid column without a type, gets an empty
    // heading.
    return type >= 0 && type < ColumnCount ? LoadResString(deskStageHeadings[type]) : QString();
}

// --------------------------------------------------------------------------------- rows

void CDeskStageView::RefillList()
{
    // An edit in progress goes to its own row before the rows are made again.
    if (m_grid.IsCreated() && m_grid.IsEditing()) m_grid.EndEditing(true);
    // The model is built from nothing: first the cache's staged orders, then, for each instrument
    // the frame lists, the orders that carry FlagDeskChild. An instrument without an order map and
    // an entry without an order are passed over.
    m_rows.Clear();
    CBaseCache& cache = GlobalCache();
    for (CDeskStageOrder* stage : cache.DeskStageOrders())
        m_rows.AddStagedRow(stage);
    for (char instrument : CDeskFrame::OrderInstruments)
        if (const CBaseCache::COrderMap* map = cache.GetOrderMap(instrument))
            for (const auto& entry : std::as_const(*map))
                if (entry.second && (entry.second->m_OrderFlags & CDeskStageOrder::FlagDeskChild))
                    m_rows.AddChildOrderRow(entry.second);
    m_rows.ApplyVisibility();
    // The sort chosen by a heading click survives the refill. With a negative m_sortType no sort
    // is made.
    if (m_sortType >= 0) m_rows.Sort(m_sortType, m_sortAscending);
    m_frame.RegisterOrderUpdates(true);
    RequestChildQuotes();
    RefreshNow();
}

// A reset of the order list drops the child rows; the staged rows stay. During a send the grid is
// left alone, since SendSelected calls RefreshNow itself once SendRows has returned.
void CDeskStageView::OnOrderListReset()
{
    m_rows.DropChildRows();
    if (!m_rows.SendInProgress()) RefreshNow();
}

void CDeskStageView::RequestChildQuotes()
{
    // Only child orders with leaves ask for a quote, so finished ones cost no subscription here.
    // The symbol is qualified with its instrument, as in OnChildOrderUpdate, and one that several
    // orders share is listed once for each of them.
    QStringList symbols;
    for (const CDeskStageRows::Row& row : m_rows.Rows())
        if (row.child && row.child->m_LvsQty > 0 && !row.child->m_Sym.isEmpty())
            symbols << CBaseCache::QualifySymbol(row.child->m_Sym, row.child->m_Instrument);
    m_frame.RequestDeskQuotes(symbols, true);
}

void CDeskStageView::OnDeskItemChange(CDeskStageOrder* stage, char action)
{
    // 'A' adds, 'C' changes and 'D' deletes a staged order. The model follows at once, while only
    // the drawing waits for the posted rebuild. Another code changes nothing and posts nothing.
    switch (action) {
    case 'A': m_rows.AddStagedRow(stage); break;
    case 'C': m_rows.OnStagedOrderChanged(stage); break;
    case 'D': m_rows.OnStagedOrderDeleted(stage); break;
    default: return;
    }
    ScheduleRebuild();
}

void CDeskStageView::OnChildOrderUpdate(COrderUpdateItem* record, char action)
{
    if (!record) return;
    // Read before the model is updated: afterwards a new order could already have its row and
    // would pass for a known one, and its quote would not be requested.
    const bool known = m_rows.FindChildRow(record) >= 0;
    m_rows.OnChildOrderUpdate(record, action);
    // A child order new to the list has its quote subscribed.
    if (!known && action != 'D')
        m_frame.RequestQuote(CBaseCache::QualifySymbol(record->m_Sym, record->m_Instrument), true);
    ScheduleRebuild();
}

// Folds a burst of updates into one rebuild: if fifty changes arrive before the posted call runs,
// the first posts it and the other forty-nine return at the flag. Without a widget nothing is
// posted and the flag stays clear.
void CDeskStageView::ScheduleRebuild()
{
    if (m_rebuildPending || !GetWidget()) return;
    m_rebuildPending = true;
    PostToSelf([this] {
        // RefreshNow clears the flag, so a command that refreshed in the meantime turns this call
        // into a no-op.
        if (m_rebuildPending) RefreshNow();
    });
}

void CDeskStageView::RefreshNow()
{
    // Cleared before the work starts, so a change reported during the rebuild can post another
    // one.
    m_rebuildPending = false;
    // The orders are looked up again by id before Rebuild reads them, so that a row is not drawn
    // from a record the cache no longer holds.
    m_rows.ResolveRecords([](qint32 id) { return GlobalCache().FindOrder(id); },
                          [](int id) { return GlobalCache().FindDeskStageOrder(id); });
    Rebuild();
    UpdateTotals();
    // The order view shows staged quantities, so it follows each refresh of this list, if the
    // frame has such a view.
    if (CDeskOrderView* orders = m_frame.OrderView()) orders->RefreshStagedQty();
}

// Maps a grid row to its model row. With three rows, grid row 3 gives the third one, while 0 (the
// heading), -1 and 4 give null, so a focus row can be passed unchecked. The pointer leads into
// m_rows' own container and should not be kept across a change of the rows.
const CDeskStageRows::Row* CDeskStageView::RowAt(int gridRow) const
{
    const auto& rows = m_rows.Rows();
    return gridRow >= 1 && size_t(gridRow) <= rows.size() ? &rows[size_t(gridRow - 1)] : nullptr;
}

void CDeskStageView::Rebuild()
{
    if (!m_grid.IsCreated() || m_grid.GetColumnCount() == 0) return;
    const CCellID focus = m_grid.GetFocusCell();
    const auto& rows = m_rows.Rows();
    m_grid.SetRowCount(1 + int(rows.size()));
    const int height = m_grid.GetDefaultRowHeight();
    for (int type = 0; type < ColumnCount; ++type)
        if (const int col = GetColumnIndex(type); col >= 0) m_filterCmds.PutHeading(m_grid, col, type);
    // The choice lists are made once for each rebuild and reused by all rows. m_destChoices is
    // only emptied here; SetEditors fills it when an instrument first turns up.
    m_accountChoices = DeskList::AccountChoices();
    m_destChoices.clear();
    m_choices.prices.clear();
    // Prices and TIFs are offered in the words the cells show, not as codes, so that list and cell
    // read alike.
    for (const QString& price : DeskList::PriceChoices(true))
        m_choices.prices << ShownPriceWords(price);
    m_choices.tifs.clear();
    for (const QString& tif : DeskList::TifChoices(true))
        m_choices.tifs << ShownTif(tif);
    m_choices.priceTypes = DeskList::PriceTypeChoices();
    m_choices.locateBrokers.clear();
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        if (!store->m_DefLocateBroker.isEmpty()) m_choices.locateBrokers << store->m_DefLocateBroker;
        m_choices.priceStep = store->m_PriceInc;
        m_choices.priceShiftStep = store->m_PriceIncShift;
        m_choices.priceSideStep = store->m_PriceIncLR;
        m_choices.priceShiftSideStep = store->m_PriceIncLRShift;
    }
    // Counts visible rows only, which keeps the stripes regular across hidden ones. If the first
    // and third rows are visible and the second is hidden, the visible ones get index 0 and 1, so
    // an even and an odd background.
    int shown = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int gridRow = int(i) + 1;
        // Each height set lays the grid out again: only the rows whose state changes.
        if (rows[i].visible != (m_grid.GetRowHeight(gridRow) > 0))
            m_grid.SetRowHeight(gridRow, rows[i].visible ? height : 0);
        FillRow(gridRow, rows[i], shown);
        if (rows[i].visible) ++shown;
    }
    // The focus returns to the same grid position, whichever order stands there now, unless that
    // row is gone or hidden.
    if (focus.IsValid() && focus.row < m_grid.GetRowCount() && m_grid.GetRowHeight(focus.row) > 0)
        m_grid.SetFocusCell(focus.row, focus.col);
    m_grid.Repaint();
}

// Works in two passes. The loop gives each cell its text, its colours and a read-only state; after
// it come the side and status colours and the editors, which override what the loop has set.
void CDeskStageView::FillRow(int gridRow, const CDeskStageRows::Row& row, int shownIndex)
{
    const COLORREF back = shownIndex % 2 ? DeskList::OddBack : DeskList::EvenBack;
    for (int col = 0; col < m_grid.GetColumnCount(); ++col) {
        const int type = GetColumnType(col);
        m_grid.SetItemText(gridRow, col, type >= 0 ? CDeskStageRows::RowCellText(row, type) : QString());
        m_grid.SetItemFgColour(gridRow, col, DeskList::TextColour);
        // A changed cell takes the marked background instead of its stripe. Staged and child rows
        // each have their own test, and a column without a type is not marked.
        const bool changed = type >= 0 && (row.staged ? CDeskStageRows::StagedCellChanged(*row.staged, type)
                                                      : CDeskStageRows::ChildCellChanged(row, type));
        m_grid.SetItemBkColour(gridRow, col, changed ? DeskList::MarkedBack : back);
        m_grid.SetItemRightAligned(gridRow, col, type >= 0 && deskStageRight[type]);
        // A cell with an open time picker keeps its cell object and its lock state, because the
        // picker belongs to that cell.
        if (PickingTime(gridRow, col)) continue;
        // A time cell stays for SetLocateTimeEditor to reuse (or to reset when the row no longer takes it).
        if (!row.staged || !m_grid.GetCellAs<CGridCellDateTime>(gridRow, col))
            m_grid.SetCellKind(gridRow, col, GridCellKind::Text);
        // Locking comes first and the editors open single cells afterwards. A cell that was
        // editable at the last rebuild therefore doesn't stay open once its order stops taking
        // changes.
        m_grid.SetItemReadOnly(gridRow, col, true);
    }
    // The side is read through the base class that staged and child orders share.
    const COrderFields* order = row.staged ? static_cast<const COrderFields*>(row.staged) : row.child;
    if (const int col = GetColumnIndex(DeskStgCol::ColSide); col >= 0 && order)
        m_grid.SetItemFgColour(gridRow, col, DeskList::SideColour(order->m_Side));
    if (const int col = GetColumnIndex(DeskStgCol::ColStatus); col >= 0 && row.child)
        m_grid.SetItemFgColour(gridRow, col, COLORREF(CDeskStageRows::ChildStatusColour(*row.child)));
    if (const int col = GetColumnIndex(DeskStgCol::ColStatus); col >= 0 && row.staged) {
        // Set after the loop, so on a staged row's status it covers both the stripe and the mark
        // of a change.
        m_grid.SetItemBkColour(gridRow, col, StagedStatusBack);
        m_grid.SetItemFgColour(gridRow, col, StagedStatusFore);
    }
    if (row.staged) SetEditors(gridRow, *row.staged);
    if (row.child) SetChildEditors(gridRow, row);
}

// Opens the cells that ChildCellEditable allows for this child order. It relies on FillRow having
// locked the whole row before.
void CDeskStageView::SetChildEditors(int gridRow, const CDeskStageRows::Row& row)
{
    auto editable = [&](int type, GridCellKind kind, const QStringList& options = {},
                        UINT style = GRID_CBS_DROPDOWNLIST) {
        const int col = GetColumnIndex(type);
        if (col >= 0 && CDeskStageRows::ChildCellEditable(row, type)) SetCellEditor(gridRow, col, kind, options, style);
    };
    editable(DeskStgCol::ColQty, GridCellKind::Text);
    editable(DeskStgCol::ColPrice, GridCellKind::ComboPrice, m_choices.prices, GRID_CBS_DROPDOWN);
    SetPriceSteps(gridRow);
    // Whether a type can be chosen is judged by the price text the cell shows, not by the order's
    // price field.
    if (!m_choices.priceTypes.isEmpty() && CDeskStageRows::ChildCellEditable(row, DeskStgCol::ColPriceType) &&
        CDeskStageRows::PriceTakesType(CDeskStageRows::RowCellText(row, DeskStgCol::ColPrice)))
        editable(DeskStgCol::ColPriceType, GridCellKind::Combo, m_choices.priceTypes);
    // The stop limit price opens only while the shown type stands for STP LMT. A new choice of
    // type therefore opens or closes this cell at the refresh that ends ApplyEdit.
    if (PriceCodeOfShown(CDeskStageRows::RowCellText(row, DeskStgCol::ColPriceType)) == QLatin1String("STP LMT"))
        editable(DeskStgCol::ColStpLmtPrice, GridCellKind::Double);
    editable(DeskStgCol::ColTif, GridCellKind::Combo, m_choices.tifs);
    editable(DeskStgCol::ColFwdDesk, GridCellKind::Combo,
             {CDeskStageRows::FwdDeskText(true), CDeskStageRows::FwdDeskText(false)});
    editable(DeskStgCol::ColDisplay, GridCellKind::Combo, {CDeskStageRows::OrderQtyText()}, GRID_CBS_DROPDOWN);
}

void CDeskStageView::SetCellEditor(int gridRow, int col, GridCellKind kind, const QStringList& options, UINT style)
{
    m_grid.SetCellKind(gridRow, col, kind);
    m_grid.SetItemReadOnly(gridRow, col, false);
    // With an empty list the style isn't set either, and the cell keeps what its kind brings.
    if (!options.isEmpty()) {
        m_grid.SetOptions(gridRow, col, options);
        m_grid.SetComboStyle(gridRow, col, style);
    }
}

void CDeskStageView::SetPriceSteps(int gridRow)
{
    // [OES-General] "PriceInc" and "PriceIncShift" step the price with Up and Down, "PriceIncLR" and
    // "PriceIncLRShift" with Left and Right.
    if (const int col = GetColumnIndex(DeskStgCol::ColPrice); col >= 0)
        m_grid.SetPriceSteps(gridRow, col, m_choices.priceStep, m_choices.priceShiftStep, m_choices.priceSideStep,
                             m_choices.priceShiftSideStep);
}

void CDeskStageView::SetEditors(int gridRow, const CDeskStageOrder& stage)
{
    const bool locate = StationRights().CanUseLocateFields();
    // The default style limits the user to the listed choices. GRID_CBS_DROPDOWN, passed for the
    // price, the display and the locate broker, also lets other text be typed. StagedCellEditable
    // has the last word, with the station's locate right handed in.
    auto editable = [&](int type, GridCellKind kind, const QStringList& options = {},
                        UINT style = GRID_CBS_DROPDOWNLIST) {
        const int col = GetColumnIndex(type);
        if (col >= 0 && CDeskStageRows::StagedCellEditable(stage, type, locate))
            SetCellEditor(gridRow, col, kind, options, style);
    };
    editable(DeskStgCol::ColQty, GridCellKind::Text);
    editable(DeskStgCol::ColPrice, GridCellKind::ComboPrice, m_choices.prices, GRID_CBS_DROPDOWN);
    SetPriceSteps(gridRow);
    editable(DeskStgCol::ColAcct, GridCellKind::Combo, m_accountChoices, GRID_CBS_SORTED_DROPDOWNLIST);
    // Destinations are worked out once per instrument and rebuild: the first staged row of an
    // instrument adds the entry, and later rows with that instrument find it.
    auto dests = m_destChoices.find(stage.m_Instrument);
    if (dests == m_destChoices.end())
        dests = m_destChoices.emplace(stage.m_Instrument, DeskList::DestChoices(stage.m_Instrument, false)).first;
    editable(DeskStgCol::ColDest, GridCellKind::Combo, dests->second);
    if (!m_choices.priceTypes.isEmpty()) editable(DeskStgCol::ColPriceType, GridCellKind::Combo, m_choices.priceTypes);
    editable(DeskStgCol::ColStpLmtPrice, GridCellKind::Double);
    editable(DeskStgCol::ColTif, GridCellKind::Combo, m_choices.tifs);
    editable(DeskStgCol::ColPref, GridCellKind::Upper);
    editable(DeskStgCol::ColFwdDesk, GridCellKind::Combo,
             {CDeskStageRows::FwdDeskText(true), CDeskStageRows::FwdDeskText(false)});
    editable(DeskStgCol::ColBatchId, GridCellKind::Upper);
    editable(DeskStgCol::ColDisplay, GridCellKind::Combo, {CDeskStageRows::OrderQtyText()}, GRID_CBS_DROPDOWN);
    editable(DeskStgCol::ColLocateBrkr, GridCellKind::Combo, m_choices.locateBrokers, GRID_CBS_DROPDOWN);
    editable(DeskStgCol::ColLocateQty, GridCellKind::Text);
    SetLocateTimeEditor(gridRow, stage);
}

// True only for a time cell whose picker exists while the grid is editing and the focus is on that
// very cell. FillRow and SetLocateTimeEditor ask it before they touch a time cell, so a rebuild
// can run while the trader picks a time.
bool CDeskStageView::PickingTime(int gridRow, int col) const
{
    const auto* cell = m_grid.GetCellAs<CGridCellDateTime>(gridRow, col);
    return cell && cell->GetEditWnd() && m_grid.IsEditing() && m_grid.GetFocusCell() == CCellID{gridRow, col};
}

void CDeskStageView::SetLocateTimeEditor(int gridRow, const CDeskStageOrder& stage)
{
    const int col = GetColumnIndex(DeskStgCol::ColLocateTime);
    if (col < 0 || PickingTime(gridRow, col)) return;
    if (!CDeskStageRows::StagedCellEditable(stage, DeskStgCol::ColLocateTime, StationRights().CanUseLocateFields())) {
        // An order that no longer takes a locate time loses its time cell; the lock FillRow put on
        // it stays.
        if (m_grid.GetCellAs<CGridCellDateTime>(gridRow, col)) m_grid.SetCellKind(gridRow, col, GridCellKind::Text);
        return;
    }
    // Keeps the text FillRow wrote, because a new cell type and SetTime can put the picker's own
    // time in its place. It is written back at the end, so an order without a locate time doesn't
    // seem to have one.
    const QString text = m_grid.GetItemText(gridRow, col);
    auto* cell = m_grid.GetCellAs<CGridCellDateTime>(gridRow, col);
    if (!cell) {
        m_grid.SetCellType(gridRow, col, GRID_RUNTIME_CLASS(CGridCellDateTime));
        cell = m_grid.GetCellAs<CGridCellDateTime>(gridRow, col);
        if (!cell) return;
        cell->Init(GRID_DTS_TIMEFORMAT);
    }
    // The picker starts on the current date at the order's own time: "093000" gives 09:30:00. A
    // text that isn't a valid HHmmss time leaves the current time.
    QDateTime at = WallClock::Now();
    if (const QTime time = QTime::fromString(stage.m_LocateTime, QStringLiteral("HHmmss")); time.isValid())
        at.setTime(time);
    cell->SetTime(at.toSecsSinceEpoch());
    m_grid.SetItemText(gridRow, col, text);
    m_grid.SetItemReadOnly(gridRow, col, false);
}

void CDeskStageView::ApplyEdit(int gridRow, int col, const QString& text)
{
    const int type = GetColumnType(col);
    if (type < 0) return;
    // The edited text goes to every selected visible row that takes it: staged rows, and child
    // rows of open orders.
    std::vector<int> targets = SelectedModelRows();
    // The edited row counts even when it lies outside the selection. With grid rows 2 and 3
    // selected and an edit in grid row 5, the model rows 1, 2 and 4 are changed.
    if (std::find(targets.begin(), targets.end(), gridRow - 1) == targets.end()) targets.push_back(gridRow - 1);
    const bool locate = StationRights().CanUseLocateFields();
    CBaseCache& cache = GlobalCache();
    {
        // The inner braces end the batch before RefreshNow, so the refresh runs after the grouped
        // changes are closed.
        CBaseCache::CDeskStageBatch batch(cache);
        for (int index : targets) {
            const CDeskStageRows::Row* row = RowAt(index + 1);
            if (!row) continue;
            if (row->child) {
                // An open child order keeps the edited text until it is sent as a replace or updated.
                m_rows.EditChildCell(index, type, text.trimmed());
                continue;
            }
            CDeskStageOrder* s = row->staged;
            // The text goes straight into the cache's order, and only an accepted one is
            // announced.
            if (s && CDeskStageRows::EditStagedCell(*s, type, text, locate)) cache.AnnounceDeskStageChange(s);
        }
    }
    // A refused text puts the row's value back.
    RefreshNow();
}

void CDeskStageView::UpdateTotals()
{
    const CDeskStageRows::Totals t = m_rows.VisibleTotals();
    const auto grouped = [](qint64 total) {
        // The sum has 64 bits but the formatter takes an int. A total of 3,000,000,000 is shown as
        // 2,147,483,647 instead of wrapping to a negative number.
        return FormatIntGrouped(int(std::clamp<qint64>(total, INT_MIN, INT_MAX)), true, false);
    };
    SetDlgItemText(IdcDeskBuyTotal, grouped(t.buy));
    SetDlgItemText(IdcDeskSellTotal, grouped(t.sell));
}

void CDeskStageView::SetShown(bool staged, bool open, bool closed)
{
    m_rows.m_showStaged = staged;
    m_rows.m_showOpen = open;
    m_rows.m_showClosed = closed;
    // The boxes are written even when the call came from one of them, so that calls from code, as
    // in OnInitialUpdate, keep them in step. One test serves for all three, which the constructor
    // attaches together.
    if (m_showStaged.IsCreated()) {
        m_showStaged.SetCheck(staged ? BST_CHECKED : BST_UNCHECKED);
        m_showOpen.SetCheck(open ? BST_CHECKED : BST_UNCHECKED);
        m_showClosed.SetCheck(closed ? BST_CHECKED : BST_UNCHECKED);
    }
    m_rows.ApplyVisibility();
    RefreshNow();
}

// ----------------------------------------------------------------------------- commands

std::vector<int> CDeskStageView::SelectedModelRows() const
{
    // The result indexes m_rows directly. Callers use it without another range check, so it has to
    // be collected anew after the rows change.
    std::vector<int> rows;
    for (int gridRow : DeskList::SelectedRows(m_grid))
        rows.push_back(gridRow - 1);
    return rows;
}

// Returns how many rows failed, not how many were sent. Zero also comes back when nothing was
// selected or the question was answered with "No".
int CDeskStageView::SendSelected()
{
    using namespace DeskSendIds;
    // The edit is kept, not dropped, and before the rows are collected, so that what the trader
    // has just typed is part of what is sent.
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    std::vector<int> rows;
    for (int i : SelectedModelRows())
        if (const CDeskStageRows::Row& row = m_rows.Rows()[size_t(i)]; row.staged || row.child) rows.push_back(i);
    if (!AskForSelected(rows.size(), IdsDeskSendAsk, IdsDeskSendCaption)) return 0;
    const int failed = m_rows.SendRows(rows, m_staging);
    RefreshNow();
    // The rows the road refused or that lack a mandatory field stay, and are reported.
    WarnFailed(failed, IdsDeskSendFailed, IdsDeskSendErrorCaption);
    return failed;
}

bool CDeskStageView::AskForSelected(size_t count, UINT askId, UINT captionId)
{
    // No rows means a warning in place of the question, and the caller gets the same answer as for
    // "No".
    if (count == 0) {
        PlatformMessageBox(&m_frame, LoadResString(IdsDeskNoneSelected), LoadResString(IdsDeskTitle),
                           MB_OK | MB_ICONWARNING);
        return false;
    }
    const QString ask = LoadResString(askId).replace(QLatin1String("%d"), QString::number(count));
    return PlatformMessageBox(&m_frame, ask, LoadResString(captionId), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDeskStageView::WarnFailed(int failed, UINT textId, UINT captionId)
{
    if (failed <= 0) return;
    PlatformMessageBox(&m_frame, LoadResString(textId).replace(QLatin1String("%d"), QString::number(failed)),
                       LoadResString(captionId), MB_OK | MB_ICONWARNING);
}

// Sends a cancel that names the child order by record id, account and instrument. It returns false
// for a staged row, for an order with less than 1 left, without a window manager, and when
// SendOrder gives back an empty result.
bool CDeskStageView::CancelRow(const CDeskStageRows::Row& row)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!row.child || row.child->m_LvsQty < 1 || !manager) return false;
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_RecordId = row.child->m_RecordId;
    cancel.m_Acct = row.child->m_Acct;
    cancel.m_Instrument = row.child->m_Instrument;
    return !manager->SendOrder(cancel, &m_frame, nullptr, true).isEmpty();
}

int CDeskStageView::CancelSelected()
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    std::vector<const CDeskStageRows::Row*> rows;
    // Staged rows in the selection are left out, so the number in the question counts child orders
    // only.
    for (int i : SelectedModelRows())
        if (m_rows.Rows()[size_t(i)].child) rows.push_back(&m_rows.Rows()[size_t(i)]);
    if (!AskForSelected(rows.size(), IdsDeskCancelSelectedAsk, IdsDeskCancelSelectedCaption)) return 0;
    int sent = 0, failed = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        (CancelRow(**it) ? sent : failed) += 1;
    RefreshNow();
    WarnFailed(failed, IdsDeskCancelFailed, IdsDeskCancelErrorCaption);
    // The number of cancels sent, unlike SendSelected, which returns its failures.
    return sent;
}

int CDeskStageView::CancelAllVisible(CancelGroup group)
{
    const QString batch = group == CancelGroup::Batch ? FocusedBatchId() : QString();
    // A batch cancel takes its id from the focused cell. With the focus outside the batch id
    // column, or on an empty id, nothing is asked or sent.
    if (group == CancelGroup::Batch && batch.isEmpty()) return 0;
    auto matches = [&](const COrderUpdateItem& o) {
        const char side = o.m_Side;
        // Sides B, C and M count as buys, S and P as sells, T and E as shorts. An order with side
        // E is thus matched by Shorts and SellsShorts but not by Sells.
        const bool selling = side == 'S' || side == 'P', shorting = side == 'T' || side == 'E';
        switch (group) {
        case CancelGroup::Orders: return true;
        case CancelGroup::Buys: return side == 'B' || side == 'C' || side == 'M';
        case CancelGroup::Sells: return selling;
        case CancelGroup::Shorts: return shorting;
        case CancelGroup::SellsShorts: return selling || shorting;
        case CancelGroup::Batch: return o.m_BatchId == batch;
        }
        return false;
    };
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without settings the question is asked too; only a store with m_MultiCxlConfirm off skips
    // it.
    if (!store || store->m_MultiCxlConfirm) {
        // Indexed by CancelGroup, so the entries have to keep the order of that enum. A zero means
        // no word from the resources: the batch id between blanks, or a single blank, fills the
        // text instead.
        static const UINT words[] = {0, IdsDeskCancelBuy, IdsDeskCancelSell, IdsDeskCancelShort, IdsDeskCancelSellShort,
                                     0};
        const UINT word = words[int(group)];
        const QString middle = group == CancelGroup::Batch ? QLatin1Char(' ') + batch + QLatin1Char(' ')
                               : word                      ? LoadResString(word)
                                                           : QStringLiteral(" ");
        const QString text = LoadResString(IdsDeskCancelAllAsk).replace(QLatin1String("%s"), middle);
        const QString caption = LoadResString(IdsDeskCancelAllCaption).replace(QLatin1String("%s"), middle);
        if (PlatformMessageBox(&m_frame, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return 0;
    }
    // With [OES-Misc] "CxlAllByTrader" only the orders of the logged-in station.
    const bool ownOnly = store && store->m_CxlAllByTrader;
    const QString station = StationRights().m_cmdInfo.m_strPid;
    int sent = 0;
    // Rows hidden by the filter or the check boxes are spared, as the trader can't see them.
    // CancelRow stands last in the condition because it sends, so only a row that passed each test
    // reaches it. A cancel that fails is left out of the count and not reported.
    for (const CDeskStageRows::Row& row : m_rows.Rows())
        if (row.visible && row.child && row.child->m_LvsQty >= 1 && (!ownOnly || row.child->m_Station == station) &&
            matches(*row.child) && CancelRow(row))
            ++sent;
    return sent;
}

void CDeskStageView::DeleteSelected()
{
    // The text of an open edit is dropped, as its row may be among those about to go.
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    // The orders are collected before the first one is deleted, because a deletion can change the
    // rows that the selected indexes refer to.
    std::vector<CDeskStageOrder*> stages;
    for (int i : SelectedModelRows())
        if (CDeskStageOrder* s = m_rows.Rows()[size_t(i)].staged) stages.push_back(s);
    if (stages.empty()) return;
    {
        CBaseCache::CDeskStageBatch batch(GlobalCache());
        for (CDeskStageOrder* s : stages)
            GlobalCache().DeleteDeskStageOrder(s);
    }
    RefreshNow();
}

void CDeskStageView::DeleteAll()
{
    if (m_rows.Rows().empty()) return;
    // Asked before the open edit is dropped, so "No" leaves the edit as it is.
    if (PlatformMessageBox(&m_frame, LoadResString(IdsDeskDeleteAllAsk), LoadResString(IdsDeskTitle),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    std::vector<CDeskStageOrder*> stages;
    // Visibility is not looked at: staged orders hidden by the filter or the check boxes are
    // deleted as well. Child rows are not collected and stay.
    for (const CDeskStageRows::Row& row : m_rows.Rows())
        if (row.staged) stages.push_back(row.staged);
    {
        CBaseCache::CDeskStageBatch batch(GlobalCache());
        for (CDeskStageOrder* s : stages)
            GlobalCache().DeleteDeskStageOrder(s);
    }
    RefreshNow();
}

void CDeskStageView::ClearSelection()
{
    m_grid.SetSelectedRange(-1, -1, -1, -1);
}

// Gives an id only when the focus is on the batch id cell of a row. SelectBatchId and the batch
// cancel rely on the empty result to do nothing elsewhere.
QString CDeskStageView::FocusedBatchId() const
{
    const CCellID focus = m_grid.GetFocusCell();
    const CDeskStageRows::Row* row = RowAt(focus.row);
    if (!row || focus.col != GetColumnIndex(DeskStgCol::ColBatchId)) return {};
    return CDeskStageRows::RowCellText(*row, DeskStgCol::ColBatchId);
}

int CDeskStageView::SelectBatchId()
{
    const QString batch = FocusedBatchId();
    if (batch.isEmpty()) return 0;
    std::vector<int> gridRows;
    for (int i : m_rows.RowsOfBatch(batch))
        gridRows.push_back(i + 1);
    m_grid.SelectRows(gridRows);
    return int(gridRows.size());
}

void CDeskStageView::EditSelected()
{
    const CCellID focus = m_grid.GetFocusCell();
    // Keeps out the heading row and a missing focus, then opens only a cell that the last rebuild
    // has unlocked.
    if (focus.row >= 1 && !m_grid.IsItemReadOnly(focus.row, focus.col))
        m_grid.EditCell(focus.row, focus.col, GRID_EDIT_CLICK);
}

void CDeskStageView::AddReplaceFilter(int gridRow, int col)
{
    const CDeskStageRows::Row* row = RowAt(gridRow);
    const int type = GetColumnType(col);
    // Leaves out a column without a type and also type 0, the same limit CanRun puts on the
    // command.
    if (!row || type < 1) return;
    const QString text = m_grid.GetItemText(gridRow, col);
    QString time = row->child ? row->child->m_OrderTime : QString();
    // A locate time keeps the rows of the clicked cell's own time, not of an order's.
    if (type == DeskStgCol::ColLocateTime)
        time = WallClock::Today().toString(QStringLiteral("yyyyMMdd")) + QString(text).remove(u':');
    // The filter keeps codes: the cells show the TIF and the price words in the language.
    const QString kept = type == DeskStgCol::ColTif                                                ? TifCodeOfShown(text)
                         : type == DeskStgCol::ColPrice || type == DeskStgCol::ColPriceType ? PriceCodeOfShown(text)
                                                                                                : text;
    DeskList::AddFilterFromCell(m_filter, type, kept, time, CDeskStageRows::FwdDeskText(true));
    m_rows.ApplyVisibility();
    RefreshNow();
}

void CDeskStageView::ShowPopup(QPoint global)
{
    CMenu bar;
    if (!bar.LoadMenu(IdrDeskStageMenu)) return;
    // The frame owns the menu, so the chosen command arrives there and not at this view.
    if (CMenu* popup = bar.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), &m_frame);
}

void CDeskStageView::ShowOrderHistory()
{
    const CDeskStageRows::Row* row = RowAt(m_grid.GetFocusCell().row);
    // Only a child order has a record to show the history of; on a staged row the command does
    // nothing.
    if (row && row->child)
        OrderEntryWindowOps().OpenOrderHistoryWindow(row->child->m_RecordId, 0, row->child->m_Instrument);
}

bool CDeskStageView::CanRun(UINT id) const
{
    using namespace DeskSendIds;
    // Passing true asks for a selected child order, while false also accepts a staged one.
    const auto selected = [this](bool childOnly) {
        for (int i : SelectedModelRows())
            if (const CDeskStageRows::Row& row = m_rows.Rows()[size_t(i)]; row.child || (!childOnly && row.staged))
                return true;
        return false;
    };
    const CCellID focus = m_grid.GetFocusCell();
    const CDeskStageRows::Row* focused = RowAt(focus.row);
    switch (id) {
    case IdcDeskSend:
    case IdcDeskSendSelected:
    case IdcDeskDeleteSelected: return selected(false);
    case IdcDeskCancel:
    case IdcDeskCancelSelected: return selected(true);
    // These need no selection, just a row in the list, hidden ones included; the commands narrow
    // down the orders themselves.
    case IdcDeskDeleteAll:
    case IdcDeskCancelAllOrders:
    case IdcDeskCancelAllBuys:
    case IdcDeskCancelAllSells:
    case IdcDeskCancelAllShorts:
    case IdcDeskCancelAllSellsShorts: return !m_rows.Rows().empty();
    case IdcDeskEditSelected: return focused && !m_grid.IsItemReadOnly(focus.row, focus.col);
    case IdcDeskStageHistory: return focused && focused->child;
    case IdcDeskStageAddFilter: {
        const int type = GetColumnType(focus.col);
        return focused && type >= 1 && type < ColumnCount;
    }
    // An id without a rule here counts as enabled.
    default: return true;
    }
}

void CDeskStageView::OnIdleUpdateCmdUI(WPARAM wParam)
{
    // The form's "Send" and "Cancel" follow the rules of their commands.
    for (UINT id : {UINT(IdcDeskSend), UINT(IdcDeskCancel)})
        if (CWnd* button = GetDlgItem(int(id))) button->EnableWindow(CanRun(id));
    CPaneForm::OnIdleUpdateCmdUI(wParam);
}

bool CDeskStageView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    const int id = pChild ? pChild->GetDlgCtrlID() : 0;
    // Only the two totals are coloured here. Other controls, and a null one, whose id becomes 0,
    // go to the base class.
    if (!pColors || (id != int(IdcDeskBuyTotal) && id != int(IdcDeskSellTotal)))
        return CPaneForm::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetTextColor(id == int(IdcDeskBuyTotal) ? COLORREF(DeskList::BuyColour) : COLORREF(DeskList::SellColour));
    return true;
}

void CDeskStageView::SelectAll()
{
    // Starts at row 1 to leave out the heading; with no rows below it the selection is not
    // touched.
    if (m_grid.GetRowCount() > 1) m_grid.SetSelectedRange(1, 0, m_grid.GetRowCount() - 1, m_grid.GetColumnCount() - 1);
}

bool CDeskStageView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcDeskShowStaged:
    case IdcDeskShowOpen:
    case IdcDeskShowClosed:
        // All three boxes are read, whichever was clicked, so one click hands SetShown the
        // complete state.
        SetShown(m_showStaged.GetCheck() == BST_CHECKED, m_showOpen.GetCheck() == BST_CHECKED,
                 m_showClosed.GetCheck() == BST_CHECKED);
        return true;
    case IdcDeskSend: SendSelected(); return true;
    case IdcDeskCancel: CancelSelected(); return true;
    default: return CPaneForm::OnCommand(wParam, lParam);
    }
}

bool CDeskStageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm && nm->idFrom == IdcDeskStageGrid && nm->code == GVN_COLUMNMOVED) {
        // The grid put the column on the one it was dropped on; moved right, it lands just before it.
        const int to = reinterpret_cast<const NM_GRIDVIEW*>(lParam)->iColumn;
        // The heading cell carries its column type, which gives the place the column had before
        // the move, because SetupColumns has not yet taken over the new order.
        const int from = to >= 0 && to < m_grid.GetColumnCount() ? GetColumnIndex(int(m_grid.GetItemData(0, to))) : -1;
        DeskList::Columns columns = DeskList::HeadingColumns(m_grid, ColumnCount);
        // With columns A B C D, dropping A on C leaves B C A D in the grid; the swap makes it B A
        // C D, with A just before C. A column moved left, such as D dropped on B, already stands
        // before its target and needs no swap.
        if (from >= 0 && from < to && to < int(columns.size())) std::swap(columns[size_t(to - 1)], columns[size_t(to)]);
        SetupColumns(columns);
        return true;
    }
    if (nm && nm->idFrom == IdcDeskStageGrid && nm->code == GVN_ENDLABELEDIT) {
        const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        const int row = grid->iRow, col = grid->iColumn;
        ApplyEdit(row, col, m_grid.GetItemText(row, col));
        return true;
    }
    return CPaneForm::OnNotify(wParam, lParam, pResult);
}

QString CDeskStageView::StagedDragText() const
{
    QString text;
    // Child rows add no line, so a selection without staged orders gives an empty text and
    // StagedDragData then makes no drag.
    for (int index : SelectedModelRows())
        if (CDeskStageOrder* s = m_rows.Rows()[size_t(index)].staged) text += s->FileLine() + u'\n';
    return text;
}

// The caller takes over the returned object; OnDragEvent passes it on to the QDrag, which then
// owns it.
QMimeData* CDeskStageView::StagedDragData() const
{
    const QString text = StagedDragText();
    if (text.isEmpty()) return nullptr;
    // The ids come from the same rows and in the same order as the lines of the text.
    std::vector<int> ids;
    for (int index : SelectedModelRows())
        if (CDeskStageOrder* s = m_rows.Rows()[size_t(index)].staged) ids.push_back(s->m_StageId);
    auto* data = new QMimeData;
    data->setText(text);
    StageDrag::MarkDeskDrag(*data, ids);
    return data;
}

void CDeskStageView::RemoveStaged(const std::vector<int>& stageIds)
{
    std::vector<CDeskStageOrder*> stages;
    // An id may be stale or repeated. Unknown ones are passed over and each order is taken once,
    // as a second delete would use a pointer already given up. With ids 7, 7 and 9, where 9 is
    // gone, only order 7 is deleted.
    for (const int id : stageIds)
        if (CDeskStageOrder* s = GlobalCache().FindDeskStageOrder(id);
            s && std::find(stages.begin(), stages.end(), s) == stages.end())
            stages.push_back(s);
    if (stages.empty()) return;
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    {
        CBaseCache::CDeskStageBatch batch(GlobalCache());
        for (CDeskStageOrder* s : stages)
            GlobalCache().DeleteDeskStageOrder(s);
    }
    RefreshNow();
}

bool CDeskStageView::OnDragEvent(QEvent* e)
{
    // A left press on a selected row and a move drag the selected staged orders out as their
    // desk-file lines, copied; a press elsewhere selects as the grid does.
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        const CCellID id = m_grid.GetCellFromPt(me->position().toPoint());
        const CCellID focus = m_grid.GetFocusCell();
        // The focused cell itself is excluded so that a click there still reaches the grid, and so
        // are presses with Shift or Ctrl, which extend or change the selection. Taking the press
        // keeps the grid from reducing the selection to one cell before a drag can start.
        const bool onSelection = me->button() == Qt::LeftButton && id.row > 0 && !m_grid.IsEditing() &&
                                 !(id.row == focus.row && id.col == focus.col) && m_grid.IsCellSelected(id.row, 0) &&
                                 !(me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        // A negative x means that no drag is waiting; the move and release cases test just that.
        m_dragFrom = onSelection ? me->position().toPoint() : QPoint(-1, -1);
        return onSelection;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (m_dragFrom.x() < 0 || !(me->buttons() & Qt::LeftButton)) return false;
        // Short moves are swallowed while the press is undecided, so the grid doesn't start
        // selecting a range.
        if ((me->position().toPoint() - m_dragFrom).manhattanLength() < QApplication::startDragDistance()) return true;
        // Reset before exec, which runs its own event loop, so a move arriving meanwhile can't
        // start a second drag.
        m_dragFrom = {-1, -1};
        QMimeData* data = StagedDragData();
        if (!data) return true;
        // Qt deletes the drag object itself once the drag is over.
        auto* drag = new QDrag(m_grid.GetViewport());
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_dragFrom.x() < 0) return false;
        // A click on the selection without a drag focuses the cell, as a click does.
        auto* me = static_cast<QMouseEvent*>(e);
        // The cell under the press counts, not the one under the release.
        const CCellID id = m_grid.GetCellFromPt(m_dragFrom);
        m_dragFrom = {-1, -1};
        if (id.row > 0) m_grid.SetFocusCell(id.row, id.col);
        return me->button() == Qt::LeftButton;
    }
    default: return false;
    }
}

bool CDeskStageView::OnGridEvent(QObject* target, QEvent* e)
{
    // Mouse events are expected on the viewport and keys on the grid itself. The heading drag sees
    // an event first, then the drag of rows; only what neither takes reaches the clicks and keys
    // below.
    const bool viewport = target == m_grid.GetViewport();
    if (viewport && m_headingDrag.OnEvent(m_grid, m_frame.GetMainWindow(), e, [this](QPoint at, int col) {
            m_frame.ShowHeadingMenu(at, m_filterCmds, GetColumnType(col));
        }))
        return true;
    if (viewport && OnDragEvent(e)) return true;
    if (e->type() == QEvent::MouseButtonPress && viewport) {
        auto* me = static_cast<QMouseEvent*>(e);
        const CCellID id = m_grid.GetCellFromPt(me->position().toPoint());
        if (me->button() == Qt::RightButton && id.row > 0) {
            // The focus moves before the menu opens because commands such as the history, the
            // filter and the batch selection work on the focused cell.
            m_grid.SetFocusCell(id.row, id.col);
            ShowPopup(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton && id.IsValid() && id.row == 0) {
            const int type = GetColumnType(id.col);
            // A second click on the same heading turns the order round, and another heading starts
            // ascending. Clicking symbol, symbol, price gives ascending, descending, ascending.
            m_sortAscending = type == m_sortType ? !m_sortAscending : true;
            m_sortType = type;
            m_rows.Sort(type, m_sortAscending);
            RefreshNow();
            return true;
        }
        return false;
    }
    // While a cell is being edited the keys belong to its editor: Delete has to erase a character
    // there, not staged orders.
    if (e->type() == QEvent::KeyPress && !viewport && !m_grid.IsEditing()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_A && (ke->modifiers() & Qt::ControlModifier)) {
            SelectAll();
            return true;
        }
        if (ke->key() == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (CGridCtrl::IsMenuKey(*ke)) {
            // Without a mouse position the menu opens at the focused cell.
            ShowPopup(m_grid.FocusMenuPoint());
            return true;
        }
    }
    return false;
}
