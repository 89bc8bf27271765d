// CMsgHandler: the login reply, the station configuration and the logout.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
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

constexpr qint32 kServerStopFlag = 0x01; // login reply Flags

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
    // The session answers the reply (its dialogs, its state); an accepted login comes
    // back through OnLoggedIn.
    m_loginLink = link;
    m_global.OnLoginReply(*reply);
    m_loginLink = nullptr;
}

void CMsgHandler::OnLoggedIn(const CLoginMsg& reply, bool again)
{
    SetSpecialValue(QStringLiteral("ServerStop"), (reply.m_Flags & kServerStopFlag) ? QStringLiteral("1") : QString());
    SetSpecialValue(QStringLiteral("IniDataXch"), reply.m_IniDataXch ? QStringLiteral("1") : QString());
    SetSpecialValue(QStringLiteral("PriorDate"),
                    reply.m_PriorTradingDate.isNull() ? QString(QLatin1String("")) : reply.m_PriorTradingDate);
    SetSpecialValue(QStringLiteral("StationType"), QString());
    SetSpecialValue(QStringLiteral("Chart"), QString());
    QFile::remove(QStringLiteral("$PelkPos.ini"));

    CDataSocket* link = m_loginLink ? m_loginLink : m_global.GetDataSocket();
    if (link && CDataSocket::IsLive(link)) {
        link->m_localHostName = reply.m_LocalHostName;
        link->m_localIp = reply.m_LocalIp;
        link->m_localPort = reply.m_LocalPort;
    }
    m_global.GetWindowHost().SetMainTitle(m_global.GetTraderId());
    m_global.SendWindowOpenedNotice(kMainWindowType);

    // A new session: what the cache holds of the old one may be stale, so the orders,
    // executions and positions go and the lists are asked for anew.
    CBaseCache& cache = m_global.GetCache();
    if (again) {
        for (char instrument : {'E', 'O', 'F', 'X', 'B'}) {
            cache.ClearOrders(instrument);
            if (instrument != 'B') cache.ClearTrades(instrument);
        }
        cache.ClearDeletedOrders();
        cache.ClearDeletedTrades();
        // The positions come again with the accounts' lists.
        cache.ClearAccountTotals();
        cache.ClearSymbolTotals();
        cache.ClearGroupTotals();
        cache.ClearHedgeTotals();
        cache.ClearWaitingPositions(); // positions of the old session waiting for their quotes
    }
    OnDataSessionEnded();
    RequestLists();
    m_global.GetWindowHost().RunIdleOnce();
}

void CMsgHandler::RequestLists()
{
    CBaseCache& cache = m_global.GetCache();
    for (char instrument : {'E', 'O', 'F'}) {
        if (instrument == 'O' && !m_global.CanTradeOptions()) continue;
        if (instrument == 'F' && !m_global.CanTradeFutures()) continue;
        cache.RequestOrderList(0, instrument);
        cache.RequestTradeList(0, instrument);
    }
}

void CMsgHandler::OnStationConfig(CStationConfigMsg* msg, CDataSocket* link)
{
    m_stationConfigReceived = true;
    m_global.m_stationCfg.LoadFromConfigMsg(*msg);
    m_global.GetCache().ReplaceStationConfig(*msg);
    m_global.BroadcastMessage(*msg);
    CGeneralMsg ready;
    ready.m_Action = 26;
    ready.m_Value = QStringLiteral("1");
    m_global.SendToClients(ready);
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
            m_global.KillReconnectTimer();
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            host.ExitProgram(false);
        } else if (msg->HasReason(48)) {
            m_global.Logout(10, -1, true, QStringLiteral("Logged out by manager for reconnection."));
        } else {
            m_global.Logout(CGlobal::LogoutClosed, -1, true, QString());
        }
        OnDataSessionEnded();
        return;
    }
    if (quoteLink) {
        if (m_global.IsQuoteConnection(quoteLink)) m_global.RemoveQuoteConnection(quoteLink);
        return;
    }
    if (client && m_global.IsClientSocket(client)) {
        m_global.GetOldRegistration().RemoveSocket(client);
        m_global.GetClientList().removeAll(client);
        if (CDataSocket::IsLive(client)) client->deleteLater();
    }
}
