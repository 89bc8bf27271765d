// CMsgHandler: the login reply, the station configuration and the logout.
#include <QDateTime>
#include <QFile>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "core/session/SocketThread.h"
#include "platform/WallClock.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
const QString kValuesFile = QStringLiteral("$JuxValues.ini");
const QString kSpecialValues = QStringLiteral("SpecialValues");
constexpr int kMainWindowType = 151;

constexpr qint32 kServerStopFlag = 0x01; // login reply Flags

// Gives "host:port" for log lines. The peer's IP is preferred; until one is known, the host the
// socket was told to connect to stands in. A null socket yields ":0", so callers can log a message
// that came with no link.
QString Where(const CDataSocket* socket)
{
    if (!socket) return QStringLiteral(":0");
    const QString host = socket->m_peerIp.isEmpty() ? socket->m_connectHost : socket->m_peerIp;
    return QStringLiteral("%1:%2").arg(host).arg(socket->m_peerPort);
}

// The test is for null and not for empty: a null value deletes the key, while an empty but
// non-null one is still written. OnLoggedIn passes QString() to clear keys that must not survive
// from an earlier login.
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
    // The link is held only while the session handles the reply, because OnLoggedIn picks it up
    // from the member. Clearing it makes a later OnLoggedIn use the global data socket and keeps
    // no pointer to a socket that may be gone.
    m_loginLink = nullptr;
}

void CMsgHandler::OnLoggedIn(const CLoginMsg& reply, bool again)
{
    m_allowAcctMaint = reply.m_AllowAcctMaint; // a later station update may change it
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
    // The layout in use (the starting layout too) stays named in the title.
    m_global.GetWindowHost().SetMainTitle(m_global.m_layoutPath.isEmpty() ? m_global.GetTraderId()
                                                                          : m_global.LayoutTitle());
    m_global.SendWindowOpenedNotice(kMainWindowType);

    // A new session: what the cache holds of the old one may be stale, so the orders,
    // executions and positions go and the lists are asked for anew.
    CBaseCache& cache = m_global.GetCache();
    // Orders that went out and are still unconfirmed: this session's order lists tell
    // whether the server has them.
    cache.MarkUnconfirmedForRelogin();
    if (again) {
        for (char instrument : {'E', 'O', 'F', 'X', 'B'}) {
            cache.ResetOrders(instrument);
            if (instrument != 'B') cache.ResetTrades(instrument);
        }
        cache.ClearDeletedOrders();
        cache.ClearDeletedTrades();
        // The positions come again with the accounts' lists; the windows let go of theirs first.
        m_global.GetWindowHost().BroadcastAccountListReset();
        cache.ClearAccountTotals();
        cache.ClearSymbolTotals();
        cache.ClearGroupTotals();
        cache.ClearHedgeTotals();
        cache.ClearWaitingPositions(); // positions of the old session waiting for their quotes
    }
    // The same step OnLogout and OnConnectInfo take when a session goes. It comes before
    // RequestLists, so that it deals with leftovers of the earlier session and not with the
    // requests made next.
    OnDataSessionEnded();
    RequestLists();
    m_global.GetWindowHost().RunIdleOnce();
}

// Asks for the orders and trades of each instrument the trader may use. 'E' is requested
// unconditionally; 'O' and 'F' need their rights, so a trader with neither causes two requests and
// one with both causes six.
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
    m_global.RefreshFuturesWindows(); // the futures ladders follow the futures order-entry flag
    // Local programs get a copy stripped of secrets instead of *msg itself. The copy is kept
    // because OnIdentify sends it to a program that connects after the configuration came.
    m_clientStationConfig = CBaseCache::StationConfigWithoutSecrets(*msg);
    m_global.BroadcastMessage(*m_clientStationConfig);
    CGeneralMsg ready;
    ready.m_Action = 26;
    ready.m_Value = QStringLiteral("1");
    m_global.SendToClients(ready);
    // satellites: the SunGard bridge by the station's feed, the DDE server by its right
    m_global.StartSungardFeed();
    m_global.CloseDdeServerWithoutRight();
    if (m_global.IsLoggedIn()) m_global.RequestAccountsOnce();
    m_global.ShowToolbarButtonsByRights();
    m_global.GetWindowHost().RunIdleOnce();
}

// Handles a logout from three kinds of sender, told apart by link: the data server ends the
// session or the program, a quote server loses its connection, and a local client is forgotten.
// Only the first case that fits is carried out.
void CMsgHandler::OnLogout(CLogoutMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    if (client && client == m_global.GetDataSocket()) {
        CWindowHost& host = m_global.GetWindowHost();
        // Reasons are tested in the order 47, 49, 48, so a message with both 47 and 48 exits the
        // program and does not merely log out. 47 exits at once, 49 after a notice, 48 logs out
        // with a text, and anything else logs out as closed.
        if (msg->HasReason(47)) {
            host.SetClosedByServer();
            host.ExitProgram(false);
        } else if (msg->HasReason(49)) {
            host.SetClosedByServer();
            CReportNotice notice;
            notice.text =
                QStringLiteral("Station has been shutdown by a manager.\n\nThe application will close shortly.");
            notice.title = m_global.m_productTitle;
            notice.hasBackground = true;
            notice.background = 0xFF8000;
            host.ShowReportWindow(notice);
            // WaitMs below keeps serving window messages, so a timer left running could fire
            // within the five seconds and open a new connection while the program is about to
            // exit.
            m_global.KillReconnectTimer();
            m_global.KillQuoteTimer(); // no quote server is connected again either
            // Window messages go on being served while the notice shows; the wait sleeps between them.
            host.WaitMs(5000);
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
        m_global.ForgetLocalClient(client);
        // The client leaves the global list first, and its deletion is left to the event loop:
        // this call may come from the socket's own receive code, which must be able to return.
        // IsLive covers a socket already destroyed by then.
        if (CDataSocket::IsLive(client)) client->deleteLater();
    }
}

// ---------------------------------------------------------------- registrations and identify

namespace {
QString QuoteWhere(const CSocketThread* link)
{
    return link ? QStringLiteral("%1:%2").arg(link->m_serverAddress).arg(link->m_serverPort) : QStringLiteral(":0");
}

// OnRegisterMsg tries every type for every key. With two keys and three types going into one
// message that is up to six tries, and this check leaves three entries.
void AddTypeOnce(CRegisterMsg& msg, int type)
{
    if (!msg.m_RegisterMsgType.contains(type)) msg.AddMsgType(type);
}

void AddObjectOnce(CRegisterMsg& msg, const QString& key)
{
    if (!msg.m_RegisterObject.contains(key)) msg.AddObject(key);
}

} // namespace

// The message means two things, depending on the sender. From a quote server it names objects,
// which are tied to that server's link; from a local client it is a subscription change, entered
// in the client table and passed upstream only where needed.
void CMsgHandler::OnRegisterMsg(CRegisterMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    if (quoteLink) {
        if (!m_global.IsQuoteConnection(quoteLink)) {
            // A bridge announces nothing: its link serves what it is sent.
            m_global.WriteLog(QStringLiteral("RegisterMsg from a bridge link ignored"));
            return;
        }
        m_global.WriteLog(QStringLiteral("RegisterMsg(%1)").arg(QuoteWhere(quoteLink)));
        CBaseCache& cache = m_global.GetCache();
        for (const QString& key : msg->m_RegisterObject)
            cache.AddRegisteredConnection(key, quoteLink);
        // A login that found no quote server serving the futures list asks again now: until it is
        // answered, the contracts' point values are not known.
        if (m_global.IsLoggedIn() && cache.m_futuresListOwed) m_global.RequestFuturesSymbols();
        // With three quote servers, the first two registrations only raise the count and the third
        // sends the windows' subscriptions. The count is not reset here, so later registrations
        // pass the test too. On a reconnect pass a single registration is enough.
        ++m_quoteRegisterCount;
        // The last server of the list, or a server back after the windows have registered once.
        if (m_quoteRegisterCount >= m_global.m_quoteServers.size() || m_global.m_reconnectPass)
            m_global.GetWindowHost().RegisterAllSubscriptions(true);
        return;
    }
    if (!client || !m_global.IsClientSocket(client)) {
        // Only local client programs subscribe through the workstation.
        m_global.WriteLog(QStringLiteral("RegisterMsg from %1 ignored: not a local client").arg(Where(client)));
        return;
    }
    COldRegistration& clients = m_global.GetOldRegistration();
    CRegTable& windows = m_global.GetRegTable();
    CRegisterMsg news, alerts, others;
    news.m_Registering = alerts.m_Registering = others.m_Registering = msg->m_Registering;
    for (const QString& key : msg->m_RegisterObject) {
        const bool isNews = key == ServerObjects::News();
        const bool isAlert = key == ServerObjects::Alerts();
        CRegisterMsg& out = isNews ? news : isAlert ? alerts : others;
        AddObjectOnce(out, key);
        for (int type : msg->m_RegisterMsgType) {
            bool goes;
            if (msg->m_Registering) {
                const bool added = clients.AddSubscription(key, type, client);
                // News and alerts go upstream on every registration, even when the table already
                // has them. Any other key goes only when AddSubscription reports something new, so
                // a second client does not repeat the first one's request.
                goes = isNews || isAlert || added;
            } else {
                // RemoveSubscription stands first in the condition so that the table is updated
                // even when a window still holds the key. The unsubscribe goes out only if the
                // last client has left and no window needs the key; otherwise the windows would
                // lose their data.
                goes = clients.RemoveSubscription(key, type, client) && !windows.HoldsKey(key);
            }
            if (goes) AddTypeOnce(out, type);
        }
    }
    if (!news.m_RegisterMsgType.isEmpty()) m_global.SendToQuoteServers(news, ServerObjects::News(), 0, true);
    if (!alerts.m_RegisterMsgType.isEmpty()) m_global.SendToAllQuoteConns(alerts);
    CDataSocket* server = m_global.GetDataSocket();
    if (!others.m_RegisterMsgType.isEmpty() && server && server->m_state == SocketStates::Ok && m_global.IsLoggedIn())
        m_global.SendToServer(others);
}

void CMsgHandler::OnSungardWaitOver()
{
    // The exchange sets the flag and returns its old value, so the rest runs once. If the position
    // list is not complete yet, nothing more happens here and the flag stays as the sign that the
    // wait is over.
    if (std::exchange(m_sungardWaitOver, true)) return;
    if (m_global.GetCache().Lists().m_positionListComplete) m_global.GetWindowHost().CompleteStartup();
}

void CMsgHandler::OnIdentify(CIdentifyMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    CWindowHost& host = m_global.GetWindowHost();
    if (quoteLink && m_global.IsQuoteConnection(quoteLink)) {
        quoteLink->m_serverPid = msg->m_Pid;
        quoteLink->m_serverHostName = msg->m_LocalHostName;
        quoteLink->m_serverIp = msg->m_LocalIp;
        quoteLink->SetState(CSocketThread::Identified);
        m_global.m_quoteProvider = msg->m_QuoteProvider;
        Ini::WriteString(kSpecialValues, QStringLiteral("SolidState"), QStringLiteral("1"), kValuesFile);
        Ini::WriteString(kSpecialValues, QStringLiteral("QuoteProvider"),
                         msg->m_QuoteProvider ? QString(QChar(quint8(msg->m_QuoteProvider))) : QString(), kValuesFile);
        return;
    }
    if (quoteLink) {
        const bool sungard = quoteLink == m_global.m_pSungardConn;
        if (quoteLink != m_global.m_pEsignalConn && !sungard) return;
        if (sungard) m_global.StopSungardWait();
        // Both bridges share m_bridgeIdentified. While it is false, the bridge with the start-up
        // wait may complete the start-up and returns without registering; once it is set, that
        // bridge's next identify goes on to register the subscriptions again. The other bridge
        // goes on to that step every time.
        if (sungard && !m_bridgeIdentified) {
            m_bridgeIdentified = true;
            if (m_global.GetCache().Lists().m_positionListComplete) host.CompleteStartup();
            return;
        }
        m_bridgeIdentified = true;
        // A bridge back after the start-up: the cache's own subscriptions (alerts, desk symbols,
        // automation quotes) go again, here only, and the windows'. Before it, the start-up asks
        // for them.
        if (m_global.m_dataReady) m_global.GetCache().LoadDeskFile();
        host.RegisterAllSubscriptions(false);
        return;
    }
    if (!client || !m_global.IsClientSocket(client)) {
        m_global.WriteLog(QStringLiteral("IdentifyMsg from %1 ignored: not a local client").arg(Where(client)));
        return;
    }
    client->m_peerPid = msg->m_Pid;
    client->m_peerHostName = msg->m_LocalHostName;
    client->m_peerAddress = msg->m_LocalIp;
    client->m_peerAddressPort = msg->m_LocalPort;
    client->m_peerProcessType = msg->m_ProcessType;
    client->m_peerThreadId = msg->m_ThreadId;
    client->m_state = SocketStates::Ok;
    client->m_peerIdentified = true;
    client->m_unfinishedLimit = CDataSocket::ReceiveBufferSize - 1;

    m_global.SendWindowOpenedNotice(msg->m_ProcessType);
    if (m_clientStationConfig) client->SendMsg(*m_clientStationConfig);
    CGeneralMsg ready;
    ready.m_Action = 26;
    ready.m_Value = QStringLiteral("1");
    client->SendMsg(ready);
    // A program that comes while Link Windows is on joins its group.
    int group = 0;
    QString text1, text2;
    if (host.LinkWindowsOffer(group, text1, text2)) {
        CGeneralMsg link;
        link.m_Action = 19;
        // Both texts are filled in by one arg call, so a "%3" inside the first text is not taken
        // as a place marker. Group 2 with texts A and B gives "2,A, B", with a space after the
        // second comma.
        link.m_Value = QStringLiteral("%1,%2, %3").arg(group).arg(text1, text2);
        client->SendMsg(link);
        CGeneralMsg joined;
        joined.m_Action = 22;
        joined.m_Value = QString::number(group);
        client->SendMsg(joined);
    }
    // A desktop restore waiting for this program goes on.
    m_global.OnSatelliteIdentified(msg->m_ProcessType);
}

// ---------------------------------------------------------------- general messages

namespace {
// A general message back to its sender on the link it came on; nothing when the link
// is gone.
void Answer(CGlobal& global, const CGeneralMsg& received, int action, const QString& value, CDataSocket* client,
            CSocketThread* quoteLink)
{
    CGeneralMsg answer;
    answer.m_Action = action;
    answer.m_Value = value;
    answer.SetDestFromSource(received);
    // The liveness checks matter because a caller may run a window action to get the value, as
    // OnGeneralMsg does for action 23, and the link can go away in the meantime. A client must
    // also still be the data socket or a known local client.
    if (quoteLink) {
        if (CSocketThread::IsLive(quoteLink)) quoteLink->SendMsg(answer);
    } else if (client && CDataSocket::IsLive(client) &&
               (client == global.GetDataSocket() || global.IsClientSocket(client))) {
        client->SendMsg(answer);
    }
}

// Splits "a,b,c" into exactly n comma-separated parts (the last may hold no comma);
// false when fewer are there or one of them is empty.
bool SplitFields(const QString& value, int n, QStringList& parts)
{
    parts = value.split(QLatin1Char(','));
    if (parts.size() < n) return false;
    if (parts.size() > n) {
        // "a,b,c,d" with n of 3 splits into four parts; the surplus is joined back to "c,d" and
        // the result is "a", "b" and "c,d". The last part therefore keeps its commas.
        const QString rest = parts.mid(n - 1).join(QLatin1Char(','));
        parts = parts.mid(0, n - 1);
        parts.append(rest);
    }
    // Checked after the joining, so it is the final n parts that count: with n of 3, "a,,c" is
    // refused. OnGeneralMsg relies on this when it reads the first character of a part.
    for (const QString& p : parts)
        if (p.isEmpty()) return false;
    return true;
}

constexpr int kLogWindowType = 143;
constexpr int kMailWindowType = 108;
} // namespace

// Carries out a general message by its action number. Window actions go to the host, cancels and
// position queries to the cache, and some messages are passed on to local programs; Answer returns
// a result on the link the message came on. Numbers not listed are ignored.
void CMsgHandler::OnGeneralMsg(CGeneralMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    CWindowHost& host = m_global.GetWindowHost();
    CBaseCache& cache = m_global.GetCache();
    const void* sender = quoteLink ? static_cast<const void*>(quoteLink) : static_cast<const void*>(client);
    const int action = msg->m_Action;
    const QString& value = msg->m_Value;
    switch (action) {
    case 1: host.ExitProgram(true); break;
    case 6: {
        if (!client && !quoteLink) break;
        QStringList parts;
        if (!SplitFields(value, 3, parts)) break;
        const int qty = cache.GetPositionQty(parts[0], parts[1], char(parts[2].at(0).toLatin1()), true);
        // For "ACC,ABC,E" and a quantity of 300 the answer reads "ACC,ABC,E,300,0". The request
        // comes first in it, which lets the asker match the two.
        Answer(m_global, *msg, action, QStringLiteral("%1,%2,0").arg(value).arg(qty), client, quoteLink);
        break;
    }
    case 9:
    case 10:
    case 13:
    case 14:
    case 19:
    case 20:
    case 22:
    case 24:
    case 25:
    case 28:
    case 29:
    case 30:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 39:
    case 42:
    case 45:
    case 50:
    case 51:
    case 56:
    case 57:
    case 70:
    case 72:
    case 74: host.RunGeneralAction(action, value, sender); break;
    case 11:
    case 12:
        m_global.BroadcastGeneralMsg(action, nullptr);
        host.RunGeneralAction(action, value, sender);
        break;
    case 18:
    case 64: m_global.BroadcastMessage(*msg); break;
    case 44:
    case 71:
    case 76: m_global.BroadcastMessage(*msg, sender); break;
    case 21: {
        QStringList parts;
        if (SplitFields(value, 3, parts)) host.RunGeneralAction(action, value, sender);
        break;
    }
    case 23: Answer(m_global, *msg, action, host.RunGeneralAction(action, value, sender), client, quoteLink); break;
    case 38: {
        // A satellite's drop: link group, symbol and text, all three read, go to the automation
        // clients as a symbol-drop event.
        QStringList parts;
        bool group = false;
        // toInt stores in its bool argument whether the text is a number, and the number itself is
        // dropped. So "3" and "0" both let the action run, while "x" or an incomplete value does
        // not.
        if (SplitFields(value, 3, parts)) parts[0].trimmed().toInt(&group);
        if (group) host.RunGeneralAction(action, value, sender);
        break;
    }
    case 46: {
        CGeneralMsg notice;
        notice.m_Action = 46;
        m_global.SendToClients(notice, client);
        host.RunGeneralAction(action, value, sender);
        break;
    }
    case 47:
    case 48:
        // The default account by volume or position comes with the positions' totals.
        Answer(m_global, *msg, action, host.RunGeneralAction(action, value, sender), client, quoteLink);
        break;
    case 59:
    case 60:
    case 61:
    case 62:
    case 63: cache.CancelSymbolOrdersForClient(*msg, client); break;
    case 67:
    case 68:
    case 69: host.RunGeneralAction(action, value, sender); break;
    case 73: cache.CancelAllOpenOrdersForSatellite(client); break;
    case 75:
        if (!host.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("MultiCxlConfirm"), 1) ||
            host.AskYesNo(QStringLiteral("Are you sure you want to cancel all of the smart swipe orders?"),
                          NoticeIcons::Information)) {
            if (m_global.m_cacheHooks.cancelAllSwipeOrders) m_global.m_cacheHooks.cancelAllSwipeOrders();
        }
        if (client && m_global.IsClientSocket(client)) m_global.BroadcastGeneralMsg(15, client);
        break;
    case 90000: {
        bool ok = false;
        const qint64 serverTime = value.trimmed().toLongLong(&ok);
        if (!ok) break;
        // The offset is server minus local seconds: server 1000 and local 990 give 10, to be added
        // to the local clock. A value that is no number leaves the old offset and is not
        // broadcast.
        m_global.m_serverTimeOffset = serverTime - WallClock::NowSecs();
        m_global.BroadcastGeneralMsg(90000, nullptr);
        host.RunGeneralAction(action, value, sender);
        break;
    }
    case 90001:
        // Only these exact texts, and only from a quote link, count as a refusal; any other text
        // is shown to the user. The log line and the avoided address are taken from the link
        // before RemoveQuoteConnection, after which it may no longer be usable.
        if (quoteLink && (value == QLatin1String("Max QCS connections has been exceeded") ||
                          value == QLatin1String("QCS is not accepting new connections"))) {
            m_global.WriteLog(QStringLiteral("Access denied to QCS(%1)").arg(QuoteWhere(quoteLink)));
            m_global.ShowLoginProgress(SessionText(IDS_PROGRESS_QCS_ACCESS_DENIED));
            m_global.m_qcsToAvoid = CServerAddress{quoteLink->m_serverAddress, quoteLink->m_serverPort};
            m_global.RemoveQuoteConnection(quoteLink);
        } else {
            m_global.DispatchToType(*msg, kLogWindowType);
            CReportNotice notice;
            notice.text = value;
            notice.title = m_global.m_productTitle;
            notice.icon = NoticeIcons::Exclamation;
            host.ShowReportWindow(notice);
        }
        break;
    case 90002: m_serverNotice = true; break;
    case 90003: m_serverNotice = false; break;
    case 90004: Answer(m_global, *msg, 90005, value, client, quoteLink); break;
    case 90015:
        m_marketDataDelayed = true;
        m_global.SendToClients(*msg, client);
        host.RunGeneralAction(action, value, sender);
        break;
    case 90016: {
        bool ok = false;
        const double hours = value.trimmed().toDouble(&ok);
        if (!ok) break;
        // Hours may be fractional or negative: "5.5" becomes 19800 seconds and "-5" becomes
        // -18000.
        m_global.m_timeZoneOffset = qint64(hours * 3600);
        m_global.BroadcastGeneralMsg(90016, nullptr);
        host.RunGeneralAction(action, value, sender);
        break;
    }
    default: break;
    }
}

qint64 CMsgHandler::TimeZoneOffset() const
{
    return m_global.m_timeZoneOffset;
}

void CMsgHandler::OnGeneralEvent(CGeneralEventMsg* msg, CDataSocket* link)
{
    Q_UNUSED(link);
    // The event's trigger price goes into its cached order when the event carries both.
    if (msg->m_Event == 1) m_global.GetCache().ApplyTriggerPrice(*msg);
    // Sent out after the cache update, so a subscriber that looks up the order finds the new
    // trigger price.
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnConnectInfo(CConnectInfoMsg* msg, CDataSocket* client, CSocketThread* quoteLink)
{
    // The data-server address is looked at first, so a message carrying both addresses moves only
    // the data session.
    if (!msg->m_CsIp.isEmpty() && msg->m_CsPort != 0) {
        // Only the data server moves the data-server session (the session layer drops
        // any other link's).
        if (!client || client != m_global.GetDataSocket()) return;
        m_global.WriteLog(
            QStringLiteral("ConnectInfoMsg-CS(%1->%2:%3)").arg(Where(client), msg->m_CsIp).arg(msg->m_CsPort));
        m_global.ShowLoginProgress(LoadResString(IDS_PROGRESS_REDIRECTING_CS));
        m_global.Logout(CGlobal::LogoutRedirect, 43, false, QString());
        OnDataSessionEnded();
        // ConnectDataSocket is given no address, so the new one must stand in m_dataServer before
        // the call. The old session has been logged out by this point.
        m_global.m_dataServer = CServerAddress{msg->m_CsIp, int(msg->m_CsPort)};
        m_global.ConnectDataSocket(false);
        return;
    }
    if (msg->m_QcsIp.isEmpty() || msg->m_QcsPort == 0 || !quoteLink || !m_global.IsQuoteConnection(quoteLink)) return;
    const QString oldHost = quoteLink->m_serverAddress;
    const int oldPort = quoteLink->m_serverPort;
    m_global.WriteLog(
        QStringLiteral("ConnectInfoMsg-QCS(%1->%2:%3)").arg(QuoteWhere(quoteLink), msg->m_QcsIp).arg(msg->m_QcsPort));
    m_global.ShowLoginProgress(LoadResString(IDS_PROGRESS_REDIRECTING_QCS));
    for (SOCKETINFO& entry : m_global.m_quoteServers) {
        // An entry matches by its own address or by an earlier redirect. If qa:5000 was sent to
        // qb:5001 and now goes on to qc:5002, the link's address qb:5001 finds the entry through
        // its redirect fields, which are overwritten; the original host and port stay.
        if ((entry.host == oldHost && entry.port == oldPort) ||
            (entry.redirectHost == oldHost && entry.redirectPort == oldPort)) {
            entry.redirectHost = msg->m_QcsIp;
            entry.redirectPort = msg->m_QcsPort;
            // Free until the new connection connects: a connect that fails leaves it to timer 2.
            entry.inUse = false;
            break;
        }
    }
    m_global.ConnectQuoteSocket(msg->m_QcsIp, msg->m_QcsPort, quoteLink);
}

// ---------------------------------------------------------------- mail

void CMsgHandler::OnMail(CMailMsg* msg, CDataSocket* link)
{
    Q_UNUSED(link);
    if (msg->m_Text.isEmpty()) return;
    CWindowHost& host = m_global.GetWindowHost();
    const bool fromSelf = msg->m_OriginPid == m_global.GetTraderId();
    // Flag 1 marks a notice: it goes to the log windows and is shown at once, with none of the
    // mail signals below. The trader's own notice is dropped altogether, whereas the trader's own
    // mail still reaches the mail windows and only skips the signals.
    if (msg->m_Flags & 0x1) {
        if (fromSelf) return;
        m_global.DispatchToType(*msg, kLogWindowType);
        CReportNotice notice;
        notice.text = msg->m_Text;
        notice.title = ResFormat(NoticeText(IDS_NOTICE_MAIL_FROM, "Message From %s"), msg->m_OriginPid);
        notice.icon = NoticeIcons::Exclamation;
        host.ShowReport(notice);
        return;
    }
    m_global.DispatchToType(*msg, kMailWindowType);
    if (fromSelf) return;
    if (!host.IsMailIndicatorOn()) {
        m_global.BroadcastGeneralMsg(16, nullptr);
        host.StartMailBlink();
    }
    const QString general = QStringLiteral("General");
    if (host.ReadSettingInt(general, QStringLiteral("MailBeep"), 0)) host.Beep();
    if (host.ReadSettingInt(general, QStringLiteral("MailSound"), 0)) {
        const QString file = host.ReadSettingString(general, QStringLiteral("MsgWavFile"));
        if (file.isEmpty())
            host.Beep();
        else
            host.PlaySoundFile(file);
    }
    if (host.ReadSettingInt(general, QStringLiteral("MailPopup"), 0)) {
        CReportNotice notice;
        notice.text = QStringLiteral("New message has arrived from %1.").arg(msg->m_OriginPid);
        notice.title = m_global.m_productTitle;
        notice.icon = NoticeIcons::Information;
        notice.single = true;
        host.ShowReportWindow(notice);
    }
}

// New mail passes in two directions: from the data server it returns to the program that asked,
// and from a local client it is stamped and sent to the server. From any other link it is dropped,
// and so is a client's when there is no server.
void CMsgHandler::OnNewMail(CNewMailMsg* msg, CDataSocket* link)
{
    CDataSocket* server = m_global.GetDataSocket();
    if (link && link == server) {
        ReturnToRequester(msg);
        return;
    }
    if (!link || !m_global.IsClientSocket(link) || !server) return;
    // Must precede the two copies below, which take the host and address from the source fields it
    // fills.
    if (CDataSocket::IsLive(server)) server->FillSourceInfo(*msg);
    msg->m_OriginHostName = msg->m_SourceHostName;
    msg->m_OriginIp = msg->m_SourceIp;
    // A local program writes in the trader's name, never in another's.
    msg->m_OriginPid = m_global.GetTraderId();
    m_global.SendToServer(*msg);
}

// ---------------------------------------------------------------- destination list

void CMsgHandler::OnDestListReply(CPropDestListRplyMsg* msg, CDataSocket* link)
{
    Q_UNUSED(link);
    if (msg->m_Station != m_global.GetTraderId()) return;
    CBaseCache& cache = m_global.GetCache();
    // The order decides which values win: the list is emptied, filled from the file and then
    // overlaid by the server. A destination already known gets only the server's fields copied
    // onto it; an unknown one is added.
    cache.ClearDestProperties();
    // The trader's destinations of the file first, then the server's values.
    cache.LoadDestInfo(*msg);
    for (const CPropDestItem& entry : msg->m_Dests) {
        if (entry.m_Instrument == 'F' && entry.m_Dest != u"*" && entry.m_Type != 'A')
            cache.m_serverFuturesRoutes.append(entry.m_Dest);
        if (CPropDestItemEx* known = m_global.FindDestination(entry.m_Dest, entry.m_Instrument))
            known->CopyServerFields(entry);
        else
            cache.InsertDestination(std::make_unique<CPropDestItemEx>(entry), true);
    }
    // Each of the four instruments ends up with a "*" entry, whether or not the file or the server
    // named one. If only 'E' has one so far, three are created here.
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        if (m_global.FindDestination(QStringLiteral("*"), instrument)) continue;
        auto any = std::make_unique<CPropDestItemEx>();
        any->m_Dest = QStringLiteral("*");
        any->m_Instrument = instrument;
        cache.InsertDestination(std::move(any), true);
    }
    for (auto& item : cache.m_destProperties) {
        if (item->m_Dest != u"*" || !item->m_DisplayName.isEmpty()) continue;
        item->m_DisplayName = item->m_Dest;
        item->m_Text1 = item->m_Text2 = QStringLiteral(" ");
    }
    m_global.GetWindowHost().OnDestListLoaded();
}
