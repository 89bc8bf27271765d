// The cache's journal of the orders that went out and that the server has not confirmed yet
// (by TempId). An order whose link was lost on the way is not sent again on a guess: after
// the next login the order list says whether the server has it, and the orders it does not
// have are reported to their senders as not received.
#include <QDateTime>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

void CBaseCache::NoteOrderOnWire(const COrderMsg& msg)
{
    if (msg.m_TempId.isEmpty() || OrderIndex(msg.m_Instrument) < 0) return;
    CUnconfirmedOrder entry;
    entry.order = MakeOwned<COrderMsg>();
    CopyWholeOrderMsg(*entry.order, msg);
    entry.sentAt = m_global.GetServerTime();
    m_unconfirmedOrders.insert_or_assign(msg.m_TempId, std::move(entry));
}

void CBaseCache::ConfirmOrderOnWire(const QString& tempId)
{
    if (tempId.isEmpty() || m_unconfirmedOrders.empty()) return;
    m_unconfirmedOrders.erase(tempId);
}

void CBaseCache::MarkUnconfirmedForRelogin()
{
    for (auto& [tempId, entry] : m_unconfirmedOrders)
        entry.crossedLogin = true;
}

std::vector<CUnconfirmedOrder> CBaseCache::TakeOrdersNotReceived(char instrument)
{
    std::vector<CUnconfirmedOrder> lost;
    for (auto it = m_unconfirmedOrders.begin(); it != m_unconfirmedOrders.end();) {
        if (it->second.crossedLogin && it->second.order->m_Instrument == instrument) {
            lost.push_back(std::move(it->second));
            it = m_unconfirmedOrders.erase(it);
        } else {
            ++it;
        }
    }
    // In the order they went out.
    std::sort(lost.begin(), lost.end(), [](const CUnconfirmedOrder& a, const CUnconfirmedOrder& b) {
        return a.sentAt != b.sentAt ? a.sentAt < b.sentAt : a.order->m_TempId < b.order->m_TempId;
    });
    return lost;
}

COrderUpdateItem* CBaseCache::AddNotReceivedOrder(const CUnconfirmedOrder& lost)
{
    const COrderMsg& msg = *lost.order;
    COrderUpdateItem* order = AddSentOrder(msg);
    if (!order) return nullptr;
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    order->m_OrderTime = QDateTime::fromSecsSinceEpoch(lost.sentAt).toString(format);
    order->m_UpdateTime = QDateTime::fromSecsSinceEpoch(m_global.GetServerTime()).toString(format);
    if (order->m_Station.isEmpty()) order->m_Station = m_global.GetTraderId();
    order->m_Status = OrderStatus::Rejected;
    order->m_LvsQty = 0;
    // Not open: it leaves the open orders.
    if (COrderMap* open = GetOpenOrderMap(msg.m_Instrument)) open->erase(msg.m_TempId);
    return order;
}
