/*
 * Decides who may ask, what a station is permitted and which connections receive a report. A
 * connection's m_user drives this: empty means not logged in, otherwise it is the key into the
 * server's user options. Both Publish overloads end in the one that takes the server.
 */
#include "sim/SimReplies.h"

#include <algorithm>

#include "sim/SimConnection.h"
#include "sim/SimLogList.h"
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

// An empty station does not help before login: the user test comes first and refuses.
bool MayAsk(SimConnection& conn, const QString& station, CBaseMsg& reply)
{
    if (!conn.m_user.isEmpty() && (station.isEmpty() || station == conn.m_user)) return true;
    reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    return false;
}

void ReturnRefused(CBaseMsg& rqst, int reason)
{
    // The destination is copied from the source fields before those are cleared; the other way
    // round the refusal would have no address.
    rqst.SetDestFromSource(rqst);
    rqst.m_SourceHostName.clear();
    rqst.m_SourceIp.clear();
    rqst.m_SourcePort = 0;
    rqst.m_SourceThreadId = 0;
    rqst.SetRejectReason(reason);
}

// Starts from bits common to all stations and adds those of the user's options. Order matters for
// bit 12: it is set at the start and noFutures clears it afterwards.
FeatureWords StationFeatures(SimConnection& conn)
{
    FeatureWords f;
    for (int bit : {3, 4, 12, 13, 15, 20})
        f.words[0] |= 1u << bit;
    if (conn.Server().Options().dataTls) f.words[3] |= 0x2;
    // Market data may go to automation clients.
    f.words[4] |= 1u << 3;
    if (conn.Server().Options().users.value(conn.m_user).carded) f.words[0] |= 1u << 18;
    const SimUser user = conn.Server().Options().users.value(conn.m_user);
    if (user.futuresLadder) f.words[3] |= 1u << 24;
    if (user.complexOptions) f.words[2] |= 0x8000;
    if (user.coveredCallsOnly) f.words[2] |= 0x10000;
    if (user.keepOptionQuotes) f.words[2] |= 0x20000;
    if (user.fourDestinations) f.words[4] |= 0x10;
    if (user.repeatHotKeys) f.words[0] |= 1u << 25;
    if (user.unthrottled) f.words[0] |= 1u << 28;
    // Includes the bit of unthrottled, so either option alone sets bit 28.
    if (user.unpaced) f.words[0] |= (1u << 28) | (1u << 29);
    if (user.multiDestLists) f.words[1] |= 0x1;
    if (user.swipe) f.words[0] |= 0x20000;
    if (user.locates) f.words[1] |= 1u << 19;
    if (user.dde) f.words[0] |= 1u << 2;
    if (user.noFutures) f.words[0] &= ~(1u << 12);
    if (user.vendorT) f.words[3] |= 0x1 | 0x2000; // London and Hong Kong
    return f;
}

void Publish(SimConnection& conn, CBaseMsg& report, const QString& acct)
{
    Publish(conn.Server(), report, acct);
}

void Publish(SimServer& server, CBaseMsg& report, const QString& acct)
{
    // Copying from a blank message's source leaves the report without an addressee.
    report.SetDestFromSource(CBaseMsg());
    // Runs once per report, outside the loop, even when no connected user holds the account.
    SimLogList::Record(server.Options(), report);
    const QList<SimConnection*> all = server.Connections(); // a failed send drops from the list
    for (SimConnection* other : all) {
        if (!other->m_user.isEmpty() && AccountsOf(*other).contains(acct)) other->Send(report);
    }
}

} // namespace SimReply
