/*
 * Turns one incoming protocol message into at most one row of a log window. LogRow is the way in:
 * it sorts the message by its type number through KindOf, lets RowOf copy the fields of updates,
 * executions and log entries, and builds mail, notice and reject rows itself. The notification log
 * then filters harder than the activity log for updates, while mail and server notices go to the
 * notification log alone. No state is kept between calls; what depends on the session comes in
 * through the context, whose callbacks may be empty.
 */
#include "windows/charts/LogEvents.h"

#include "protocol/admin/MailMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "platform/Resources.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/SmallIds.h"

namespace LogEvents {

namespace {

constexpr int kServerNotice = 90001;

// A case-sensitive prefix test. LogRow lets such a text into the notification log even when bit 0
// of the flags is clear.
bool PriceChanged(const QString& text)
{
    return text.startsWith(QLatin1String("ORDER PRICE CHANGED"));
}

// A template because it relies on the three member names alone, so it serves message classes with
// no common base for them.
template <class M> void TakeOrigin(const M& m, CLogItem& row)
{
    row.m_OriginPid = m.m_OriginPid;
    row.m_OriginHostName = m.m_OriginHostName;
    row.m_OriginIp = m.m_OriginIp;
}

} // namespace

Kind KindOf(int type)
{
    switch (type) {
    case MsgTypes::OrderMsg: return Order;
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: return OrderUpdate;
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: return Execution;
    case MsgTypes::LogMsg: return LogEntry;
    case MsgTypes::GeneralMsg: return General;
    case MsgTypes::MailMsg: return Mail;
    case MsgTypes::BasketOrderMsg: return BasketOrder;
    case MsgTypes::BasketUpdateMsg: return BasketUpdate;
    default: return None;
    }
}

bool RowOf(CBaseMsg& msg, CLogItem& row)
{
    // The reset comes before the message is recognised, so the caller's row is overwritten even
    // when the answer is false.
    row = CLogItem();
    row.m_Instrument = msg.m_Instrument;
    // The fields an order update, an execution and a log entry share.
    const auto common = [&row](const auto& m) {
        row.m_LogMsg = m.m_LogMsg;
        row.m_Acct = m.m_Acct;
        TakeOrigin(m, row);
        row.m_Type = m.m_Type;
        row.m_SubType = m.m_SubType;
        row.m_Side = m.m_Side;
        row.m_Dest = m.m_Dest;
        row.m_Flags = m.m_Flags;
        row.m_BasketRecordId = m.m_BasketRecordId;
    };
    if (auto* u = dynamic_cast<COrderUpdateMsg*>(&msg)) {
        common(*u);
        row.m_Time = u->m_UpdateTime;
        // The update's own record id names the order here; the id of the log row travels
        // separately in m_LogRecordId.
        row.m_OrderRecordId = u->m_RecordId;
        row.m_RecordId = u->m_LogRecordId;
    } else if (auto* t = dynamic_cast<CTradeUpdateMsg*>(&msg)) {
        common(*t);
        // An execution without an update time is shown at its trade time.
        row.m_Time = t->m_UpdateTime.isEmpty() ? t->m_TradeTime : t->m_UpdateTime;
        row.m_OrderRecordId = t->m_OrderRecordId;
        row.m_RecordId = t->m_LogRecordId;
    } else if (auto* l = dynamic_cast<CLogMsg*>(&msg)) {
        common(*l);
        row.m_Time = l->m_Time;
        row.m_OrderRecordId = l->m_OrderRecordId;
        row.m_RecordId = l->m_RecordId;
    } else if (auto* b = dynamic_cast<CBasketUpdateMsg*>(&msg)) {
        // Basket updates skip the common copy: their flags are in m_LogFlags and their own record
        // id is the basket's. Account, side and destination stay as a new CLogItem has them.
        row.m_Time = b->m_Time;
        row.m_LogMsg = b->m_LogMsg;
        row.m_RecordId = b->m_LogRecordId;
        row.m_BasketRecordId = b->m_RecordId;
        row.m_Flags = b->m_LogFlags;
        TakeOrigin(*b, row);
        row.m_Type = b->m_Type;
        row.m_SubType = b->m_SubType;
    } else {
        return false;
    }
    return !row.m_LogMsg.isEmpty();
}

bool LogRow(CBaseMsg& msg, bool notification, const CContext& context, CLogItem& row)
{
    const Kind kind = KindOf(msg.GetType());
    switch (kind) {
    case LogEntry:
    case Execution:
        if (!RowOf(msg, row)) return false;
        // Bit 0 marks a row for notification: flags 3 pass, flags 2 pass only with a price-change
        // text.
        return !notification || (row.m_Flags & 1) || PriceChanged(row.m_LogMsg);
    case OrderUpdate: {
        if (!RowOf(msg, row)) return false;
        if (!notification || (row.m_Flags & 1) || PriceChanged(row.m_LogMsg) ||
            (row.m_Type == 'O' && row.m_SubType == 'J'))
            return true;
        // A cast to a reference throws std::bad_cast on a mismatch, so each type that KindOf maps
        // to OrderUpdate has to be a COrderUpdateMsg.
        const auto& u = dynamic_cast<const COrderUpdateMsg&>(msg);
        const QString real = context.realDest ? context.realDest(u.m_Dest, msg.m_Instrument) : u.m_Dest;
        // Status 13 counts only while bit 0x400 is clear: order flags 0x401 rule it out, 0x001 do
        // not.
        const bool deskStatus = u.m_Status == 1 || u.m_Status == 2 || (u.m_Status == 13 && !(u.m_OrderFlags & 0x400));
        // The last way into the notification log: the user may use the order desk, the route
        // resolves to DESK, and the order has no parent.
        if (!context.canUseOrderDesk || real != QLatin1String("DESK") || u.m_ParentRecordId > 0 || !deskStatus)
            return false;
        row.m_LogMsg = QStringLiteral("DESK: ") + row.m_LogMsg;
        return true;
    }
    case BasketUpdate:
        if (!RowOf(msg, row)) return false;
        return !notification || (row.m_Flags & 1) || (row.m_Type == 'B' && row.m_SubType == 'J');
    case Mail: {
        auto* m = dynamic_cast<CMailMsg*>(&msg);
        if (!notification || !m || m->m_Text.isEmpty() || !(m->m_Flags & 1)) return false;
        row = CLogItem();
        row.m_Instrument = msg.m_Instrument;
        row.m_Time = m->m_Time;
        row.m_LogMsg = m->m_Text;
        row.m_OriginPid = m->m_OriginPid;
        row.m_Flags = m->m_Flags;
        return true;
    }
    case General: {
        auto* g = dynamic_cast<CGeneralMsg*>(&msg);
        if (!notification || !g || g->m_Action != kServerNotice || g->m_Value.isEmpty()) return false;
        row = CLogItem();
        row.m_Instrument = msg.m_Instrument;
        // Drops the eight date digits, so a 14-digit server time leaves the six of the time of
        // day. The reject rows below keep the full string.
        row.m_Time = context.serverNow ? context.serverNow().mid(8) : QString();
        row.m_LogMsg = g->m_Value;
        return true;
    }
    case Order: {
        auto* o = dynamic_cast<COrderMsg*>(&msg);
        if (!o) return false;
        const QString reason = !o->m_Text.isEmpty()   ? o->m_Text
                               : context.rejectReason ? context.rejectReason(*o)
                                                      : QString();
        // An order with no reject reason makes no row in either log.
        if (reason.isEmpty()) return false;
        row = CLogItem();
        row.m_Instrument = msg.m_Instrument;
        row.m_Time = context.serverNow ? context.serverNow() : QString();
        // Both values go in with one arg call, so a "%2" inside the reason is not taken for a
        // place marker.
        row.m_LogMsg = QStringLiteral("Reject - %1: %2").arg(reason, o->FormatDescription(true));
        row.m_OrderRecordId = o->m_RecordId;
        row.m_Acct = o->m_Acct;
        row.m_Side = o->m_Side;
        row.m_Dest = o->m_Dest;
        row.m_BasketRecordId = o->m_BasketRecordId;
        TakeOrigin(*o, row);
        return true;
    }
    case BasketOrder: {
        auto* b = dynamic_cast<CBasketOrderMsg*>(&msg);
        if (!b || b->m_Text.isEmpty()) return false;
        row = CLogItem();
        row.m_Instrument = msg.m_Instrument;
        row.m_Time = context.serverNow ? context.serverNow() : QString();
        row.m_LogMsg = QString(LoadResString(SmallIds::IdsLgBasketReject)).replace(QLatin1String("%s"), b->m_Text);
        row.m_BasketRecordId = b->m_RecordId;
        TakeOrigin(*b, row);
        return true;
    }
    case None: break;
    }
    return false;
}

} // namespace LogEvents
