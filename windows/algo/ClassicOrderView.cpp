/*
 * Shows the algo orders of the order cache in a grid and turns edited or checked rows into replace
 * and cancel requests. Each row's tag points to its cache record, and order updates find their row
 * through that pointer. Editing a cell changes the grid alone: a value that differs from the
 * record is marked and the row checked, and the record is not touched. Sending builds the message
 * from the record with the row's cells laid over it. An update that refills a row replaces its
 * pending edits with the record's values and unchecks it.
 */
#include "windows/algo/ClassicOrderView.h"

#include "app/frames/WindowManager.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicIds.h"
#include "windows/algo/ClassicStageView.h"

using namespace ClassicIds;
using ClassicColumns::Def;

namespace {

// LoadRows and OnOrderUpdate test the same bit, so the first load and later updates agree on which
// orders belong here.
constexpr qint32 kAoeOrderFlag = 0x4000;

} // namespace

CAoeOrderView::CAoeOrderView(CAoeFrame& frame)
    : CAoePane(frame, IddAoeOrderForm, IdcAoeOrderGrid, IdrAoeOrderMenu, IdcAoeOrderBuy, IdcAoeOrderSell,
               ClassicColumns::OrderColumns())
{
    m_buttons[0] = IdcAoeCancelSelected;
    m_buttons[1] = IdcAoeSend;
}

// At most one of the three buttons ends up checked. The rows are not touched, so a Reload has to
// follow for the filter to show.
void CAoeOrderView::SetFilter(bool open, bool closed)
{
    m_showOpen = open;
    m_showClosed = closed;
    CheckDlgButton(IdcAoeAll, open && closed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcAoeOpen, open && !closed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcAoeClosed, closed && !open ? BST_CHECKED : BST_UNCHECKED);
}

bool CAoeOrderView::PassesFilter(const COrderUpdateItem& order) const
{
    // Decided by the quantity left: an order for 1000 with 400 left is open, with 0 left it is
    // closed, however it got there.
    return order.m_LvsQty <= 0 ? m_showClosed : m_showOpen;
}

void CAoeOrderView::Reload()
{
    // LoadRows only adds rows; without this each order would be listed twice.
    DeleteAllRows();
    LoadRows();
}

void CAoeOrderView::LoadRows()
{
    CBaseCache& cache = GlobalCache();
    // Nothing is loaded until the order list is complete and the grid has its columns.
    if (!cache.Lists().m_orderListComplete[0] || m_grid.GetColumnCount() == 0) return;
    // An open cell editor is closed first, since adding and sorting rows can move the row under
    // it.
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    m_frame.RegisterOrderUpdates(true);
    if (const CBaseCache::COrderMap* map = cache.GetOrderMap('E')) {
        HoldRows(true);
        for (const auto& entry : std::as_const(*map))
            if (entry.second && (entry.second->m_OrderFlags & kAoeOrderFlag) && PassesFilter(*entry.second))
                FillRow(InsertRow(), *entry.second);
        HoldRows(false);
    }
    SortRows();
    UpdateTotals();
}

int CAoeOrderView::FindRow(const COrderUpdateItem* record) const
{
    const int side = Col(QStringLiteral("Side"));
    if (!record || side < 0) return -1;
    // Row 0 is the heading, so the search starts at 1. The tag is kept as the item data of the
    // Side cell, and the row is searched for each time because sorting and deleting move rows.
    for (int row = 1; row <= RowCount(); ++row)
        if (const auto* tag = reinterpret_cast<const CAoeRowTag*>(m_grid.GetItemData(row, side));
            tag && tag->order == record)
            return row;
    return -1;
}

void CAoeOrderView::OnOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record)
{
    if (!(msg.m_OrderFlags & kAoeOrderFlag) || !record) return;
    const int row = FindRow(record);
    // An order that still passes and has a row is refilled in place, one without a row gets a new
    // one, and all others lose theirs. With the Open filter, an order whose quantity left falls
    // from 100 to 0 stops passing and its row goes.
    if (msg.m_Action != 'D' && PassesFilter(*record) && row > 0) {
        // Only this row changed: its repaint and its share of the totals.
        const TotalPart before = RowTotalPart(row);
        // The old share had to be read before this call overwrites the cells it comes from.
        FillRow(row, *record);
        UpdateTotals(row, before);
        return;
    }
    if (msg.m_Action != 'D' && PassesFilter(*record)) {
        FillRow(InsertRow(), *record);
        // The stripes follow the row number, so an added or removed row shifts the colours of the
        // rows after it.
        RestripeRows();
    } else if (row > 0) {
        DeleteRow(row);
        RestripeRows();
    }
    UpdateTotals();
}

void CAoeOrderView::OnOrderId(const COrderUpdateItem* record)
{
    const int row = FindRow(record);
    if (row < 0 || !record) return;
    qint64 time = 0;
    const int id = ClassicColumns::IdOf(m_table, QStringLiteral("Status"));
    // Only the Status cell is rewritten, not the whole row, so edits waiting in the other cells
    // survive.
    SetText(row, QStringLiteral("Status"), ClassicColumns::OrderCellText(*record, m_table[size_t(id)], time));
    if (const int col = Col(QStringLiteral("Status")); col >= 0)
        m_grid.SetItemFgColour(row, col, OrderRecordOps::OrderColour(*record, 100));
    m_grid.Repaint();
}

void CAoeOrderView::ShadeRowStripe(int row)
{
    // The first order is in row 1, so odd rows take the even colour. OnEndEdit makes the same
    // choice when it removes a mark.
    GridPane::ShadeRow(m_grid, row, row % 2 ? GridPane::EvenBack : GridPane::OddBack);
}

void CAoeOrderView::FillRow(int row, COrderUpdateItem& record)
{
    m_grid.HoldCellRedraw(true);
    ShadeRowStripe(row);
    // The tag only borrows the record, so the row must go when the order is deleted.
    EnsureTag(row).order = &record;
    SetChecked(row, false);
    // The cell is locked once nothing is left of the order; ChangeRow and CancelRow refuse such
    // rows too.
    if (const int col = Col(QStringLiteral("S")); col >= 0) m_grid.SetItemReadOnly(row, col, record.m_LvsQty <= 0);
    FillCells(row, [&](const Def& d, qint64& time) { return ClassicColumns::OrderCellText(record, d, time); });
    if (const int col = Col(QStringLiteral("Status")); col >= 0)
        m_grid.SetItemFgColour(row, col, OrderRecordOps::OrderColour(record, 100));
    // These rules depend on the destination and strategy in the row, so they run after the cells
    // are filled, and the strategy list comes before the cells the strategy opens.
    m_frame.FillStrategyList(row, *this);
    m_frame.ApplyStrategyCells(row, *this);
    m_frame.ApplySliceDurationLock(row, *this);
    m_grid.HoldCellRedraw(false);
    m_grid.RedrawRow(row);
}

// Gives the record's own value for a cell, the measure of whether the trader changed it. Times are
// returned as numbers, so the comparison does not depend on how they are displayed.
QString CAoeOrderView::OrderText(int row, int id) const
{
    const CAoeRowTag* tag = Tag(row);
    if (!tag || !tag->order || id < 0 || id >= ColumnCount() || m_table[size_t(id)].readOnly) return {};
    const Def& d = m_table[size_t(id)];
    qint64 time = 0;
    const QString text = ClassicColumns::OrderCellText(*tag->order, d, time);
    return d.cell == ClassicColumns::Cell::Time ? QString::number(time) : text;
}

void CAoeOrderView::OnEndEdit(int row, int id)
{
    if (id < 0 || row < 1) return;
    const Def& d = m_table[size_t(id)];
    // The rules run before the comparison because they may alter the row.
    ApplyEditRules(row, id);
    const CAoeRowTag* tag = Tag(row);
    const int col = GetColumnIndex(id);
    if (!tag || !tag->order || col < 0) return;
    const QString column = QString::fromLatin1(d.name);
    const QString now = d.cell == ClassicColumns::Cell::Time ? QString::number(Time(row, column)) : Text(row, column);
    if (now != OrderText(row, id)) {
        m_grid.SetItemBkColour(row, col, GridPane::MarkedBack);
        SetChecked(row, true);
    } else {
        // Typing the old value back removes the mark, but the row stays checked, since other cells
        // may still differ.
        m_grid.SetItemBkColour(row, col, row % 2 ? GridPane::EvenBack : GridPane::OddBack);
    }
    m_grid.Repaint();
}

bool CAoeOrderView::ChangeRow(int row)
{
    const CAoeRowTag* tag = Tag(row);
    if (!StationRights().CanChangeOrders() || !tag || !tag->order || tag->order->m_LvsQty <= 0) return false;
    const COrderUpdateItem& item = *tag->order;
    const QString sym = Text(row, QStringLiteral("Sym"));
    const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(sym);
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Replace);
    // The record is copied first, so whatever the grid does not show goes along unchanged; the
    // lines below then lay the row's cells over it.
    OrderRecordOps::OrderItemToMsg(order, item);
    const qint32 q = ClassicColumns::WholeCell(Text(row, QStringLiteral("Qty")));
    // The executed part is kept. With 1000 ordered and 400 left, 600 are done, so a new quantity
    // of 1200 leaves 600 and one of 800 leaves 200.
    const qint32 leaves = q - item.m_Qty + item.m_LvsQty;
    order.m_OldQty = item.m_Qty;
    order.m_LvsQty = leaves;
    order.m_OldAcct = item.m_Acct;
    order.m_ClOrdId.clear();
    order.m_Qty = q;
    order.m_Side = char(ParseSideName(SideNameOfShown(Text(row, QStringLiteral("Side")))));
    order.m_Sym = sym;
    order.m_Acct = Text(row, QStringLiteral("Account"));
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_User = tag->user;
    order.m_Dest = Text(row, QStringLiteral("Destination"));
    order.m_Strategy = Text(row, QStringLiteral("Strategy"));
    order.m_ExecBroker.clear();
    // A locked Tif cell is not read; the value then follows from the destination and the stage's
    // setting, taken as off when there is no stage.
    const QString tif =
        Editable(row, QStringLiteral("Tif"))
            ? TifCodeOfShown(Text(row, QStringLiteral("Tif")))
            : TifWhenLocked(order.m_Dest, m_frame.StageView() && m_frame.StageView()->m_settings.mleuGtc);
    order.m_Tif = char(ParseTifText(tif));
    // The columns named are set by other lines of this method or only report on the order, like
    // Exe Qty.
    PutParameters(row, order,
                  {"S", "Status", "Side", "Sym", "Destination", "Strategy", "Qty", "Price", "Account", "Tif",
                   "Risk Factor", "Peg", "Lvs Qty", "Exe Qty", "Avg Exe Prc"});
    // No more can be displayed than is left: a display of 500 with 200 left becomes 200.
    if (order.m_Display > leaves) order.m_Display = leaves;
    PutRiskAndPeg(row, order, QStringLiteral("Peg"));
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    checker.SetOrderPriceType(order, PriceCodeOfShown(Text(row, QStringLiteral("Price")).trimmed()), QString(), 0,
                              quote);
    bool sent = false;
    if (ValidateOrder(order))
        if (CWindowManager* manager = CWindowManager::Get()) {
            manager->SendOrder(order, &m_frame, quote, true);
            sent = true;
        }
    // The checker outlives this call, so its flag is cleared whether or not the order was sent.
    checker.m_minQtyFrozen = false;
    return sent;
}

bool CAoeOrderView::CancelRow(int row)
{
    const CAoeRowTag* tag = Tag(row);
    CWindowManager* manager = CWindowManager::Get();
    if (!tag || !tag->order || tag->order->m_LvsQty < 1 || !manager) return false;
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    // Record id and account come from the record, not the cells, so an edited account in the row
    // does not affect the cancel.
    cancel.m_RecordId = tag->order->m_RecordId;
    cancel.m_Acct = tag->order->m_Acct;
    manager->SendOrder(cancel, &m_frame, nullptr, true);
    return true;
}

int CAoeOrderView::ChangeSelected()
{
    return RunOnChecked(IdsAoeSendAsk, IdsAoeSendCaption, IdsAoeSendFailed, IdsAoeTransmitCaption,
                        [this](int row) { return ChangeRow(row); });
}

int CAoeOrderView::CancelSelected()
{
    return RunOnChecked(IdsAoeCancelAsk, IdsAoeCancelCaption, IdsAoeCancelFailed, IdsAoeCancelErrorCaption,
                        [this](int row) { return CancelRow(row); });
}

void CAoeOrderView::ShowHistory()
{
    const CAoeRowTag* tag = Tag(m_grid.GetFocusCell().row);
    if (tag && tag->order) OrderEntryWindowOps().OpenOrderHistoryWindow(tag->order->m_RecordId, 0, 'E');
}

bool CAoeOrderView::CanRun(UINT id) const
{
    switch (id) {
    case IdcAoeCancelSelected:
    case IdcAoeSend: return HasCheckedRows();
    case IdcAoeHistory: return m_grid.GetFocusCell().row >= 1;
    case IdcAoeEditOrder: {
        // The heading and an empty grid have no order behind the focus cell, hence the tests of
        // the tag; an order with nothing left cannot be edited.
        const CAoeRowTag* tag = Tag(m_grid.GetFocusCell().row);
        return tag && tag->order && tag->order->m_LvsQty > 0 && CanEditOrder();
    }
    default: return CAoePane::CanRun(id);
    }
}

bool CAoeOrderView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcAoeCancelSelected: CancelSelected(); return true;
    case IdcAoeSend: ChangeSelected(); return true;
    case IdcAoeHistory: ShowHistory(); return true;
    case IdcAoeEditOrder: {
        const CAoeRowTag* tag = Tag(m_grid.GetFocusCell().row);
        // The row's state is tested again here, and ChangeRow is passed on as the action that
        // sends the edited row.
        if (tag && tag->order && tag->order->m_LvsQty > 0) EditOrder([this](int row) { return ChangeRow(row); });
        return true;
    }
    case IdcAoeAll:
    case IdcAoeOpen:
    case IdcAoeClosed: {
        const UINT id = LOWORD(wParam);
        // All gives open and closed, Open only the first, Closed only the second. The filter is
        // set before Reload because LoadRows reads it.
        SetFilter(id != IdcAoeClosed, id != IdcAoeOpen);
        Reload();
        return true;
    }
    default: return CAoePane::OnCommand(wParam, lParam);
    }
}
