// CMsgHandler: the login reply, the station configuration and the logout.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/ServerPing.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
const QString kValuesFile = QStringLiteral("$JuxValues.ini");
const QString kSpecialValues = QStringLiteral("SpecialValues");
constexpr int kMainWindowType = 151;

namespace LoginBits {
constexpr qint32 PasswordChangeAnswer = 0x40; // LoginFlags
constexpr qint32 ServerStop = 0x01;           // Flags
constexpr qint32 NewPasswordRequired = 0x10;
constexpr qint32 ServerList = 0x40;
constexpr qint32 ChooseServers = 0x800000; // Features2
} // namespace LoginBits

QString Where(const CDataSocket* socket)
{
    if (!socket) return QStringLiteral(":0");
    const QString host = socket->m_peerIp.isEmpty() ? socket->m_connectHost : socket->m_peerIp;
    return QStringLiteral("%1:%2").arg(host).arg(socket->m_peerPort);
}

void SetSpecialValue(const QString& key, const QString& value)
{
    if (value.isNull())
        Ini::DeleteKey(kSpecialValues, key, kValuesFile);
    else
        Ini::WriteString(kSpecialValues, key, value, kValuesFile);
}
} // namespace

void CMsgHandler::OnLoginReply(CLoginMsg* reply, CDataSocket* link)
{
    CWindowHost& host = m_global.GetWindowHost();
    const bool rejected = !reply->m_rejectReasons.isEmpty();

    if (reply->m_LoginFlags & LoginBits::PasswordChangeAnswer) {
        if (!rejected && !(reply->m_Flags & LoginBits::NewPasswordRequired)) {
            host.RememberPassword(reply->m_Password);
            host.ShowMessageBox(QStringLiteral("Password changed successfully."), NoticeIcons::Information);
        } else {
            host.ShowMessageBox(reply->m_Text1, NoticeIcons::Exclamation);
            host.EditPassword();
        }
        return;
    }

    if (rejected) {
        if (m_global.IsReloginPending()) {
            m_global.Relogin();
            return;
        }
        if (reply->HasRejectReason(MsgRejectReasons::AccessDenied)) {
            const QString text = reply->m_Text1.isEmpty() ? QStringLiteral("Access denied to CS") : reply->m_Text1;
            m_global.AddLoginProgress(text);
            m_global.WriteLog(QStringLiteral("%1(%2)").arg(text, Where(link)));
            if (reply->HasRejectReason(41)) {
                host.ShowMessageBox(reply->m_Text1, NoticeIcons::Error);
                host.ExitProgram(false);
                return;
            }
            if (link)
                m_global.RememberRefusedServer(link->m_peerIp.isEmpty() ? link->m_connectHost : link->m_peerIp,
                                               link->m_peerPort);
            m_global.Logout(16, 0, false, QString());
            return;
        }
        host.SetReconnectTimer(false);
        if (host.RunLoginRejectDialog(*reply)) {
            m_global.Logout(5, reply->HasRejectReason(32) ? 43 : 0, false, QString());
            m_global.PromptLoginAndConnect(1);
        } else {
            host.ExitProgram(true);
        }
        return;
    }

    if (reply->m_Flags & LoginBits::NewPasswordRequired) {
        host.SetReconnectTimer(false);
        QString password;
        if (!host.RunNewPasswordDialog(*reply, password)) {
            host.ExitProgram(true);
            return;
        }
        CLoginMsg login;
        m_global.CopyLoginMsg(login, *reply);
        login.m_Password = password;
        login.m_Flags = 0;
        login.m_LoginFlags = 4;
        if (CDataSocket* socket = m_global.GetDataSocket(); socket && CDataSocket::IsLive(socket))
            socket->FillSourceInfo(login);
        login.m_SourceThreadId = 0;
        m_global.SendToServer(login);
        host.SetReconnectTimer(true);
        return;
    }

    if (reply->m_Flags & LoginBits::ServerList)
        ApplyServerList(reply, link);
    else
        ApplyLoggedIn(reply, link);
}

void CMsgHandler::ApplyServerList(CLoginMsg* reply, CDataSocket* link)
{
    if (m_global.IsConnectionSelectionMode()) {
        m_global.Logout(99, 43, false, QString());
        m_global.StartLogin();
        return;
    }
    m_global.WriteLog(QStringLiteral("Server List Received(%1)").arg(Where(link)));
    m_global.SetReloginPending(false);
    m_global.StationCfgSetPermissionsFromLogin(*reply);
    m_global.SetDefaultOptionsExchange(QStringLiteral("O"));
    m_global.RefreshFuturesWindows();
    m_global.CopyLoginMsg(m_sessionLogin, *reply);
    PingServerList(&m_sessionLogin);

    if (m_connectionsDialogPending) {
        m_connectionsDialogPending = false;
        if (reply->m_Features2 & LoginBits::ChooseServers) {
            QStringList texts;
            if (!m_global.GetWindowHost().RunLoginConnectionsDialog(m_sessionLogin, texts)) {
                m_global.GetWindowHost().ExitProgram(false);
                return;
            }
            static const QRegularExpression form(QStringLiteral("^([^:]+):(-?\\d+)"));
            for (int i = 0; i < texts.size() && i < 6; ++i) {
                const QRegularExpressionMatch m = form.match(texts[i]);
                if (m.hasMatch()) m_global.SetConnectionChoice(i, m.captured(1), m.captured(2).toInt());
            }
        }
    }
    m_global.ConnectQuoteServers();
}

void CMsgHandler::ApplyLoggedIn(CLoginMsg* reply, CDataSocket* link)
{
    CWindowHost& host = m_global.GetWindowHost();
    if (m_global.IsManagerOnlyMode() && reply->m_StationType == 'T') {
        host.ShowMessageBox(QStringLiteral("Access denied. Managers only."), NoticeIcons::Error);
        host.ExitProgram(false);
        return;
    }
    m_global.KeepLoginState(*reply);
    SetSpecialValue(QStringLiteral("ServerStop"),
                    (reply->m_Flags & LoginBits::ServerStop) ? QStringLiteral("1") : QString());

    QString title = m_global.GetTraderId();
    const QString layout = m_global.GetLayoutFileName();
    if (!layout.isEmpty()) title += QStringLiteral(" - [") + QFileInfo(layout).fileName() + QStringLiteral("] ");
    host.SetMainTitle(title);

    SetSpecialValue(QStringLiteral("IniDataXch"), reply->m_IniDataXch ? QStringLiteral("1") : QString());
    SetSpecialValue(QStringLiteral("PriorDate"),
                    reply->m_PriorTradingDate.isNull() ? QString(QLatin1String("")) : reply->m_PriorTradingDate);
    SetSpecialValue(QStringLiteral("StationType"), QString());
    SetSpecialValue(QStringLiteral("Chart"), QString());

    if (link && CDataSocket::IsLive(link)) {
        link->m_localHostName = reply->m_LocalHostName;
        link->m_localIp = reply->m_LocalIp;
        link->m_localPort = reply->m_LocalPort;
    }
    QFile::remove(QStringLiteral("$PelkPos.ini"));

    m_global.SetLoggedIn(true);
    m_global.WriteLog(QStringLiteral("Logged in to DBS"));
    m_global.AddLoginProgress(QStringLiteral("Logged in to DBS"));
    m_global.SendWindowOpenedNotice(kMainWindowType);
    if (m_accountsNotRequested && m_stationConfigReceived) {
        m_accountsNotRequested = false;
        m_global.RequestAccounts(QString());
    }
    host.RunIdleOnce();
}

void CMsgHandler::PingServerList(CLoginMsg* serverList)
{
    m_global.AddLoginProgress(QStringLiteral("Pinging IPs..."));
    QStringList addresses;
    for (const CLoginServerItem* item : serverList->m_servers)
        addresses.append(item->m_Ip);
    const QList<int> times = PingServers(addresses);
    for (qsizetype i = 0; i < serverList->m_servers.size(); ++i) {
        CLoginServerItem* item = serverList->m_servers[i];
        item->m_PingTime = times.value(i, -1);
        const QString where =
            QStringLiteral("RTT:%1,%2,%3:%4->").arg(item->m_ServerType, item->m_Region, item->m_Ip).arg(item->m_Port);
        m_global.WriteLog(item->m_PingTime >= 0 ? where + QStringLiteral("%1 ms").arg(item->m_PingTime)
                                                : where + QStringLiteral("Unable to ping"));
    }
}

void CMsgHandler::OnStationConfig(CStationConfigMsg* msg, CDataSocket* link)
{
    m_stationConfigReceived = true;
    m_global.StationCfgLoadFromConfigMsg(*msg);
    m_global.GetCache().ReplaceStationConfig(*msg);
    m_global.SetDefaultOptionsExchange(QStringLiteral("O"));
    m_global.RefreshFuturesWindows();
    m_global.StartSungardBridge();
    m_global.BroadcastMessage(*msg);
    CGeneralMsg ready;
    ready.m_Action = 26;
    ready.m_Value = QStringLiteral("1");
    m_global.SendToClients(ready);
    m_global.CloseDisallowedDdeServer();
    if (m_accountsNotRequested && m_global.IsLoggedIn()) {
        m_accountsNotRequested = false;
        m_global.RequestAccounts(QString());
    }
    m_global.GetWindowHost().RunIdleOnce();
}

void CMsgHandler::OnLogout(CLogoutMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    if (client && client == m_global.GetDataSocket()) {
        CWindowHost& host = m_global.GetWindowHost();
        if (msg->HasReason(47)) {
            host.SetClosedByServer();
            host.ExitProgram(false);
        } else if (msg->HasReason(49)) {
            host.SetClosedByServer();
            CReportNotice notice;
            notice.text =
                QStringLiteral("Station has been shutdown by a manager.\n\nThe application will close shortly.");
            notice.title = QCoreApplication::applicationName();
            notice.hasBackground = true;
            notice.background = 0xFF8000;
            host.ShowReportWindow(notice);
            host.SetReconnectTimer(false);
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            host.ExitProgram(false);
        } else if (msg->HasReason(48)) {
            m_global.Logout(10, 0, true, QStringLiteral("Logged out by manager for reconnection."));
        } else {
            m_global.Logout(11, 0, true, QString());
        }
        return;
    }
    if (quoteLink) {
        if (m_global.IsQuoteConnection(quoteLink)) m_global.RemoveQuoteConnection(quoteLink, 6);
        return;
    }
    if (client && m_global.IsClientSocket(client)) {
        m_global.GetOldRegistration().RemoveSocket(client);
        m_global.GetClientList().removeAll(client);
        if (CDataSocket::IsLive(client)) client->deleteLater();
    }
}
