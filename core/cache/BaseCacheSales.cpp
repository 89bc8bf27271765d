// The data cache's part in the sale position rules: open long sales, and the cancels that make
// room for a long sale once it went out.
#include "core/cache/BaseCache.h"
#include "protocol/orders/OrderUpdateMsgs.h"

bool CBaseCache::HasOpenSellOrders(const COrderMsg& msg)
{
    return HasOpenSellOrder(msg);
}

int CBaseCache::CancelOrdersById(const std::vector<qint32>& recordIds, char instrument)
{
    int sent = 0;
    for (const qint32 recordId : recordIds) {
        // Looked up again: an order filled, cancelled or held since it was picked is left alone.
        const COrderUpdateItem* order = FindOpenOrder(recordId);
        if (!order || order->m_LvsQty <= 0 || IsHeldOrder(*order)) continue;
        SendCancelOrder(*order, instrument);
        ++sent;
    }
    return sent;
}
