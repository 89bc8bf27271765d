// Data server: basket requests. The simulated broker keeps no baskets, so every basket
// request comes back refused: the request itself with its reject reason and text, and
// a basket update that reports the rejection (Type 'B', SubType 'J') to the sender.
#include "protocol/records/BasketMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimServer.h"

namespace {

void HandleBasketOrder(SimConnection& conn, CBaseMsg& msg)
{
    auto& basket = static_cast<CBasketOrderMsg&>(msg);
    const bool loggedIn = !conn.m_user.isEmpty();
    const QString text = loggedIn ? QStringLiteral("Basket %1 not found").arg(basket.m_BasketName)
                                  : QStringLiteral("Log in before sending baskets");
    SimLog(QStringLiteral("basket of %1 rejected: %2").arg(loggedIn ? conn.m_user : QStringLiteral("-"), text));

    CBasketOrderMsg reply;
    reply.SetDestFromSource(basket);
    reply.m_Object = basket.m_Object;
    reply.m_BasketName = basket.m_BasketName;
    reply.m_BasketId = basket.m_BasketId;
    reply.m_RecordId = basket.m_RecordId;
    reply.m_Issues = basket.m_Issues;
    reply.m_Qty = basket.m_Qty;
    reply.m_OriginPid = basket.m_OriginPid;
    reply.m_msgReasons = basket.m_msgReasons;
    reply.SetRejectReason(loggedIn ? MsgRejectReasons::NotFound : MsgRejectReasons::AccessDenied);
    reply.m_Text = text;
    conn.Send(reply);
    if (!loggedIn) return;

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

const SimHandlerReg kBasketOrder(SimRole::Data, MsgTypes::BasketOrderMsg, &HandleBasketOrder);

} // namespace
