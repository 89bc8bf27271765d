#include "core/orders/OrderChecker.h"

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"

QString COrderChecker::SendOrderMessage(COrderMsg& msg, CRegBase*, CDataSocket*, bool)
{
    // A new order is cached as the trader wrote it, before the send brings it to the
    // server's form; one that could not go out goes from the cache again.
    const bool created =
        msg.HasReason(MsgReasons::Create) && !msg.HasReason(MsgReasons::Cancel) && !msg.HasReason(MsgReasons::Replace);
    CBaseCache& cache = m_global.GetCache();
    if (created) cache.AddSentOrder(msg);
    if (!m_global.SendToServer(msg)) {
        if (created) cache.DropUnconfirmedOrder(msg);
        return {};
    }
    return msg.m_TempId.isEmpty() ? QStringLiteral("OK") : msg.m_TempId;
}

QString COrderChecker::CheckAndSendOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    return SendOrderMessage(msg, window, client, true);
}
