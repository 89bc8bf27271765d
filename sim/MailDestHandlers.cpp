// Data server: internal mail between stations, the trader's destination list, and the
// subscriptions that a workstation registers for its satellites.
#include <QDateTime>

#include "protocol/admin/MailMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/SimClock.h"
#include "sim/ClassicAlgoHandlers.h"
#include "sim/AlgoHandlers.h"
#include "sim/DeskHandlers.h"
#include "sim/SimLogList.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// The day's mail, oldest first; its record ids count from 1.
struct SimStoredMail {
    CMailItem item;
    QStringList stations; // the named recipients of a mail to stations
};
std::vector<SimStoredMail>& StoredMail()
{
    static std::vector<SimStoredMail> mail;
    return mail;
}

// Whether a user is a recipient of a mail: everyone for a mail to all, the named stations for a mail
// to stations (no station type, or 'T'); managers and super managers are no simulated user's role.
bool IsRecipient(const SimStoredMail& mail, const QString& user)
{
    switch (mail.item.m_StationType) {
    case '*': return true;
    case 0:
    case 'T': return mail.stations.isEmpty() || mail.stations.contains(user);
    default: return false;
    }
}

// Keeps the mail and delivers it to every logged-in connection of its recipients (its sender gets it
// in the mail list).
void Deliver(SimServer& server, const QString& from, const CNewMailMsg& mail)
{
    SimStoredMail stored;
    stored.item.m_Text = mail.m_Text;
    stored.item.m_OriginPid = from;
    stored.item.m_StationType = mail.m_StationType;
    stored.item.m_Time = SimClock::NowText();
    stored.stations = mail.m_Station;
    stored.item.m_Station = mail.m_Station.value(0);
    // Flagged mail is a notice of the moment: not kept in the list.
    if (!(mail.m_Flags & 1)) {
        stored.item.m_RecordId = qint32(StoredMail().size()) + 1;
        StoredMail().push_back(stored);
    }
    CMailMsg delivered;
    delivered.m_Text = mail.m_Text;
    delivered.m_Flags = mail.m_Flags;
    delivered.m_OriginPid = from;
    delivered.m_StationType = mail.m_StationType;
    delivered.m_Time = stored.item.m_Time;
    int sent = 0;
    const QList<SimConnection*> all = server.Connections();
    for (SimConnection* other : all) {
        if (other->m_user.isEmpty() || !IsRecipient(stored, other->m_user)) continue;
        delivered.m_Station = stored.stations.isEmpty() ? other->m_user : stored.item.m_Station;
        delivered.m_Object = other->m_user;
        if (other->Send(delivered)) ++sent;
    }
    SimLog(QStringLiteral("mail from %1 delivered to %2 connection(s)").arg(from).arg(sent));
}

// The sender is the user logged in on the connection, whatever the message says.
void HandleNewMail(SimConnection& conn, CBaseMsg& msg)
{
    const auto& mail = static_cast<CNewMailMsg&>(msg);
    if (conn.m_user.isEmpty() || mail.m_Text.isEmpty()) return;
    Deliver(conn.Server(), conn.m_user, mail);
}

// The asker's stored mail after RecordId, oldest first, at most RecordCnt entries.
void HandleMailList(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CMailListRqstMsg&>(msg);
    CMailListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Station = rqst.m_Station;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstRecordCnt = rqst.m_RecordCnt;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        for (const SimStoredMail& mail : StoredMail()) {
            // The sender's copy is in the sender's list.
            const bool mine = mail.item.m_OriginPid == conn.m_user || IsRecipient(mail, conn.m_user);
            if (mail.item.m_RecordId <= rqst.m_RecordId || !mine) continue;
            *reply.m_items.AddNew() = mail.item;
            if (rqst.m_RecordCnt > 0 && reply.m_items.size() >= rqst.m_RecordCnt) break;
        }
    }
    conn.Send(reply);
}

// The destinations every simulated station may route to, each instrument's in the broker's order: the
// first futures destination (GLBX, the CME's Globex, where every listed contract trades) is the
// station's futures route until the trader sets one.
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
                      {"GLBX", "Globex", 'F'},       {"DESK", "Order Desk", 'E'},
                      {"DESK", "Order Desk", 'F'}};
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
        // The locate route only for a user with locates.
        if (conn.Server().Options().users.value(conn.m_user).locates) {
            CPropDestItem item;
            item.m_Dest = item.m_RealDest = QStringLiteral("LOCATE");
            item.m_Description = QStringLiteral("Locates");
            item.m_Instrument = 'B';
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
const SimHandlerReg kMailList(SimRole::Data, MsgTypes::MailListRqstMsg, &HandleMailList);
const SimHandlerReg kDestList(SimRole::Data, MsgTypes::PropDestListRqstMsg, &HandleDestList);
const SimHandlerReg kMailRegister(SimRole::Data, MsgTypes::RegisterMsg, &HandleMailRegister);

} // namespace

namespace SimMail {

bool Command(SimServer& data, const QByteArray& line)
{
    // "mail FROM N TEXT": N mails from the user FROM to all ("TEXT 1" ... when N is above 1).
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 4 || words[0] != "mail" || words[1].isEmpty()) return false;
    bool ok = false;
    const int n = words[2].toInt(&ok);
    if (!ok || n < 1 || n > 10000) return false;
    const QString text = QString::fromUtf8(words.mid(3).join(' '));
    CNewMailMsg mail;
    mail.m_StationType = '*';
    for (int i = 1; i <= n; ++i) {
        mail.m_Text = n == 1 ? text : QStringLiteral("%1 %2").arg(text).arg(i);
        Deliver(data, QString::fromUtf8(words[1]), mail);
    }
    return true;
}

} // namespace SimMail
