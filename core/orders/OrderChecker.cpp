#include "core/orders/OrderChecker.h"

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"

QString COrderChecker::SendOrderMessage(COrderMsg& msg, CRegBase*, CDataSocket*, bool)
{
    if (!m_global.SendToServer(msg)) return {};
    if (msg.HasReason(MsgReasons::Create) && !msg.HasReason(MsgReasons::Cancel) && !msg.HasReason(MsgReasons::Replace))
        m_global.GetCache().AddSentOrder(msg);
    return msg.m_TempId.isEmpty() ? QStringLiteral("OK") : msg.m_TempId;
}

QString COrderChecker::CheckAndSendOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    return SendOrderMessage(msg, window, client, true);
}
