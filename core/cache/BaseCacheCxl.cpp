// The cache's cancel/replace tracking: a cancel or replace of an automation client for
// an order whose last request the server has not confirmed yet waits for the
// confirmation; and the algorithmic parameter records of the equity orders.
#include <QDateTime>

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
    return false;
}

bool CBaseCache::IsOrderTimeStale(const COrderMsg& msg)
{
    const COrderUpdateItem* order = FindOrderForMsg(msg);
    if (!order || order->m_OrderTime.isEmpty()) return false;
    const QDateTime sent = QDateTime::fromString(order->m_OrderTime, QStringLiteral("yyyyMMddHHmmss"));
    if (!sent.isValid()) return false;
    return m_global.GetServerTime() - sent.toSecsSinceEpoch() >= 10;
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
