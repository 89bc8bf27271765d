#include "sim/SimReplies.h"

#include <algorithm>

#include "sim/SimConnection.h"
#include "sim/SimServer.h"

namespace SimReply {

QStringList AccountsOf(SimConnection& conn)
{
    if (conn.m_user.isEmpty()) return {};
    return conn.Server().Options().users.value(conn.m_user).accounts;
}

int PageSize(qint32 requested)
{
    return requested <= 0 ? PageLimit : std::min(requested, PageLimit);
}

bool MayAsk(SimConnection& conn, const QString& station, CBaseMsg& reply)
{
    if (!conn.m_user.isEmpty() && (station.isEmpty() || station == conn.m_user)) return true;
    reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    return false;
}

void Publish(SimConnection& conn, const CBaseMsg& rqst, CBaseMsg& report, const QString& acct)
{
    report.SetDestFromSource(rqst);
    conn.Send(report);
    report.SetDestFromSource(CBaseMsg());
    const QList<SimConnection*> all = conn.Server().Connections(); // a failed send drops from the list
    for (SimConnection* other : all) {
        if (other != &conn && !other->m_user.isEmpty() && AccountsOf(*other).contains(acct)) other->Send(report);
    }
}

} // namespace SimReply
