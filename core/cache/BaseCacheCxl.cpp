// The cache's cancel/replace tracking: a cancel or replace of an automation client for
// an order whose last request the server has not confirmed yet waits for the
// confirmation; and the algorithmic parameter records of the equity orders.
#include <QDateTime>
#include <vector>

#include "core/cache/BaseCache.h"
#include "core/cache/OrderCxlInfo.h"
#include "core/cache/OrderFix.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"

COrderCxlInfo::COrderCxlInfo() = default;

COrderCxlInfo::~COrderCxlInfo() = default;

namespace {
COwned<COrderCxlInfo> NewCxlInfo(bool confirmed, const QString& clOrdId)
{
    COwned<COrderCxlInfo> info = MakeOwned<COrderCxlInfo>();
    info->m_confirmed = confirmed;
    info->m_clOrdId = clOrdId;
    return info;
}
} // namespace

COrderCxlInfo* CBaseCache::FindCxlInfo(qint32 recordId)
{
    auto it = m_cxlByRecordId.find(recordId);
    return it == m_cxlByRecordId.end() ? nullptr : it->second.get();
}

COrderCxlInfo* CBaseCache::FindCxlInfo(QStringView clOrdId)
{
    auto it = m_cxlByClOrdId.find(clOrdId);
    return it == m_cxlByClOrdId.end() ? nullptr : it->second.get();
}

void CBaseCache::CreateCxlInfos(const COrderUpdateItem& order)
{
    const bool confirmed = order.m_MsgConfirm == 'X';
    if (!m_cxlByRecordId.count(order.m_RecordId))
        m_cxlByRecordId.emplace(order.m_RecordId, NewCxlInfo(confirmed, order.m_ClOrdId));
    if (!order.m_ClOrdId.isEmpty() && !m_cxlByClOrdId.count(QStringView(order.m_ClOrdId)))
        m_cxlByClOrdId.emplace(order.m_ClOrdId, NewCxlInfo(confirmed, QString()));
}

void CBaseCache::CreateCxlInfosForAck(const CAckMsg& ack)
{
    if (!m_cxlByRecordId.count(ack.m_OrderRecordId))
        m_cxlByRecordId.emplace(ack.m_OrderRecordId, NewCxlInfo(false, ack.m_ClOrdId));
    if (!ack.m_ClOrdId.isEmpty() && !m_cxlByClOrdId.count(QStringView(ack.m_ClOrdId)))
        m_cxlByClOrdId.emplace(ack.m_ClOrdId, NewCxlInfo(false, QString()));
}

void CBaseCache::NoteRequestClOrdId(const QString& clOrdId)
{
    if (!clOrdId.isEmpty() && !m_cxlByClOrdId.count(QStringView(clOrdId)))
        m_cxlByClOrdId.emplace(clOrdId, NewCxlInfo(false, QString()));
}

void CBaseCache::RemoveCxlInfos(const COrderUpdateItem& order)
{
    auto it = m_cxlByRecordId.find(order.m_RecordId);
    if (it != m_cxlByRecordId.end()) {
        if (!it->second->m_clOrdId.isEmpty()) m_cxlByClOrdId.erase(it->second->m_clOrdId);
        m_cxlByRecordId.erase(it);
    }
    if (!order.m_ClOrdId.isEmpty()) m_cxlByClOrdId.erase(order.m_ClOrdId);
}

bool CBaseCache::TrackCancelReplace(COrderMsg& msg, bool track)
{
    if (msg.m_Side == 'X') msg.m_Side = 0;
    if (!track) return true;
    COrderCxlInfo* info = !msg.m_ClOrdId.isEmpty() && !msg.m_OldClOrdId.isEmpty()
                              ? FindCxlInfo(QStringView(msg.m_OldClOrdId))
                              : FindCxlInfo(msg.m_RecordId);
    if (!info) return IsOrderTimeStale(msg);
    info->m_pending = true;
    if (info->m_confirmed) {
        info->m_pending = false;
        return true;
    }
    // A request that goes out now leaves nothing waiting: the confirmation would send
    // the same request a second time.
    if (IsOrderTimeStale(msg)) {
        info->m_held.reset();
        info->m_pending = false;
        return true;
    }
    info->m_held = std::make_unique<COrderMsg>();
    CopyWholeOrderMsg(*info->m_held, msg);
    if (!info->m_held) {
        // It cannot wait: it goes now rather than never.
        info->m_pending = false;
        return true;
    }
    ShowRequestWaiting(msg);
    return false;
}

// The order shows the request waiting for it, as pending cancel or pending replace, until the
// server's next word on the order.
void CBaseCache::ShowRequestWaiting(const COrderMsg& msg)
{
    COrderUpdateItem* order = FindOrderOfRequest(msg);
    if (!order || !CGlobal::IsOpenOrderStatus(order->m_Status)) return;
    order->m_Status = msg.HasReason(MsgReasons::Cancel) ? OrderStatus::PendingCancel : OrderStatus::PendingReplace;
    order->m_UpdateTime =
        QDateTime::fromSecsSinceEpoch(m_global.GetServerTime()).toString(QStringLiteral("yyyyMMddHHmmss"));
    COrderHold hold = HoldOrder(order);
    m_global.GetOrderChecker().NotifyMonitors(*order, 'U');
}

bool CBaseCache::IsOrderTimeStale(const COrderMsg& msg)
{
    return IsOrderTimeStale(msg, m_global.GetServerTime());
}

// The order a cancel or replace is for: by its record id, else by the client id it names as
// the old one (its own client id is the request's, no order's yet).
COrderUpdateItem* CBaseCache::FindOrderOfRequest(const COrderMsg& msg)
{
    if (msg.m_RecordId > 0) {
        COrderMap* open = GetOpenOrderMap(msg.m_Instrument);
        if (!open) return FindOpenOrder(msg.m_RecordId);
        auto it = open->find(QString::number(msg.m_RecordId));
        return it == open->end() ? nullptr : it->second;
    }
    if (!msg.m_OldClOrdId.isEmpty()) return FindOrderByClOrdId(msg.m_OldClOrdId);
    return FindOrderForMsg(msg);
}

bool CBaseCache::IsOrderTimeStale(const COrderMsg& msg, qint64 nowSecs)
{
    const COrderUpdateItem* order = FindOrderOfRequest(msg);
    if (!order || order->m_OrderTime.isEmpty()) return false;
    const QDateTime sent = QDateTime::fromString(order->m_OrderTime, QStringLiteral("yyyyMMddHHmmss"));
    if (!sent.isValid()) return false;
    return nowSecs - sent.toSecsSinceEpoch() >= 10;
}

void CBaseCache::SendStaleHeldRequests()
{
    SendStaleHeldRequests(m_global.GetServerTime());
}

// A held cancel or replace does not wait for ever: once its order is 10 seconds old it goes
// without the confirmation, as a new request would. The confirmation sends nothing more.
void CBaseCache::SendStaleHeldRequests(qint64 nowSecs)
{
    const auto due = [&](const COrderCxlInfo* info) {
        return info && info->m_pending && info->m_held && IsOrderTimeStale(*info->m_held, nowSecs);
    };
    // Keys first: a send may serve the event loop (the throttle), and a message may change the records.
    std::vector<qint32> byRecord;
    std::vector<QString> byClient;
    for (const auto& [recordId, info] : m_cxlByRecordId)
        if (due(info.get())) byRecord.push_back(recordId);
    for (const auto& [clOrdId, info] : m_cxlByClOrdId)
        if (due(info.get())) byClient.push_back(clOrdId);
    for (qint32 recordId : byRecord)
        SendStaleHeld(recordId, QString(), nowSecs);
    for (const QString& clOrdId : byClient)
        SendStaleHeld(0, clOrdId, nowSecs);
}

void CBaseCache::SendStaleHeld(qint32 recordId, const QString& clOrdId, qint64 nowSecs)
{
    const auto find = [&] { return clOrdId.isEmpty() ? FindCxlInfo(recordId) : FindCxlInfo(QStringView(clOrdId)); };
    COrderCxlInfo* info = find();
    if (!info || !info->m_pending || !info->m_held || !IsOrderTimeStale(*info->m_held, nowSecs)) return;
    // A copy goes: the record may go while the send serves the event loop.
    COrderMsg request;
    CopyWholeOrderMsg(request, *info->m_held);
    info->m_pending = false;
    const bool cancel = request.HasReason(MsgReasons::Cancel);
    const qint32 orderId = request.m_RecordId;
    const QString key = request.m_OldClOrdId.isEmpty() ? request.m_ClOrdId : request.m_OldClOrdId;
    if (m_global.GetOrderChecker().SendOrderMessage(request, nullptr, nullptr, true).isEmpty()) {
        // Not out (no connection, or a second action in the second): the next tick tries again.
        if (COrderCxlInfo* again = find(); again && again->m_held) again->m_pending = true;
        return;
    }
    m_global.WriteLog(QStringLiteral("Held %1 sent without the order's confirmation: the order is 10 seconds old "
                                     "(RecID %2%3)")
                          .arg(cancel ? QStringLiteral("cancel") : QStringLiteral("replace"))
                          .arg(orderId)
                          .arg(key.isEmpty() ? QString() : QStringLiteral(", ClOrdId ") + key));
}

void CBaseCache::OnCancelConfirmed(const COrderIdMsg& msg)
{
    if (msg.m_MsgConfirm != 'X') return;
    if (COrderCxlInfo* info = FindCxlInfo(msg.m_RecordId)) {
        info->m_confirmed = true;
        if (info->m_pending) {
            SendPendingReplace(msg.m_RecordId);
            return;
        }
    }
    if (msg.m_ClOrdId.isEmpty()) return;
    if (COrderCxlInfo* info = FindCxlInfo(QStringView(msg.m_ClOrdId))) {
        info->m_confirmed = true;
        if (info->m_pending) SendPendingReplace(msg.m_ClOrdId);
    }
}

namespace {
void SendHeld(CGlobal& global, COrderCxlInfo* info)
{
    if (!info) return;
    info->m_pending = false;
    // The held request stays with the record until a later one replaces it.
    if (info->m_held) global.GetOrderChecker().SendOrderMessage(*info->m_held, nullptr, nullptr, true);
}
} // namespace

void CBaseCache::SendPendingReplace(const QString& clOrdId)
{
    SendHeld(m_global, FindCxlInfo(QStringView(clOrdId)));
}

void CBaseCache::SendPendingReplace(qint32 recordId)
{
    SendHeld(m_global, FindCxlInfo(recordId));
}

void CBaseCache::UpdateOrderFix(const COrderUpdateItem& order)
{
    if (order.m_Instrument != 'E') return;
    if (order.m_Fix1.isEmpty() && order.m_Fix2.isEmpty()) {
        m_orderFix.erase(order.m_RecordId);
        return;
    }
    auto it = m_orderFix.find(order.m_RecordId);
    if (it == m_orderFix.end()) it = m_orderFix.emplace(order.m_RecordId, MakeOwned<COrderFix>()).first;
    it->second->ParseTags(order.m_Fix1 + order.m_Fix2);
}

COrderFix* CBaseCache::FindOrderFix(qint32 recordId)
{
    auto it = m_orderFix.find(recordId);
    return it == m_orderFix.end() ? nullptr : it->second.get();
}
