// Data server: login (accepted, rejected, new password; the station configuration
// follows an accepted login), logout, ping.
#include <QDateTime>
#include <openssl/crypto.h>

#include "platform/Cp1252.h"
#include "protocol/session/LoginMsgs.h"
#include "sim/AccountHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimServer.h"

namespace {

bool SamePassword(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x.size() == y.size() && CRYPTO_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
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

void Accept(SimConnection& conn, const CLoginMsg& rqst)
{
    const QDateTime now = QDateTime::currentDateTime();
    CLoginMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Pid = rqst.m_Pid;
    reply.m_ProcessType = rqst.m_ProcessType;
    reply.m_LocalHostName = rqst.m_LocalHostName.isEmpty() ? conn.m_peerIp : rqst.m_LocalHostName;
    reply.m_LocalIp = conn.m_peerIp;
    reply.m_LocalPort = conn.m_peerPort;
    reply.m_StationType = 'T';
    reply.m_AllowAcctMaint = true;
    reply.m_Time = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    reply.m_PriorTradingDate = now.addDays(now.date().dayOfWeek() == 1 ? -3 : -1).toString(QStringLiteral("yyyyMMdd"));
    reply.m_SettlementDate = now.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    reply.m_MarketOpenTime = QStringLiteral("093000");
    reply.m_MarketCloseTime = QStringLiteral("160000");
    reply.m_QuoteProvider = rqst.m_QuoteProvider;
    conn.Send(reply);
}

void HandleLogin(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CLoginMsg&>(msg);
    auto& users = conn.Server().Options().users;

    if ((rqst.m_LoginFlags & LoginFlagBits::NewPassword) == LoginFlagBits::NewPassword) {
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
        CLoginMsg reply(rqst);
        reply.SetDestFromSource(rqst);
        reply.m_LoginFlags = LoginFlagBits::PasswordChange;
        reply.m_Flags = 0;
        reply.ClearRejectReasons();
        reply.m_Text1.clear();
        conn.Send(reply);
        return;
    }

    auto it = users.find(rqst.m_Pid);
    if (it == users.end() || !SamePassword(rqst.m_Password, it->password)) {
        SimLog(QStringLiteral("login rejected for %1").arg(rqst.m_Pid));
        Reject(conn, rqst, MsgRejectReasons::AccessDenied, QStringLiteral("Invalid user name or password"));
        return;
    }
    if (it->mustChange) {
        conn.m_pendingChange = rqst.m_Pid;
        Reject(conn, rqst, 0, QStringLiteral("Password expired"), LoginReplyFlags::MustChangePassword);
        return;
    }
    conn.m_user = rqst.m_Pid;
    SimLog(QStringLiteral("login accepted for %1").arg(rqst.m_Pid));
    Accept(conn, rqst);
    SendStationConfig(conn, rqst);
}

void HandleLogout(SimConnection& conn, CBaseMsg& msg)
{
    const auto& logout = static_cast<CLogoutMsg&>(msg);
    SimLog(QStringLiteral("logout of %1 (reason %2)")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user)
               .arg(logout.m_LogoutReason));
    conn.m_user.clear();
}

// A data server takes pings without answering them.
void HandlePing(SimConnection&, CBaseMsg&) {}

const SimHandlerReg kLogin(SimRole::Data, MsgTypes::LoginMsg, &HandleLogin);
const SimHandlerReg kLogout(SimRole::Data, MsgTypes::LogoutMsg, &HandleLogout);
const SimHandlerReg kPing(SimRole::Data, MsgTypes::PingMsg, &HandlePing);

} // namespace
