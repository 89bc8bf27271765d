/*
 * Logs in by sending one request and taking its two answers in arrival order.
 */
#include "sim/SimSession.h"

#include "protocol/accounts/StationConfigMsgs.h"

bool Session::Login(const QString& user, const QString& password)
{
    link.SendLogin(user, password);
    auto reply = Next<CLoginMsg>();
    return reply && reply->m_rejectReasons.isEmpty() && Next<CStationConfigMsg>();
}
