// CMsgHandler: the order and execution lists block by block, orders that the data
// server returns (rejections, and confirmations that the trader must give), order and
// execution queries, and rejected baskets.
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
constexpr qint32 kListsSwipeChild = 0x100000;
constexpr quint32 kLocateConfirm = 0x40; // second permission word: confirm a missing locate
constexpr int kOrderMonitorWindow = 156;

int UpdateTypeOf(char instrument)
{
    switch (instrument) {
    case 'F': return MsgTypes::FuturesOrderUpdateMsg;
    case 'O': return MsgTypes::OptionsOrderUpdateMsg;
    case 'X': return MsgTypes::ForexOrderUpdateMsg;
    default: return MsgTypes::OrderUpdateMsg;
    }
}

// Ready to go out again: no reject reasons, no destination of the returned message.
void ClearForResend(COrderMsg& order)
{
    order.ClearRejectReasons();
    order.m_DestHostName.clear();
    order.m_DestIp.clear();
    order.m_DestPort = 0;
    order.m_DestThreadId = 0;
}
} // namespace

void CMsgHandler::OnOrderListRply(COrderListRplyMsg* reply)
{
    CBaseCache& cache = m_global.GetCache();
    const char instrument = reply->m_Instrument;
    const int i = CBaseCache::OrderIndex(instrument);
    const int count = int(reply->m_OrderUpdateList.size());
    const qint32 last = cache.LoadOrderListReply(*reply);
    cache.RecalcMasterGroups();
    if (i < 0) return;
    CListProgress& lists = cache.Lists();
    if (reply->IsLastPage(CBaseCache::OrderPageSize) || count == 0) {
        lists.m_orderListRequested[i] = false;
        lists.m_orderListComplete[i] = true;
        lists.m_orderListContinues[i] = false;
        cache.WriteOrderJournal();
        for (CRegBase* window : m_global.GetWindowHost().OpenWindows())
            window->OnOrderListLoaded(instrument);
        // A refused list tells nothing of what the server holds.
        if (reply->m_rejectReasons.isEmpty()) ReportOrdersNotReceived(instrument);
        return;
    }
    lists.m_lastOrderId[i] = last;
    lists.m_orderListContinues[i] = true;
    if (m_global.GetStationType() == 'T') {
        lists.m_orderListContinues[i] = false;
        cache.RequestOrderList(last, instrument);
    }
}

void CMsgHandler::OnTradeListRply(CTradeListRplyMsg* reply)
{
    CBaseCache& cache = m_global.GetCache();
    const char instrument = reply->m_Instrument;
    const int i = CBaseCache::TradeIndex(instrument);
    const int count = int(reply->m_TradeUpdateList.size());
    const qint32 last = cache.LoadTradeReply(*reply);
    cache.RecalcMasterGroups();
    if (i < 0) return;
    CListProgress& lists = cache.Lists();
    if (reply->IsLastPage(CBaseCache::TradePageSize) || count == 0) {
        lists.m_tradeListRequested[i] = false;
        lists.m_tradeListComplete[i] = true;
        lists.m_tradeListContinues[i] = false;
        for (CRegBase* window : m_global.GetWindowHost().OpenWindows())
            window->OnTradeListLoaded(instrument);
        return;
    }
    lists.m_lastTradeId[i] = last;
    lists.m_tradeListContinues[i] = true;
    if (m_global.GetStationType() == 'T') {
        lists.m_tradeListContinues[i] = false;
        cache.RequestTradeList(last, instrument);
    }
}

void CMsgHandler::OnOrderQueryRply(CBaseMsg* reply)
{
    if (reply->m_DestThreadId != 0) m_global.RouteReplyToRequester(*reply);
}

void CMsgHandler::OnTradeQueryRply(CBaseMsg* reply)
{
    if (reply->m_DestThreadId != 0) m_global.RouteReplyToRequester(*reply);
}

CMsgHandler::CRequester CMsgHandler::FindRequester(qint32 id)
{
    CRequester found;
    if (id == 0) return found;
    for (CDataSocket* client : m_global.GetClientList())
        if (client->m_peerThreadId == id && CDataSocket::IsLive(client)) {
            found.client = client;
            return found;
        }
    found.window = m_global.GetWindowHost().FindWindow(id);
    return found;
}

void CMsgHandler::OnOrder(COrderMsg* order, CDataSocket* link)
{
    if (link != m_global.GetDataSocket()) {
        // A local client's order takes the path of a window's order; a link that is
        // neither the data server nor a client of ours sends nothing.
        if (m_global.IsClientSocket(link)) m_global.GetOrderChecker().CheckAndSendOrder(*order, link, nullptr);
        return;
    }
    OnReturnedOrder(*order);
}

void CMsgHandler::OnReturnedOrder(COrderMsg& order)
{
    CBaseCache& cache = m_global.GetCache();
    CWindowHost& host = m_global.GetWindowHost();
    cache.ConfirmOrderOnWire(order.m_TempId); // the server had it
    if (!order.m_rejectReasons.isEmpty()) {
        QStringList reasons;
        for (int code : order.m_rejectReasons)
            reasons << QString::number(code);
        m_global.WriteLog(QStringLiteral("Order rejected(%1 %2): %3")
                              .arg(reasons.join(u','), order.m_Text, m_global.GetOrderChecker().DescribeOrder(order)));
        m_global.GetAutomationHost().QueueOrderRejectEvent(order);
    }
    if (order.m_DestThreadId != 0) m_global.RouteReplyToRequester(order);
    // An order with legs goes to the automation clients' order events as they come.
    if (!order.m_TempId.isEmpty()) {
        if (CBaseCache::COrderMap* all = cache.GetOrderMap(order.m_Instrument)) {
            auto it = all->find(QStringView(order.m_TempId));
            if (it != all->end()) {
                COrderHold sent = cache.HoldOrder(it->second);
                COrderUpdateMsg gone;
                gone.m_type = UpdateTypeOf(sent.Get()->m_Instrument);
                gone.FillFromItem(*sent.Get());
                gone.m_Action = 'D';
                m_global.DispatchToType(gone, kOrderMonitorWindow, nullptr, sent.Get());
            }
        }
        cache.DropUnconfirmedOrder(order);
    }

    // The requester is looked up again after each dialog: it may have gone meanwhile.
    const qint32 requesterId = order.m_DestThreadId;
    const CRequester requester = FindRequester(requesterId);
    const auto resend = [&] {
        ClearForResend(order);
        const CRequester now = FindRequester(requesterId);
        if (now) m_global.GetOrderChecker().CheckAndSendOrder(order, now.client, now.window);
    };
    const auto answered = [&] {
        if (!requester.client) return;
        const CRequester now = FindRequester(requesterId);
        if (now.client) m_global.BroadcastGeneralMsg(15, now.client);
    };

    if (order.HasRejectReason(MsgRejectReasons::NxRules)) {
        if (requester) {
            const bool ok = host.ConfirmNysePlus(order, false, requester.client, requester.window);
            answered();
            if (ok) {
                order.RemoveMsgReason(MsgReasons::CheckNxRules);
                resend();
            }
        }
    } else if (order.HasRejectReason(MsgRejectReasons::Nx30SecRule)) {
        COrderHold earlier = cache.HoldOrder(cache.FindRecentNysePlusOrder(order));
        if (earlier && requester) {
            // The countdown runs from the earlier order's time; the cached order may go meanwhile.
            const QString earlierTime = earlier.Get()->m_OrderTime;
            earlier.Release();
            const int answer = host.AskNysePlus30Sec(order, earlierTime, requester.client, requester.window);
            answered();
            if (answer == 101) order.RemoveMsgReason(MsgReasons::CheckNx30SecRule);
            if (answer == 100 || answer == 101) resend();
        }
    } else if (order.HasRejectReason(MsgRejectReasons::HardToBorrow) && order.m_LocateBroker.isEmpty() &&
               (m_global.m_stationCfg.m_features[1] & kLocateConfirm)) {
        if (cache.ConfirmNysePlusOrder(order, requester.client, requester.window) >= 0) resend();
    } else if (!((order.m_OrderFlags & kListsSwipeChild) && Setting("OES-Misc", "SwipeSuppress", 1))) {
        m_global.DistributeToSubscribers(order, nullptr);
        CReportNotice notice;
        // The message first, the reason under it (the single report adds the reasons).
        notice.heading =
            NoticeText(IDS_NOTICE_ORDER_REJECTED_REASON, "Order has been rejected for the following reason:");
        notice.text = order.m_Text;
        if (notice.text.isEmpty()) notice.text = CDisplayNames::GetRejectReasonText(order);
        notice.title = NoticeText(IDS_NOTICE_ORDER_REJECTED_TITLE, "Order Rejected");
        notice.single = true;
        NotifyReject(notice, requester);
    }

    // The smart swipe learns that its child came back.
    COrderUpdateMsg done;
    done.m_type = UpdateTypeOf(order.m_Instrument);
    done.m_Instrument = order.m_Instrument;
    done.m_BatchId = order.m_BatchId;
    done.m_TempId = order.m_TempId;
    done.m_Status = OrderStatus::Rejected;
    cache.OnSwipeChildDone(done);
}

const QString& CMsgHandler::NotReceivedText()
{
    static const QString text = QStringLiteral("Order not received by the server (connection lost)");
    return text;
}

void CMsgHandler::ReportOrdersNotReceived(char instrument)
{
    std::vector<CUnconfirmedOrder> lost = m_global.GetCache().TakeOrdersNotReceived(instrument);
    for (CUnconfirmedOrder& order : lost)
        ReportOrderNotReceived(order);
}

// Through the paths of an order the server rejected: the order's record as rejected with an
// order update to the windows, the local clients and the automation events, the reject record
// to its sender, a notice and a line in the log. Never sent again: the trader decides.
void CMsgHandler::ReportOrderNotReceived(CUnconfirmedOrder& lost)
{
    CBaseCache& cache = m_global.GetCache();
    COrderMsg& sent = *lost.order;
    const QString line = m_global.GetOrderChecker().DescribeOrder(sent);
    m_global.WriteLog(QStringLiteral("%1: %2 (%3)").arg(NotReceivedText(), line, sent.m_TempId));

    COrderHold order = cache.HoldOrder(cache.AddNotReceivedOrder(lost));
    if (order.Get()) {
        COrderUpdateMsg update;
        update.m_type = UpdateTypeOf(sent.m_Instrument);
        update.FillFromItem(*order.Get());
        update.m_Instrument = sent.m_Instrument;
        update.m_Action = 'A';
        update.m_Type = 'O';
        update.m_SubType = 'J';
        update.m_LogMsg = NotReceivedText() + QStringLiteral(": ") + line;
        m_global.GetAutomationHost().QueueOrderUpdateEvent(update);
        m_global.DistributeToSubscribers(update, order.Get());
        NotifyOrderUpdate(&update);
    }

    ClearForResend(sent);
    sent.SetRejectReason(MsgRejectReasons::NotFound);
    sent.m_Status = OrderStatus::Rejected;
    sent.m_Text = NotReceivedText();
    sent.m_DestThreadId = sent.m_SourceThreadId;
    m_global.GetAutomationHost().QueueOrderRejectEvent(sent);
    if (sent.m_DestThreadId != 0) m_global.RouteReplyToRequester(sent);
}

void CMsgHandler::OnBasketOrder(CBasketOrderMsg* basket, CDataSocket* link)
{
    // Only the data server returns baskets; a local client's basket is no rejection.
    if (link != m_global.GetDataSocket()) return;
    if (basket->m_DestThreadId != 0) m_global.RouteReplyToRequester(*basket);
    m_global.BroadcastMessage(*basket, nullptr, nullptr);
    // An accepted basket comes back with its record id and no reject reason.
    if (basket->m_rejectReasons.isEmpty()) return;
    CReportNotice notice;
    notice.text = NoticeText(IDS_NOTICE_BASKET_REJECTED_REASON, "Basket has been rejected for the following reason:");
    notice.heading = basket->m_Text;
    notice.title = NoticeText(IDS_NOTICE_BASKET_REJECTED_TITLE, "Basket Rejected");
    notice.hasBackground = true;
    notice.background = 0x006060;
    NotifyReject(notice, FindRequester(basket->m_DestThreadId));
}

void CMsgHandler::OnBasketUpdate(CBasketUpdateMsg* update)
{
    m_global.DistributeToSubscribers(*update, nullptr);
    if (!update->m_LogMsg.isEmpty() && (update->m_LogFlags & 0x1) && Setting("OES-Misc", "AlertBox", 0))
        ShowAlertNotice(update->m_LogMsg, update->m_LogFlags, false);
    if (update->m_Type != 'B' || update->m_SubType != 'J') return;
    CReportNotice notice;
    notice.text = QStringLiteral("The following basket has been rejected:");
    notice.heading = update->m_LogMsg;
    notice.title = QStringLiteral("Basket Rejected");
    notice.hasBackground = true;
    notice.background = 0x006060;
    notice.single = true;
    NotifyReject(notice);
}
