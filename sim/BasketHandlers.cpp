// Data server: baskets. A basket sent (type 152 with Create) is kept under a new record id: the
// request comes back with that id and a basket update (153) goes to "<station>-S"; its orders are
// ordinary orders that carry the basket's record id, and the basket follows their fills. A basket
// cancel (Cancel or CancelReverse) cancels the basket's open orders. The basket list (154) gives
// the station's baskets, with one carried over from yesterday; the basket order list (156) one
// basket's orders. A basket without issues, or from a station not logged in, is refused.
#include <QDate>
#include <QDateTime>

#include "protocol/records/BasketMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "sim/SimClock.h"
#include "sim/SimBook.h"
#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

constexpr int kMaxListed = 10000;

QString StationObject(const QString& station)
{
    return station + QStringLiteral("-S");
}

void SendUpdate(SimConnection& conn, const CBasketItem& basket, const QString& log = {})
{
    CBasketUpdateMsg update;
    static_cast<CBasketFields&>(update) = basket;
    update.m_Object = StationObject(basket.m_Station);
    update.m_LogMsg = log;
    conn.Send(update);
}

// The basket request's own fields in its answer.
void Answer(CBasketOrderMsg& reply, const CBasketOrderMsg& basket)
{
    reply.SetDestFromSource(basket);
    reply.m_Object = basket.m_Object;
    reply.m_BasketName = basket.m_BasketName;
    reply.m_BasketId = basket.m_BasketId;
    reply.m_RecordId = basket.m_RecordId;
    reply.m_Issues = basket.m_Issues;
    reply.m_Qty = basket.m_Qty;
    reply.m_OriginPid = basket.m_OriginPid;
    reply.m_msgReasons = basket.m_msgReasons;
}

void Refuse(SimConnection& conn, CBasketOrderMsg& basket, int reason, const QString& text, bool report)
{
    SimLog(QStringLiteral("basket of %1 rejected: %2")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user, text));
    CBasketOrderMsg reply;
    Answer(reply, basket);
    reply.SetRejectReason(reason);
    reply.m_Text = text;
    conn.Send(reply);
    if (!report) return;
    CBasketUpdateMsg update;
    update.m_Object = conn.m_user;
    update.m_Station = conn.m_user;
    update.m_BasketName = basket.m_BasketName;
    update.m_RecordId = basket.m_RecordId;
    update.m_LogMsg = text;
    update.m_Type = 'B';
    update.m_SubType = 'J';
    conn.Send(update);
}

// The orders of one basket among the caller's accounts.
std::vector<const COrderUpdateItem*> BasketOrders(SimConnection& conn, qint32 basketId)
{
    std::vector<const COrderUpdateItem*> orders;
    const QStringList accounts = SimReply::AccountsOf(conn);
    for (const COrderUpdateItem* order : conn.Server().Options().book.Orders(accounts, 'E', 0, SimBook::MaxOrders))
        if (order->m_BasketRecordId == basketId) orders.push_back(order);
    return orders;
}

void Create(SimConnection& conn, CBasketOrderMsg& basket)
{
    SimBaskets& baskets = conn.Server().Options().baskets;
    CBasketItem& item = baskets.items[++baskets.lastId];
    item.m_Station = conn.m_user;
    item.m_BasketName = basket.m_BasketName;
    item.m_Time = SimClock::NowText();
    item.m_Issues = basket.m_Issues;
    item.m_OpenIssues = basket.m_Issues;
    item.m_Qty = basket.m_Qty;
    item.m_LvsQty = basket.m_Qty;
    item.m_ValueLast = basket.m_ValueLast;
    item.m_ValueBid = basket.m_ValueBid;
    item.m_ValueAsk = basket.m_ValueAsk;
    item.m_Index = basket.m_Index;
    item.m_RecordId = baskets.lastId;
    item.m_Delta = basket.m_Delta;
    item.m_Multiplier = basket.m_Multiplier;
    if (!basket.m_BasketId.isEmpty()) baskets.byBasketId[item.m_Station + u'\t' + basket.m_BasketId] = item.m_RecordId;
    SimLog(QStringLiteral("basket %1 of %2: %3 issues").arg(item.m_RecordId).arg(conn.m_user).arg(item.m_Issues));

    CBasketOrderMsg reply;
    Answer(reply, basket);
    reply.m_RecordId = item.m_RecordId;
    conn.Send(reply);
    SendUpdate(conn, item);
}

void Cancel(SimConnection& conn, CBasketOrderMsg& basket)
{
    SimBaskets& baskets = conn.Server().Options().baskets;
    auto it = baskets.items.find(basket.m_RecordId);
    if (it == baskets.items.end() || it->second.m_Station != conn.m_user) {
        Refuse(conn, basket, MsgRejectReasons::NotFound, QStringLiteral("Basket %1 not found").arg(basket.m_BasketName),
               false);
        return;
    }
    const QStringList accounts = SimReply::AccountsOf(conn);
    SimBook& book = conn.Server().Options().book;
    for (const COrderUpdateItem* order : BasketOrders(conn, basket.m_RecordId)) {
        if (order->m_LvsQty <= 0) continue;
        COrderMsg cancel;
        cancel.m_RecordId = order->m_RecordId;
        cancel.AddMsgReason(MsgReasons::Cancel);
        const SimBook::Outcome out = book.Cancel(cancel, accounts);
        for (const auto& report : out.reports)
            SimReply::Publish(conn, *report, out.acct);
    }
    SimBasket::FollowOrders(conn, {basket.m_RecordId});
}

void HandleBasketOrder(SimConnection& conn, CBaseMsg& msg)
{
    auto& basket = static_cast<CBasketOrderMsg&>(msg);
    if (conn.m_user.isEmpty()) {
        Refuse(conn, basket, MsgRejectReasons::AccessDenied, QStringLiteral("Log in before sending baskets"), false);
        return;
    }
    if (basket.HasReason(MsgReasons::Cancel) || basket.HasReason(MsgReasons::CancelReverse)) {
        Cancel(conn, basket);
        return;
    }
    if (basket.m_Issues <= 0) {
        Refuse(conn, basket, MsgRejectReasons::NotFound, QStringLiteral("Basket %1 not found").arg(basket.m_BasketName),
               true);
        return;
    }
    Create(conn, basket);
}

// A station's first list gets a basket of yesterday, so that a window asks for older orders.
void SeedYesterday(SimConnection& conn)
{
    SimBaskets& baskets = conn.Server().Options().baskets;
    if (baskets.seeded.contains(conn.m_user)) return;
    baskets.seeded.insert(conn.m_user);
    CBasketItem& item = baskets.items[++baskets.lastId];
    item.m_Station = conn.m_user;
    item.m_BasketName = QStringLiteral("Carried");
    item.m_Time = SimClock::Today().addDays(-1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("160000");
    item.m_Issues = 1;
    item.m_Qty = 100;
    item.m_CumExecQty = 100;
    item.m_RecordId = baskets.lastId;
}

// A list request read and its reply addressed; false (a refused reply sent) when the caller is not
// logged in.
template <class Rqst, class Reply> bool StartList(SimConnection& conn, Rqst& rqst, Reply& reply)
{
    if (!rqst.Decode()) return false;
    reply.SetDestFromSource(rqst);
    reply.m_Station = rqst.m_Station;
    if (!conn.m_user.isEmpty()) return true;
    reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    conn.Send(reply);
    return false;
}

void HandleBasketList(SimConnection& conn, CBaseMsg& msg)
{
    CBasketListRqstMsg rqst(msg);
    CBasketListRplyMsg reply;
    if (!StartList(conn, rqst, reply)) return;
    reply.m_Date = rqst.m_Date;
    SeedYesterday(conn);
    int listed = 0;
    for (const auto& [id, basket] : conn.Server().Options().baskets.items) {
        if (basket.m_Station != conn.m_user || listed++ >= kMaxListed) continue;
        reply.m_BasketList.push_back(std::make_unique<CBasketItem>(basket));
    }
    conn.Send(reply);
}

void HandleBasketOrderList(SimConnection& conn, CBaseMsg& msg)
{
    CBasketOrderListRqstMsg rqst(msg);
    CBasketOrderListRplyMsg reply;
    if (!StartList(conn, rqst, reply)) return;
    reply.m_BasketRecordId = rqst.m_BasketRecordId;
    for (const COrderUpdateItem* order : BasketOrders(conn, rqst.m_BasketRecordId))
        reply.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>(*order));
    conn.Send(reply);
}

const SimHandlerReg kBasketOrder(SimRole::Data, MsgTypes::BasketOrderMsg, &HandleBasketOrder);
const SimHandlerReg kBasketList(SimRole::Data, MsgTypes::BasketListRqstMsg, &HandleBasketList);
const SimHandlerReg kBasketOrderList(SimRole::Data, MsgTypes::BasketOrderListRqstMsg, &HandleBasketOrderList);

} // namespace

namespace SimBasket {

qint32 RecordOfBasketId(SimConnection& conn, const QString& basketId)
{
    if (basketId.isEmpty()) return 0;
    const SimBaskets& baskets = conn.Server().Options().baskets;
    const auto it = baskets.byBasketId.find(conn.m_user + u'\t' + basketId);
    return it == baskets.byBasketId.end() ? 0 : it->second;
}

void FollowOrders(SimConnection& conn, const std::vector<qint32>& basketIds)
{
    SimBaskets& baskets = conn.Server().Options().baskets;
    for (const qint32 id : basketIds) {
        auto it = baskets.items.find(id);
        if (it == baskets.items.end()) continue;
        CBasketItem& basket = it->second;
        const CBasketItem before = basket;
        qint32 open = 0, leaves = 0, executed = 0;
        double bought = 0, sold = 0; // each order's executed shares at their average price
        for (const COrderUpdateItem* order : BasketOrders(conn, id)) {
            if (order->m_LvsQty > 0) ++open;
            leaves += order->m_LvsQty;
            executed += order->m_CumExecQty;
            const double dollars = order->m_CumExecQty * order->m_AvgExecPrice;
            if (IsBuySide(char16_t(quint8(order->m_Side))))
                bought += dollars;
            else
                sold += dollars;
        }
        basket.m_OpenIssues = open;
        basket.m_LvsQty = leaves;
        basket.m_CumExecQty = executed;
        basket.m_DollarsBot = bought;
        basket.m_DollarsSld = sold;
        if (before.m_OpenIssues != open || before.m_LvsQty != leaves || before.m_CumExecQty != executed ||
            before.m_DollarsBot != bought || before.m_DollarsSld != sold)
            SendUpdate(conn, basket);
    }
}

} // namespace SimBasket
