// Data server: order and execution maintenance. The record requests answer with an order's or an
// execution's stored record; a maintenance request overwrites what the book holds and publishes the update
// the windows follow. Maintenance changes records only: a maintained order does not execute.
#include <QDateTime>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "sim/SimClock.h"
#include "sim/SimBook.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// Upper bound for the quantity of a maintained order; OrderMaintRefusal lets exactly 1,000,000
// through and refuses 1,000,001.
constexpr int maintMaxQty = 1000000;
// Tested against the flags of a trade add only: HandleTradeMaint lets a request with this bit
// through only for a user whose options have carded set.
constexpr qint32 maintCardedFlag = 0x800; // an execution keyed in by hand at a carded trade window

// The trade maintenance reply: routing and reasons, no fields of its own.
class MaintTradeReply : public CBaseMsg {
public:
    MaintTradeReply() : CBaseMsg(MsgTypes::TradeMaintRplyMsg) {}
    // The base part is written first and FinishEncode runs only if that succeeded, so a failed
    // base encode makes the whole call return false.
    bool Encode(QByteArray& out) override { return CBaseMsg::Encode(out) && FinishEncode(out); }
};

// A request the server does not take goes back to its sender with the reason.
void MaintReturn(SimConnection& conn, CBaseMsg& rqst, int reason)
{
    SimLog(QStringLiteral("maintenance request %1 of %2 rejected (%3)")
               .arg(rqst.m_type)
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user)
               .arg(reason));
    // Must precede the send: the same request object travels back, and this call puts the reason
    // on it.
    SimReply::ReturnRefused(rqst, reason);
    conn.Send(rqst);
}

// Sends each report under out.acct, so a handler that changes a record in place has to set that
// field after the change and before this call.
void MaintPublish(SimConnection& conn, const SimBook::Outcome& out)
{
    for (const auto& report : out.reports)
        SimReply::Publish(conn, *report, out.acct);
}

// A record moved to another account: the holders of its old account who do not hold the new
// one see it too, so that their lists follow.
void MaintPublishToFormerHolders(SimConnection& conn, const SimBook::Outcome& out, const QString& oldAcct)
{
    // Without a change of account there are no former holders, and MaintPublish alone covers the
    // update.
    if (oldAcct == out.acct) return;
    const QList<SimConnection*> all = conn.Server().Connections();
    for (SimConnection* other : all) {
        const QStringList held = SimReply::AccountsOf(*other);
        // For a record moved from A to B, a connection holding only A gets the reports here. One
        // holding both is skipped, since publishing under B already covers it and it would
        // otherwise see the update twice.
        if (!held.contains(oldAcct) || held.contains(out.acct)) continue;
        for (const auto& report : out.reports) {
            // The reports answer no request of this receiver, so their routing is taken from a
            // blank message.
            report->SetDestFromSource(CBaseMsg());
            other->Send(*report);
        }
    }
}

// The record that a record request names, when it is one of the caller's accounts (and of the
// account the request names, if any); else null and the request is returned refused.
template <class Rqst, class Record> const Record* OwnRecord(SimConnection& conn, Rqst& rqst, Record* record)
{
    // The lookup has already run in the caller's argument list, so record may be null here and is
    // not touched before the test below. On a null result the request has already been sent back,
    // and the caller must return without sending anything more.
    const QStringList accounts = SimReply::AccountsOf(conn);
    if (accounts.isEmpty()) {
        MaintReturn(conn, rqst, MsgRejectReasons::AccessDenied);
        return nullptr;
    }
    // A missing record, a record of someone else's account and a mismatch with the named account
    // all give NotFound. With accounts A and B held and the record in B, a request naming A is
    // refused, while one with an empty account succeeds.
    if (!record || !accounts.contains(record->m_Acct) || (!rqst.m_Acct.isEmpty() && rqst.m_Acct != record->m_Acct)) {
        MaintReturn(conn, rqst, MsgRejectReasons::NotFound);
        return nullptr;
    }
    return record;
}

void HandleOrderRecord(SimConnection& conn, CBaseMsg& msg)
{
    // A typed request is built from the raw message and decoded here; if decoding fails, the
    // handler ends without an answer.
    COrderRecordRqstMsg rqst(msg);
    if (!rqst.Decode()) return;
    const COrderUpdateItem* order = OwnRecord(conn, rqst, conn.Server().Options().book.OrderRecord(rqst.m_RecordId));
    if (!order) return;
    COrderRecordRplyMsg reply;
    reply.SetDestFromSource(rqst);
    // Copies the whole block of fields that the stored item and the reply share; the lines below
    // fill in the rest one by one.
    static_cast<COrderUpdateFields&>(reply) = *order;
    reply.m_Instrument = order->m_Instrument;
    // Open follows from the leaves quantity, not from the status.
    reply.m_Open = order->m_LvsQty > 0;
    // The first eight characters of the order time serve as its date, which is why ApplyOrderMaint
    // takes over a new order time only at its full length of 14.
    reply.m_OrderDate = order->m_OrderTime.left(8);
    reply.m_RecCreateTime = order->m_OrderTime;
    conn.Send(reply);
}

// The stored record of one execution of the caller's accounts (the trade maintenance window
// loads the execution it changes); the request comes back refused when there is none.
void HandleTradeRecord(SimConnection& conn, CBaseMsg& msg)
{
    CTradeRecordRqstMsg rqst(msg);
    if (!rqst.Decode()) return;
    const CTradeUpdateItem* trade = OwnRecord(conn, rqst, conn.Server().Options().book.TradeRecord(rqst.m_RecordId));
    if (!trade) return;
    CTradeRecordRplyMsg reply;
    reply.SetDestFromSource(rqst);
    static_cast<CTradeUpdateFields&>(reply) = *trade;
    reply.m_Instrument = trade->m_Instrument;
    reply.m_RecCreateTime = trade->m_TradeTime;
    conn.Send(reply);
}

// Why an order change is refused, or empty.
QString OrderMaintRefusal(const COrderMaintRqstMsg& rqst, const COrderUpdateItem& order, const QStringList& accounts,
                          int& reason)
{
    // reason is set ahead of each group of checks, so an early return leaves the matching code
    // behind. The caller decides by reason, not by the text, so it has to be 0 at the end.
    reason = MsgRejectReasons::InvalidQty;
    if (rqst.m_Qty <= 0) return QStringLiteral("Quantity must be above 0");
    if (rqst.m_Qty > maintMaxQty) return QStringLiteral("Quantity above the share limit");
    // With 300 already executed, a new quantity of 200 is refused and 300 is accepted.
    if (rqst.m_Qty < order.m_CumExecQty) return QStringLiteral("Quantity below the executed quantity");
    // Leaves of 0 are valid and close the order: ApplyOrderMaint then makes it filled or canceled.
    if (rqst.m_LvsQty < 0 || rqst.m_LvsQty > rqst.m_Qty)
        return QStringLiteral("Leaves quantity must lie between 0 and the quantity");
    if (rqst.m_Display < 0) return QStringLiteral("Display quantity must not be negative");
    reason = MsgRejectReasons::InvalidAcct;
    // This is the account the order moves to; HandleOrderMaint has already checked the one it is
    // in.
    if (!accounts.contains(rqst.m_Acct)) return QStringLiteral("Unknown account");
    reason = MsgRejectReasons::CannotCreate;
    if (rqst.m_Sym != order.m_Sym || rqst.m_Side != order.m_Side)
        return QStringLiteral("Symbol and side of an order cannot be changed");
    // Bit 3 of the request's second flag word lifts both price checks below, so negative prices
    // and a limit of 0 pass.
    const bool negativeAllowed = rqst.m_Flags2 & (1 << 3);
    if (!negativeAllowed && (rqst.m_LmtPrice < 0 || rqst.m_StpPrice < 0)) return QStringLiteral("Invalid price");
    if (rqst.m_PriceType == PriceTypes::Lmt && rqst.m_LmtPrice == 0 && !negativeAllowed)
        return QStringLiteral("Invalid price");
    if (!rqst.m_Tif) return QStringLiteral("Time in force missing");
    reason = 0;
    return {};
}

// Expects a request that OrderMaintRefusal has passed, and writes straight into the book's record.
// Station, price type and the two order times keep their stored value when the request leaves them
// empty; the other plain fields are overwritten even with an empty or zero value.
void ApplyOrderMaint(const COrderMaintRqstMsg& rqst, COrderUpdateItem& order)
{
    order.m_Acct = rqst.m_Acct;
    order.m_Station = rqst.m_Station.isEmpty() ? order.m_Station : rqst.m_Station;
    order.m_Qty = rqst.m_Qty;
    order.m_LvsQty = rqst.m_LvsQty;
    order.m_Display = rqst.m_Display;
    order.m_LmtPrice = rqst.m_LmtPrice;
    order.m_StpPrice = rqst.m_StpPrice;
    if (rqst.m_PriceType) order.m_PriceType = rqst.m_PriceType;
    order.m_Tif = rqst.m_Tif;
    order.m_TifSeconds = rqst.m_TifSeconds;
    order.m_ExecInst = rqst.m_ExecInst;
    order.m_CommName = rqst.m_CommName;
    // Only bits in the mask change. Stored 0110 with mask 0011 and request 0001 gives 0101: the
    // upper two bits stay and the lower two come from the request.
    order.m_OrderFlags = (order.m_OrderFlags & ~rqst.m_FlagsMask) | (rqst.m_Flags & rqst.m_FlagsMask);
    order.m_OrderFlags2 = (order.m_OrderFlags2 & ~rqst.m_Flags2Mask) | (rqst.m_Flags2 & rqst.m_Flags2Mask);
    if (rqst.m_OrderTime.size() == 14) order.m_OrderTime = rqst.m_OrderTime;
    if (!rqst.m_OrderRcvdTime.isEmpty()) order.m_OrderRcvdTime = rqst.m_OrderRcvdTime;
    // Runs after the quantities are stored, since it reads the new ones. With leaves above 0 the
    // request's status counts, or Adjusted if it has none. With leaves of 0 the request's status
    // is ignored: 300 executed of 300 is Filled, 100 executed of 300 is Canceled.
    order.m_Status = order.m_LvsQty > 0 ? (rqst.m_Status ? rqst.m_Status : qint32(OrderStatus::Adjusted))
                                        : (order.m_CumExecQty > 0 && order.m_CumExecQty >= order.m_Qty
                                               ? qint32(OrderStatus::Filled)
                                               : qint32(OrderStatus::Canceled));
    order.m_UpdateTime = SimClock::NowText();
}

// A caller without accounts gets the request itself back; every later refusal travels in the
// reply, with reason and text. Nothing in the book changes until all checks have passed.
void HandleOrderMaint(SimConnection& conn, CBaseMsg& msg)
{
    COrderMaintRqstMsg rqst(msg);
    if (!rqst.Decode()) return;
    const QStringList accounts = SimReply::AccountsOf(conn);
    if (accounts.isEmpty()) {
        MaintReturn(conn, rqst, MsgRejectReasons::AccessDenied);
        return;
    }
    COrderMaintRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Action = rqst.m_Action;
    reply.m_Acct = rqst.m_Acct;
    reply.m_SeqNo = rqst.m_SeqNo;
    reply.m_RecordId = rqst.m_RecordId;
    SimBook& book = conn.Server().Options().book;
    COrderUpdateItem* order = book.OrderRecord(rqst.m_RecordId);
    int reason = 0;
    if (rqst.m_Action != 'C') {
        reason = MsgRejectReasons::NotSupported;
        // The null test comes before the account test and before OrderMaintRefusal, both of which
        // read the order.
        reply.m_Text = QStringLiteral("Only a change of an order is supported");
    } else if (!order || !accounts.contains(order->m_Acct)) {
        reason = MsgRejectReasons::NotFound;
        reply.m_Text = QStringLiteral("Order not found");
    } else {
        reply.m_Text = OrderMaintRefusal(rqst, *order, accounts, reason);
    }
    if (reason) {
        SimLog(QStringLiteral("order maintenance of %1 refused: %2").arg(rqst.m_RecordId).arg(reply.m_Text));
        reply.SetRejectReason(reason);
        conn.Send(reply);
        return;
    }
    // Saved before ApplyOrderMaint overwrites it; without it the former holders could not be
    // found.
    const QString oldAcct = order->m_Acct;
    ApplyOrderMaint(rqst, *order);
    // Taken from the stored order now, replacing the values echoed from the request above.
    reply.m_Acct = order->m_Acct;
    reply.m_SeqNo = order->m_SeqNo;
    conn.Send(reply);
    SimBook::Outcome out;
    // The report is built after the change, so that it carries the new values.
    SimBook::ReportOrder(*order, MsgReasons::Maint, out);
    out.acct = order->m_Acct;
    MaintPublish(conn, out);
    MaintPublishToFormerHolders(conn, out, oldAcct);
}

// Why a new execution is refused, or empty.
QString TradeAddRefusal(const CTradeMaintRqstMsg& rqst, const QStringList& accounts, int& reason)
{
    reason = MsgRejectReasons::InvalidAcct;
    if (!accounts.contains(rqst.m_Acct)) return QStringLiteral("Unknown account");
    reason = MsgRejectReasons::InvalidSym;
    if (rqst.m_Sym.trimmed().isEmpty()) return QStringLiteral("Symbol missing");
    reason = MsgRejectReasons::CannotCreate;
    // Going through quint8 keeps a side byte above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    const auto side = char16_t(quint8(rqst.m_Side));
    if (!IsBuySide(side) && !IsSellSide(side) && !IsShortSide(side)) return QStringLiteral("Unknown side");
    // The instrument must be one of the four letters E, F, O or X; a zero byte is refused on its
    // own.
    if (!rqst.m_Instrument || !QByteArrayView("EFOX").contains(rqst.m_Instrument))
        return QStringLiteral("Instrument not supported");
    reason = 0;
    return {};
}

// Whatever is not assigned here, such as the instrument, stays as booked even if the request
// carries another value. The caller must have checked both the old and the new account.
void ApplyTradeChange(const CTradeMaintRqstMsg& rqst, CTradeUpdateItem& trade)
{
    trade.m_Acct = rqst.m_Acct;
    trade.m_Contra = rqst.m_Contra;
    trade.m_Acronym = rqst.m_Acronym;
    trade.m_Clear = rqst.m_Clear;
    trade.m_CommName = rqst.m_CommName;
    trade.m_TradeFlags = (trade.m_TradeFlags & ~rqst.m_FlagsMask) | (rqst.m_Flags & rqst.m_FlagsMask);
    if (!rqst.m_TradeTime.isEmpty()) trade.m_TradeTime = rqst.m_TradeTime;
    trade.m_UpdateTime = SimClock::NowText();
}

// The answer: a reply (type 57) when done; the request itself, with its reason and text,
// when refused.
void HandleTradeMaint(SimConnection& conn, CBaseMsg& msg)
{
    CTradeMaintRqstMsg rqst(msg);
    if (!rqst.Decode()) return;
    const QStringList accounts = SimReply::AccountsOf(conn);
    SimBook& book = conn.Server().Options().book;
    SimBook::Outcome out;
    int reason = 0;
    QString text;
    // Each branch leaves its result in reason, text and out, and the code after the chain sends
    // the one answer. The order matters: the carded test has to stand before the general add
    // branch, which would otherwise take those requests too.
    if (accounts.isEmpty()) {
        reason = MsgRejectReasons::AccessDenied;
        text = QStringLiteral("Log in before maintaining trades");
    } else if (rqst.m_Action == 'A' && (rqst.m_Flags & maintCardedFlag) &&
               !conn.Server().Options().users.value(conn.m_user).carded) {
        reason = MsgRejectReasons::AccessDenied;
        text = QStringLiteral("Carded trades are not allowed for this station");
    } else if (rqst.m_Action == 'A') {
        SimLog(QStringLiteral("trade add %1 %2 of %3 origin %4 dest %5")
                   .arg(QString(QChar::fromLatin1(rqst.m_Side ? rqst.m_Side : '-')), rqst.m_Sym, conn.m_user, rqst.m_OriginPid, rqst.m_Dest));
        text = TradeAddRefusal(rqst, accounts, reason);
        if (!reason) {
            CTradeUpdateItem entered;
            static_cast<CTradeUpdateFields&>(entered) = rqst;
            entered.m_Instrument = rqst.m_Instrument;
            // A new execution takes the request's flags whole; there are no stored bits to keep,
            // so the mask plays no part.
            entered.m_TradeFlags = rqst.m_Flags;
            // The record id of the request is not used for an add; the book is handed 0.
            entered.m_RecordId = 0;
            out = book.BookTrade(entered);
            // The book can still refuse an add that passed the checks above, so its reason and
            // text replace the empty ones.
            reason = out.rejectReason;
            text = out.text;
        }
    } else if (rqst.m_Action == 'C') {
        CTradeUpdateItem* trade = book.TradeRecord(rqst.m_RecordId);
        if (!trade || !accounts.contains(trade->m_Acct)) {
            reason = MsgRejectReasons::NotFound;
            text = QStringLiteral("Trade not found");
        } else if (!accounts.contains(rqst.m_Acct)) {
            reason = MsgRejectReasons::InvalidAcct;
            text = QStringLiteral("Unknown account");
        } else {
            const QString oldAcct = trade->m_Acct;
            ApplyTradeChange(rqst, *trade);
            SimBook::ReportTrade(*trade, out);
            out.acct = trade->m_Acct;
            // Done inside this branch because only here is the old account known; the current
            // holders follow through MaintPublish at the end.
            MaintPublishToFormerHolders(conn, out, oldAcct);
        }
    } else if (rqst.m_Action == 'D') {
        const CTradeUpdateItem* trade = book.TradeRecord(rqst.m_RecordId);
        // DeleteTrade stands last, so that it runs only once the trade is known to exist in one of
        // the caller's accounts. A failed delete is also answered as not found.
        if (!trade || !accounts.contains(trade->m_Acct) || !book.DeleteTrade(rqst.m_RecordId, out)) {
            reason = MsgRejectReasons::NotFound;
            text = QStringLiteral("Trade not found");
        }
    } else {
        reason = MsgRejectReasons::NotSupported;
        text = QStringLiteral("Unknown trade maintenance action");
    }
    if (reason) {
        // The text has to be on the request before MaintReturn sends it.
        rqst.m_Text = text;
        MaintReturn(conn, rqst, reason);
        return;
    }
    MaintTradeReply reply;
    reply.SetDestFromSource(rqst);
    reply.m_Instrument = rqst.m_Instrument;
    conn.Send(reply);
    // The requester gets the reply first, then the reports that the add, change or delete left in
    // out.
    MaintPublish(conn, out);
}

// These four constants tie each request type to its handler for the data server role; a new
// maintenance request needs an entry of its own here.
const SimHandlerReg kMaintOrderRecord(SimRole::Data, MsgTypes::OrderRecordRqstMsg, &HandleOrderRecord);
const SimHandlerReg kMaintOrder(SimRole::Data, MsgTypes::OrderMaintRqstMsg, &HandleOrderMaint);
const SimHandlerReg kMaintTradeRecord(SimRole::Data, MsgTypes::TradeRecordRqstMsg, &HandleTradeRecord);
const SimHandlerReg kMaintTrade(SimRole::Data, MsgTypes::TradeMaintRqstMsg, &HandleTradeMaint);

} // namespace
