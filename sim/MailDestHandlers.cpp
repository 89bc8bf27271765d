// Data server: internal mail between stations, the trader's destination list, and the
// subscriptions that a workstation registers for its satellites.
#include <QDateTime>

#include "protocol/admin/MailMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/ClassicAlgoHandlers.h"
#include "sim/AlgoHandlers.h"
#include "sim/DeskHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// A new mail goes to every logged-in connection of its stations (every user when it
// names none) as a delivered mail. The sender is the user logged in on the connection,
// whatever the message says.
void HandleNewMail(SimConnection& conn, CBaseMsg& msg)
{
    const auto& mail = static_cast<CNewMailMsg&>(msg);
    if (conn.m_user.isEmpty() || mail.m_Text.isEmpty()) return;
    CMailMsg delivered;
    delivered.m_Text = mail.m_Text;
    delivered.m_Flags = mail.m_Flags;
    delivered.m_OriginPid = conn.m_user;
    delivered.m_Time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    int sent = 0;
    const QList<SimConnection*> all = conn.Server().Connections();
    for (SimConnection* other : all) {
        if (other->m_user.isEmpty()) continue;
        if (!mail.m_Station.isEmpty() && !mail.m_Station.contains(other->m_user)) continue;
        delivered.m_Station = other->m_user;
        delivered.m_Object = other->m_user;
        if (other->Send(delivered)) ++sent;
    }
    SimLog(QStringLiteral("mail from %1 delivered to %2 connection(s)").arg(conn.m_user).arg(sent));
}

// The destinations every simulated station may route to.
void HandleDestList(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CPropDestListRqstMsg&>(msg);
    CPropDestListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        reply.m_Station = conn.m_user;
        static const struct {
            const char* dest;
            const char* description;
            char instrument;
        } kDests[] = {{"NSDQ", "Nasdaq", 'E'},       {"ARCA", "NYSE Arca", 'E'},
                      {"CBOE", "Cboe Options", 'O'}, {"ISE", "Nasdaq ISE", 'O'},
                      {"PHLX", "Nasdaq PHLX", 'O'},  {"AMEX", "NYSE American Options", 'O'},
                      {"BOSX", "BOX Options", 'O'},  {"MIAX", "MIAX Options", 'O'},
                      {"GLBX", "Globex", 'F'},       {"DESK", "Order Desk", 'E'}};
        // The desk's route only for a user with desk accounts (sim/DeskHandlers.h).
        const bool desk = SimDesk::HasDeskAccount(conn);
        for (const auto& d : kDests) {
            if (!desk && qstrcmp(d.dest, "DESK") == 0) continue;
            CPropDestItem item;
            item.m_Dest = QString::fromLatin1(d.dest);
            item.m_Description = QString::fromLatin1(d.description);
            item.m_RealDest = item.m_Dest;
            item.m_Instrument = d.instrument;
            item.m_Type = 'R';
            reply.m_Dests.append(item);
        }
        SimAlgo::AppendDestinations(reply.m_Dests);
        SimClassicAlgo::AppendDests(reply.m_Dests);
    }
    conn.Send(reply);
}

// A workstation registers the keys its satellites want; the server only notes them.
void HandleMailRegister(SimConnection& conn, CBaseMsg& msg)
{
    const auto& reg = static_cast<CRegisterMsg&>(msg);
    QStringList types;
    for (int t : reg.m_RegisterMsgType)
        types << QString::number(t);
    SimLog(QStringLiteral("%1 %2 %3 for types %4")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user,
                    reg.m_Registering ? QStringLiteral("registers") : QStringLiteral("unregisters"),
                    reg.m_RegisterObject.join(QLatin1Char(',')), types.join(QLatin1Char(','))));
}

const SimHandlerReg kNewMail(SimRole::Data, MsgTypes::NewMailMsg, &HandleNewMail);
const SimHandlerReg kDestList(SimRole::Data, MsgTypes::PropDestListRqstMsg, &HandleDestList);
const SimHandlerReg kMailRegister(SimRole::Data, MsgTypes::RegisterMsg, &HandleMailRegister);

} // namespace
