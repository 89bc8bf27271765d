/*
 * Runs an order with legs as a parent record and a record for each accepted leg, tied together by
 * batch id and account. Handles decides whether an order belongs here, and Run, which expects that
 * answer to be true, passes it on to create, cancel or replace. Creating and replacing end by
 * recomputing the parent's quantities from its legs, while a cancel goes from the parent down to
 * the legs still open. The reports of these steps are gathered into one outcome for the caller.
 */
#include "sim/ComplexOrderHandlers.h"

#include <algorithm>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// Flags in m_OrderFlags2. ComplexCreate clears one where it sets the other, so a record it makes
// is never both parent and leg.
constexpr qint32 complexParentBit = 0x8;
constexpr qint32 complexLegBit = 0x10;

bool ComplexIsParent(const COrderUpdateItem* order)
{
    return order && order->m_Instrument == 'O' && (order->m_OrderFlags2 & complexParentBit);
}

void ComplexTake(SimBook::Outcome& into, SimBook::Outcome&& from)
{
    if (into.acct.isEmpty()) into.acct = from.acct;
    for (auto& report : from.reports) into.reports.push_back(std::move(report));
}

// The record id of the order an outcome's first report made.
qint32 ComplexMadeId(const SimBook::Outcome& out)
{
    for (const auto& report : out.reports)
        if (const auto* update = dynamic_cast<const COrderUpdateMsg*>(report.get())) return update->m_RecordId;
    return 0;
}

std::vector<COrderUpdateItem*> ComplexLegs(SimBook& book, const COrderUpdateItem& parent, const QStringList& accounts)
{
    std::vector<COrderUpdateItem*> legs;
    for (const COrderUpdateItem* o : book.Orders(accounts, 'O', 0, SimBook::MaxOrders))
        if ((o->m_OrderFlags2 & complexLegBit) && o->m_BatchId == parent.m_BatchId && o->m_Acct == parent.m_Acct)
            legs.push_back(book.OrderRecord(o->m_RecordId));
    return legs;
}

// The parent's quantities from its legs (each sum divided by the sum of the ratios); reported
// when they changed.
void ComplexFollowLegs(SimBook& book, COrderUpdateItem& parent, const QStringList& accounts, SimBook::Outcome& out)
{
    // Ratios 1 and 2 with order quantity 10 make legs of 10 and 20. After fills of 4 and 8 the
    // parent has (4 + 8) / 3 = 4 done and (6 + 12) / 3 = 6 left. Uneven fills round down: 10 and 0
    // give 3 done and 6 left. The sums are 64-bit so that adding several 32-bit quantities does
    // not overflow.
    qint64 ratios = 0, cum = 0, lvs = 0;
    for (const COrderUpdateItem* leg : ComplexLegs(book, parent, accounts)) {
        ratios += leg->m_LegRatioQty;
        cum += leg->m_CumExecQty;
        lvs += leg->m_LvsQty;
    }
    // No legs, or only legs of ratio 0: nothing to divide by, so the parent keeps its figures.
    if (ratios <= 0) return;
    const qint32 newCum = qint32(cum / ratios), newLvs = qint32(lvs / ratios);
    if (newCum == parent.m_CumExecQty && newLvs == parent.m_LvsQty) return;
    parent.m_CumExecQty = newCum;
    parent.m_LvsQty = newLvs;
    if (newLvs == 0 && parent.m_Status != OrderStatus::Canceled)
        parent.m_Status = newCum > 0 ? OrderStatus::Filled : parent.m_Status;
    else if (newCum > 0)
        parent.m_Status = OrderStatus::PartiallyFilled;
    SimBook::ReportOrder(parent, MsgReasons::Trade, out);
}

SimBook::Outcome ComplexCreate(SimBook& book, const COrderMsg& order, const QStringList& accounts, const QString& user)
{
    static int batches = 0;
    // The batch id is what later ties legs to their parent. One sent by the client is kept;
    // otherwise the process counts up CX1, CX2 and so on.
    const QString batch = order.m_BatchId.isEmpty() ? QStringLiteral("CX%1").arg(++batches) : order.m_BatchId;
    COrderMsg parent;
    static_cast<COrderFields&>(parent) = order;
    parent.m_Instrument = 'O';
    parent.m_OrderFlags2 = (order.m_OrderFlags2 & ~complexLegBit) | complexParentBit;
    parent.m_BatchId = batch;
    // The parent goes in first, and if it is refused no leg is created.
    SimBook::Outcome out = book.Create(parent, accounts, user, false);
    if (out.rejectReason) return out;
    COrderUpdateItem* stored = book.OrderRecord(ComplexMadeId(out));
    if (!stored) return out;
    for (const auto& item : order.m_Legs) {
        const qint32 ratio = std::max(item->m_LegRatioQty, 0);
        COrderMsg leg;
        // Each leg starts as a copy of the order, so a missing symbol or side falls back to the
        // order's; maturity, strike, put or call and open or close come from the leg even when
        // blank.
        static_cast<COrderFields&>(leg) = order;
        leg.m_Instrument = item->m_LegInstrument ? item->m_LegInstrument : 'O';
        if (!item->m_LegSym.isEmpty()) leg.m_Sym = item->m_LegSym;
        leg.m_Maturity = item->m_LegMaturity;
        leg.m_StrikePrice = item->m_LegStrikePrice;
        leg.m_PutCall = item->m_LegPutCall;
        leg.m_OpenClose = item->m_LegOpenClose;
        if (item->m_LegSide) leg.m_Side = item->m_LegSide;
        // Order quantity 10 and ratio 2 make 20; a ratio of 0 or less counts as 1 here.
        leg.m_Qty = order.m_Qty * std::max(ratio, 1);
        leg.m_OrderFlags2 = (order.m_OrderFlags2 & ~complexParentBit) | complexLegBit;
        leg.m_BatchId = batch;
        leg.m_TempId = item->m_LegTempId;
        SimBook::Outcome made = book.Create(leg, accounts, user);
        if (made.rejectReason) continue;
        const qint32 id = ComplexMadeId(made);
        if (COrderUpdateItem* record = book.OrderRecord(id)) record->m_LegRatioQty = ratio;
        // Create built these reports before the ratio was set, so it is written into them as well
        // as into the stored record.
        for (auto& report : made.reports)
            if (auto* update = dynamic_cast<COrderUpdateMsg*>(report.get()); update && update->m_RecordId == id)
                update->m_LegRatioQty = ratio;
        ComplexTake(out, std::move(made));
    }
    ComplexFollowLegs(book, *stored, accounts, out);
    return out;
}

SimBook::Outcome ComplexCancel(SimBook& book, const COrderMsg& order, const QStringList& accounts)
{
    SimBook::Outcome out = book.Cancel(order, accounts);
    if (out.rejectReason) return out;
    const COrderUpdateItem* parent = book.OrderRecord(order.m_RecordId);
    if (!parent) return out;
    for (const COrderUpdateItem* leg : ComplexLegs(book, *parent, accounts)) {
        if (leg->m_LvsQty <= 0) continue;
        COrderMsg cancel;
        cancel.m_RecordId = leg->m_RecordId;
        ComplexTake(out, book.Cancel(cancel, accounts));
    }
    return out;
}

// The parent of a leg or parent record's batch (null when none).
COrderUpdateItem* ComplexParentOf(SimBook& book, const COrderUpdateItem& order, const QStringList& accounts)
{
    for (const COrderUpdateItem* o : book.Orders(accounts, 'O', 0, SimBook::MaxOrders))
        if ((o->m_OrderFlags2 & complexParentBit) && o->m_BatchId == order.m_BatchId && o->m_Acct == order.m_Acct)
            return book.OrderRecord(o->m_RecordId);
    return nullptr;
}

// A leg's replace carries its new leaves quantity; its parent follows.
SimBook::Outcome ComplexReplaceLeg(SimBook& book, const COrderMsg& rqst, const QStringList& accounts)
{
    const COrderUpdateItem* leg = book.OrderRecord(rqst.m_RecordId);
    COrderMsg replace;
    static_cast<COrderFields&>(replace) = rqst;
    // The new total is what was executed plus what is to stay open: 30 done and 50 asked for gives
    // 80. Without a positive leaves quantity the request's own quantity stands.
    if (leg && rqst.m_LvsQty > 0) replace.m_Qty = leg->m_CumExecQty + rqst.m_LvsQty;
    SimBook::Outcome out = book.Replace(replace, accounts);
    if (out.rejectReason || !leg) return out;
    if (COrderUpdateItem* parent = ComplexParentOf(book, *leg, accounts)) ComplexFollowLegs(book, *parent, accounts, out);
    return out;
}

// The parent's new terms, without trading it; its quantities then follow its legs.
SimBook::Outcome ComplexReplaceParent(SimBook& book, const COrderMsg& rqst, const QStringList& accounts)
{
    SimBook::Outcome out = book.Replace(rqst, accounts, false);
    if (COrderUpdateItem* parent = out.rejectReason ? nullptr : book.OrderRecord(rqst.m_RecordId))
        ComplexFollowLegs(book, *parent, accounts, out);
    return out;
}

} // namespace

namespace SimComplex {

// A cancel is taken only for a parent, so cancelling a single leg is left to the caller; a replace
// is taken for a parent or a leg that still has quantity open; a create needs legs.
bool Handles(SimBook& book, const COrderMsg& order)
{
    if (order.HasReason(MsgReasons::Cancel)) return ComplexIsParent(book.OrderRecord(order.m_RecordId));
    if (order.HasReason(MsgReasons::Replace)) {
        const COrderUpdateItem* record = book.OrderRecord(order.m_RecordId);
        return record && record->m_LvsQty > 0 &&
               (ComplexIsParent(record) || (record->m_OrderFlags2 & complexLegBit));
    }
    return order.HasReason(MsgReasons::Create) && !order.m_Legs.empty();
}

// Asks for the reasons in the same order as Handles; whatever is neither cancel nor replace is
// created.
SimBook::Outcome Run(SimBook& book, const COrderMsg& order, const QStringList& accounts, const QString& user)
{
    if (order.HasReason(MsgReasons::Cancel)) return ComplexCancel(book, order, accounts);
    if (order.HasReason(MsgReasons::Replace)) {
        return ComplexIsParent(book.OrderRecord(order.m_RecordId)) ? ComplexReplaceParent(book, order, accounts)
                                                                    : ComplexReplaceLeg(book, order, accounts);
    }
    return ComplexCreate(book, order, accounts, user);
}

} // namespace SimComplex
