// Logins and logouts of the two login stages:
// - the connect server (SCSD) answers an accepted login with the list of servers (the
//   data server as "CS", the quote server as "QCS" of region "NA");
// - the data server accepts, rejects or demands a new password; the station
//   configuration follows an accepted login.
// Either can answer one accepted login of the run with a redirect (a connect info
// naming another address) instead.
#include <QDateTime>
#include <openssl/crypto.h>

#include "protocol/session/LoginMsgs.h"
#include "sim/SimClock.h"
#include "sim/AccountHandlers.h"
#include "sim/ClockHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// LoginFlags bit of a login whose Password is the new one: with 0x40 from the password
// dialog, alone in the answer to a demanded change.
constexpr qint32 kCarriesNewPassword = 0x04;

bool SamePassword(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x.size() == y.size() && CRYPTO_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

// The user of a login whose password matches; null otherwise.
SimUser* CheckCredentials(SimConnection& conn, const CLoginMsg& rqst)
{
    auto& users = conn.Server().Options().users;
    auto it = users.find(rqst.m_Pid);
    if (it == users.end() || !SamePassword(rqst.m_Password, it->password)) return nullptr;
    return &*it;
}

void Reject(SimConnection& conn, const CLoginMsg& rqst, int reason, const QString& text, int extraFlags = 0)
{
    CLoginMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Pid = rqst.m_Pid;
    reply.m_LoginFlags = rqst.m_LoginFlags & LoginFlagBits::PasswordChange;
    reply.m_Flags = extraFlags;
    if (reason) reply.SetRejectReason(reason);
    reply.m_Text1 = text;
    conn.Send(reply);
}

void RejectCredentials(SimConnection& conn, const CLoginMsg& rqst)
{
    SimLog(QStringLiteral("login rejected for %1").arg(rqst.m_Pid));
    // The same answer for an unknown user and a wrong password, so that neither is told apart.
    Reject(conn, rqst, MsgRejectReasons::InvalidPassword, QStringLiteral("Invalid user name or password"));
}

// Sends the redirect that is due on this server, if one is; unaddressed, since the
// workstation handles a connect info only when it names no requester.
bool Redirect(SimConnection& conn, const CLoginMsg& rqst)
{
    int port = 0;
    if (!conn.Server().TakeRedirect(port)) return false;
    SimLog(QStringLiteral("login of %1 redirected to 127.0.0.1:%2").arg(rqst.m_Pid).arg(port));
    CConnectInfoMsg redirect;
    redirect.m_CsIp = QStringLiteral("127.0.0.1");
    redirect.m_CsPort = port;
    conn.Send(redirect);
    return true;
}

// What both stages' replies to an accepted login say: who, where the client is seen
// from, and the station's permission words.
void FillReply(SimConnection& conn, const CLoginMsg& rqst, CLoginMsg& reply)
{
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Pid = rqst.m_Pid;
    reply.m_ProcessType = rqst.m_ProcessType;
    reply.m_LocalHostName = rqst.m_LocalHostName.isEmpty() ? conn.m_peerIp : rqst.m_LocalHostName;
    reply.m_LocalIp = conn.m_peerIp;
    reply.m_LocalPort = conn.m_peerPort;
    reply.m_StationType = 'T';
    reply.m_QuoteProvider = rqst.m_QuoteProvider;
    SimReply::SetFeatures(reply, SimReply::StationFeatures(conn));
}

void Accept(SimConnection& conn, const CLoginMsg& rqst)
{
    const QDateTime now = SimClock::Now();
    CLoginMsg reply;
    FillReply(conn, rqst, reply);
    reply.m_AllowAcctMaint = true;
    reply.m_Time = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    reply.m_PriorTradingDate = SimClock::PriorWeekday(now.date()).toString(QStringLiteral("yyyyMMdd"));
    reply.m_SettlementDate = now.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    reply.m_MarketOpenTime = QStringLiteral("093000");
    reply.m_MarketCloseTime = QStringLiteral("160000");
    conn.Send(reply);
}

// A login that carries a new password: the answer to a demanded change, or a change
// asked for by a logged-in user.
void ChangePassword(SimConnection& conn, const CLoginMsg& rqst)
{
    auto& users = conn.Server().Options().users;
    const QString& user = conn.m_pendingChange.isEmpty() ? conn.m_user : conn.m_pendingChange;
    auto it = users.find(user);
    if (user.isEmpty() || user != rqst.m_Pid || it == users.end()) {
        Reject(conn, rqst, MsgRejectReasons::AccessDenied, QStringLiteral("Log in before changing the password"));
        return;
    }
    if (rqst.m_Password.isEmpty() || SamePassword(rqst.m_Password, it->password)) {
        Reject(conn, rqst, 0, QStringLiteral("The new password must differ from the old one"),
               LoginReplyFlags::MustChangePassword);
        return;
    }
    it->password = rqst.m_Password;
    it->mustChange = false;
    conn.m_pendingChange.clear();
    SimLog(QStringLiteral("password changed for %1").arg(user));
    // The workstation keeps the reply's Password as the one of the session.
    CLoginMsg reply(rqst);
    reply.SetDestFromSource(rqst);
    reply.m_LoginFlags = LoginFlagBits::PasswordChange;
    reply.m_Flags = 0;
    reply.ClearRejectReasons();
    reply.m_Text1.clear();
    conn.Send(reply);
}

void HandleLogin(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CLoginMsg&>(msg);
    if (rqst.m_LoginFlags & kCarriesNewPassword) {
        ChangePassword(conn, rqst);
        return;
    }
    SimUser* user = CheckCredentials(conn, rqst);
    if (!user) {
        RejectCredentials(conn, rqst);
        return;
    }
    if (Redirect(conn, rqst)) return;
    if (user->mustChange) {
        conn.m_pendingChange = rqst.m_Pid;
        Reject(conn, rqst, 0, QStringLiteral("Password expired"), LoginReplyFlags::MustChangePassword);
        return;
    }
    conn.m_user = rqst.m_Pid;
    SimLog(QStringLiteral("login accepted for %1").arg(rqst.m_Pid));
    Accept(conn, rqst);
    SendStationConfig(conn, rqst);
    SendTimeZone(conn);
}

// The connect server hands the server list to any user whose password matches; a
// demanded password change is the data server's.
void HandleScsdLogin(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CLoginMsg&>(msg);
    if (!CheckCredentials(conn, rqst)) {
        RejectCredentials(conn, rqst);
        return;
    }
    if (Redirect(conn, rqst)) return;
    conn.m_user = rqst.m_Pid;
    const SimOptions& options = conn.Server().Options();
    CLoginMsg reply;
    FillReply(conn, rqst, reply);
    reply.m_Flags = LoginReplyFlags::ServerList;
    struct Entry {
        const char* type;
        const char* region;
        int port;
    } entries[] = {{"CS", "", options.dataPort}, {"QCS", "NA", options.quotePort}};
    qint32 recordId = 0;
    const auto user = options.users.constFind(rqst.m_Pid);
    const bool vendorQ = user != options.users.constEnd() && user->vendorQ;
    for (const Entry& e : entries) {
        if (vendorQ && QByteArray(e.type) == "QCS") continue;
        auto* item = new CLoginServerItem;
        item->m_Station = rqst.m_Pid;
        item->m_ServerType = QString::fromLatin1(e.type);
        item->m_Region = QString::fromLatin1(e.region);
        item->m_Ip = QStringLiteral("127.0.0.1");
        item->m_Port = e.port;
        item->m_RecordId = ++recordId;
        reply.m_servers.append(item);
    }
    SimLog(QStringLiteral("server list sent to %1").arg(rqst.m_Pid));
    conn.Send(reply);
}

void HandleLogout(SimConnection& conn, CBaseMsg& msg)
{
    const auto& logout = static_cast<CLogoutMsg&>(msg);
    SimLog(QStringLiteral("logout of %1 (reason %2)")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user)
               .arg(logout.m_LogoutReason));
    conn.m_user.clear();
}

const SimHandlerReg kLogin(SimRole::Data, MsgTypes::LoginMsg, &HandleLogin);
const SimHandlerReg kLogout(SimRole::Data, MsgTypes::LogoutMsg, &HandleLogout);
const SimHandlerReg kScsdLogin(SimRole::Scsd, MsgTypes::LoginMsg, &HandleScsdLogin);
const SimHandlerReg kScsdLogout(SimRole::Scsd, MsgTypes::LogoutMsg, &HandleLogout);

} // namespace
