// CGlobal: the connections to the data server and the quote servers, sending, the
// route measurement, the requests after login and the two reconnect timers.
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

#include "core/cache/BaseCache.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/RouteTracer.h"
#include "core/session/SessionTexts.h"
#include "core/session/SessionWnd.h"
#include "core/session/SocketThread.h"
#include "platform/Icmp.h"
#include "platform/MessageIds.h"
#include "platform/Net.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"

namespace {

// The order matters: a region's position here is also its slot in m_chosenQcs, and
// ConnectQuoteFeeds treats position 4 (OPT) apart, as the region that needs the right to trade
// options.
const char* const kRegions[] = {"NA", "LA", "ASIA", "EUROPE", "OPT"};

// Gives the slot in m_chosenQcs, or -1 for a region not listed, the empty one included. Test for
// -1 before converting to size_t, where it would become a huge index.
int RegionIndex(const QString& region)
{
    for (int i = 0; i < 5; ++i) {
        if (region == QLatin1String(kRegions[i])) return i;
    }
    return -1;
}

bool SameServer(const QString& host, int port, const QString& otherHost, int otherPort)
{
    return host == otherHost && port == otherPort;
}

// (Re)starts a repeating timer, made and connected to onTimeout the first time.
template <class OnTimeout> void StartTimer(std::unique_ptr<QTimer>& timer, int periodMs, OnTimeout onTimeout)
{
    // The connection is made only together with the timer. Connecting again at each restart would
    // run onTimeout several times per tick. Starting a timer that already runs begins its period
    // anew.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, onTimeout);
    }
    timer->start(periodMs);
}

} // namespace

// ---------------------------------------------------------------- notices

void CGlobal::OnDataLinkMessage(CDataSocket* socket, UINT message, LPARAM lParam)
{
    switch (message) {
    case SocketMsgs::Connect: OnSocketConnected(socket, int(lParam)); break;
    case SocketMsgs::Received: {
        // The notice carries ownership of the message, so it is taken before the tests: a message
        // from a socket that is no longer the current one is then freed and not leaked.
        std::unique_ptr<CBaseMsg> msg(reinterpret_cast<CBaseMsg*>(lParam));
        if (msg && m_msgHandler && socket == m_pDataSocket) m_msgHandler(*msg, socket);
        break;
    }
    case SocketMsgs::Closed:
    case SocketMsgs::Failed:
        if (message == SocketMsgs::Failed && lParam)
            WriteLog(QStringLiteral("CS error: %1").arg(QString::fromLatin1(reinterpret_cast<const char*>(lParam))));
        OnSocketClosed(socket);
        break;
    default: break;
    }
}

void CGlobal::OnSessionWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam means different things per message, and the object may be gone by the time the notice
    // is handled. The pointer is therefore only compared with the known connections at first, and
    // read through once one of them matches.
    auto* link = reinterpret_cast<CSocketThread*>(wParam);
    switch (message) {
    case SocketMsgs::Connect:
        if (IsQuoteConnection(link)) OnSocketConnected(link, int(lParam));
        break;
    case SocketMsgs::Accept:
    case SocketMsgs::AcceptError:
        // satellites: the local listeners
        OnListenerNotice(message, reinterpret_cast<CListenSocket*>(wParam));
        break;
    case SocketMsgs::Received:
        // satellites: a local client's message comes with it (the main window handles these itself)
        if (auto* client = reinterpret_cast<CDataSocket*>(wParam); m_localClients.contains(client)) {
            // Owned from here on, so the message is freed even when the client is no longer live
            // and the message goes unhandled.
            std::unique_ptr<CBaseMsg> msg(reinterpret_cast<CBaseMsg*>(lParam));
            if (msg && IsLiveSocket(client)) HandleServerMessage(*msg, client);
            break;
        }
        OnQuoteMsgReceived(GetSessionWindow(), [this](CBaseMsg& msg, CSocketThread* from) {
            if (m_queuedMsgHandler) m_queuedMsgHandler(msg, from);
        });
        break;
    case SocketMsgs::Closed:
    case SocketMsgs::Failed:
        // A notice can outlive its connection: only one that is still listed and failed counts.
        if (IsQuoteConnection(link) && link->GetState() == CSocketThread::Bad) {
            if (message == SocketMsgs::Failed && lParam)
                WriteLog(QStringLiteral("QCS error: %1(%2:%3)")
                             .arg(QString::fromLatin1(reinterpret_cast<const char*>(lParam)), link->m_serverAddress)
                             .arg(link->m_serverPort));
            OnSocketClosed(link);
        }
        // satellites: a bridge that dropped is started again; a local client goes.
        else if (link && (link == m_pEsignalConn || link == m_pSungardConn) && link->GetState() == CSocketThread::Bad)
            OnBridgeClosed(link);
        else if (auto* client = reinterpret_cast<CDataSocket*>(wParam); m_localClients.contains(client))
            OnSocketClosed(client);
        break;
    case AppMsgs::RouteResults: ReportPingResults(); break;
    case SessionMsgs::DropQuoteLink:
        if (IsQuoteConnection(link))
            RemoveQuoteConnection(link);
        else if (IsBridgeConnection(link))
            OnBridgeClosed(link);
        break;
    case SessionMsgs::DropLocalClient: {
        auto* client = reinterpret_cast<CDataSocket*>(wParam);
        // Unlisting comes first and decides who deletes: a second notice for the same client finds
        // it no longer listed and leaves the pointer alone. The object itself lives until after
        // the log line, which reads it.
        if (ForgetLocalClient(client)) {
            WriteLog(QStringLiteral("Local client dropped(%1:%2)").arg(client->m_peerIp).arg(client->m_peerPort));
            delete client;
        }
        break;
    }
    case SessionMsgs::DecodeErrorLogout:
        Logout(LogoutDecodeError, -1, true, SessionFormat(IDS_DECODE_ERROR, MsgTypeName(int(wParam))));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- data server

void CGlobal::DeleteDataSocket()
{
    // The socket holds the handle of m_dataSocketWnd as its owner, so it goes before the window
    // does.
    delete m_pDataSocket;
    m_pDataSocket = nullptr;
    m_dataSocketWnd.reset();
}

// With pick the server is chosen from the server list; without it m_dataServer is used as the
// caller left it, as Relogin does after SelectNextScsdServer. An existing socket makes the call do
// nothing, so whoever wants a new connection has to log out first.
void CGlobal::ConnectDataSocket(bool pick)
{
    if (m_pDataSocket) return;
    // Started before anything can fail, so that each early return below still has a later tick to
    // try again.
    SetReconnectTimer();
    if (pick) {
        const bool found = SelectServer(QStringLiteral("CS"), QString(), m_dataServer.host, m_dataServer.port);
        // The server to avoid counts for one choice only. It is cleared whether or not another was
        // found, so a sole server can be chosen again at the next try.
        m_csToAvoid.Clear();
        if (!found) {
            const QString text = QStringLiteral("Missing CS connection parameters");
            WriteLog(text);
            AddLoginProgress(text, false);
            return;
        }
    }
    // Servers from the command line keep their port as given. Otherwise the port is moved to the
    // side of TlsPortFrom that the mode asks for, and OnSocketConnected starts TLS by that same
    // limit. The comparisons keep a port that is already on the right side from being shifted
    // again when a later attempt reuses m_dataServer.
    if (!m_cmdInfo.m_bServerParams) {
        if (m_scsdMode || m_stationCfg.UsesSecurePort()) {
            if (m_dataServer.port < TlsPortFrom) m_dataServer.port += TlsPortStep;
        } else if (m_dataServer.port >= TlsPortFrom) {
            m_dataServer.port -= TlsPortStep;
        }
    }
    WriteLog(QStringLiteral("ConnectDataSocket(%1:%2)").arg(m_dataServer.host).arg(m_dataServer.port));
    AddLoginProgress(SessionText(m_scsdMode ? IDS_PROGRESS_CONNECTING_CS_SCSD : IDS_PROGRESS_CONNECTING_CS), false);

    m_pDataSocket = new CDataSocket();
    m_dataSocketWnd = std::make_unique<CDataLinkWnd>(this, m_pDataSocket);
    // Owner and state are set before Connect, so that a notice about the attempt has a window to
    // go to and finds the socket marked as pending.
    m_pDataSocket->m_owner = m_dataSocketWnd->GetSafeHwnd();
    m_pDataSocket->m_state = SocketStates::ConnectPending;
    if (!m_pDataSocket->Create(SocketBufferSize, SocketBufferSize) ||
        !m_pDataSocket->Connect(m_dataServer.host, m_dataServer.port)) {
        // Refused at once: timer 1 tries again.
        WriteLog(QStringLiteral("ConnectDataSocket failed(%1:%2)").arg(m_dataServer.host).arg(m_dataServer.port));
        DeleteDataSocket();
    }
}

// A server chosen beforehand wins outright, without a look at ping times or at the server to
// avoid. Otherwise the choice is random among the servers of that type and region that answered
// nearly as fast as the best one. On false, host and port are left untouched.
bool CGlobal::SelectServer(const QString& type, const QString& region, QString& host, int& port)
{
    CServerAddress skip;
    if (type == QLatin1String("CS")) {
        if (m_chosenCs.IsSet()) {
            host = m_chosenCs.host;
            port = m_chosenCs.port;
            return true;
        }
        skip = m_csToAvoid;
    } else if (type == QLatin1String("QCS")) {
        const int r = RegionIndex(region);
        if (r >= 0 && m_chosenQcs[size_t(r)].IsSet()) {
            host = m_chosenQcs[size_t(r)].host;
            port = m_chosenQcs[size_t(r)].port;
            return true;
        }
        skip = m_qcsToAvoid;
    }
    // Only a starting value above the expected ping times. If no server counts, it stays as it is
    // and the candidate list below ends up empty.
    int best = 99999;
    // The region has to match exactly, so a CS search, which passes an empty region, finds only
    // entries without one. A negative ping time marks a server that did not answer and rules it
    // out.
    auto counts = [&](const CLoginServerItem& s) {
        return s.m_ServerType == type && s.m_Region == region && s.m_PingTime >= 0 &&
               !(skip.IsSet() && SameServer(s.m_Ip, s.m_Port, skip.host, skip.port));
    };
    for (const CLoginServerItem& s : m_serverList) {
        if (counts(s) && s.m_PingTime < best) best = s.m_PingTime;
    }
    QList<const CLoginServerItem*> candidates;
    for (const CLoginServerItem& s : m_serverList) {
        // With ping times of 12, 15, 17 and 18 ms the best is 12 and the limit 17, so the first
        // three are drawn from and the last is not. When nothing could be pinged all times are 0
        // and every matching server has the same chance.
        if (counts(s) && s.m_PingTime <= best + 5) candidates.append(&s);
    }
    if (candidates.isEmpty()) return false;
    const CLoginServerItem* chosen = candidates[int(QRandomGenerator::global()->bounded(int(candidates.size())))];
    host = chosen->m_Ip;
    port = chosen->m_Port;
    return true;
}

void CGlobal::OnSocketConnected(CDataSocket* socket, int error)
{
    // A notice from a socket that has been replaced or deleted since must not act on the current
    // login.
    if (socket != m_pDataSocket || !socket) return;
    if (error != 0) {
        WriteLog(QStringLiteral("%1 connect failed(%2:%3)")
                     .arg(m_scsdMode ? QStringLiteral("SCSD") : QStringLiteral("CS"), m_dataServer.host)
                     .arg(m_dataServer.port));
        // While on the SCSD servers a failed connect moves straight on to the next one in the
        // list. For an ordinary data server the socket is only dropped here, and the reconnect
        // timer makes the next attempt.
        if (m_scsdMode)
            Relogin();
        else
            Logout(LogoutConnectFailed, -1, false, QString());
        return;
    }
    Net::SetNoDelay(socket->Handle(), true);
    socket->m_state = SocketStates::Connected;
    // TLS from the secure ports up, before anything is sent.
    if (socket->m_peerPort >= TlsPortFrom && !socket->StartTls()) return; // the failure notice follows
    WriteLog(QStringLiteral("%1 connected(%2:%3)")
                 .arg(m_scsdMode ? QStringLiteral("SCSD") : QStringLiteral("CS"), socket->m_peerIp)
                 .arg(socket->m_peerPort));
    AddLoginProgress(SessionText(m_scsdMode ? IDS_PROGRESS_CS_CONNECTED_SCSD : IDS_PROGRESS_CS_CONNECTED), true);
    SendLogin(socket, QString());
}

void CGlobal::OnSocketClosed(CDataSocket* socket)
{
    if (socket && socket == m_pDataSocket) {
        // Logged before Logout, which deletes the socket whose address is read here.
        WriteLog(QStringLiteral("CS closed(%1:%2)").arg(socket->m_peerIp).arg(socket->m_peerPort));
        Logout(LogoutClosed, -1, true, QString());
        return;
    }
    // Anything else can only be a local client. A pointer that is not in the list gives false, and
    // nothing is deleted.
    if (ForgetLocalClient(socket)) delete socket;
}

// Takes the client off the list and out of the registrations but does not delete it: on true the
// caller owns the object and has to delete it. On false the pointer was not listed and has not
// been read through, so a stale one does no harm here.
bool CGlobal::ForgetLocalClient(CDataSocket* client)
{
    if (!m_localClients.removeOne(client)) return false;
    // satellites: the DDE server's link is its life (it ends with it, and it is no longer ticked).
    if (client->m_peerIdentified && client->m_peerProcessType == DdeServerType)
        WriteLog(QStringLiteral("JuxDde.exe ended(%1:%2)").arg(client->m_peerIp).arg(client->m_peerPort));
    GetOldRegistration().RemoveSocket(client);
    return true;
}

bool CGlobal::Relogin()
{
    // The next server is chosen first, because running out of servers ends the program and leaves
    // nothing to reconnect. Logout then removes the old socket, without which ConnectDataSocket
    // would return at once.
    if (!SelectNextScsdServer()) return false;
    Logout(LogoutRelogin, -1, false, QString());
    ConnectDataSocket(false);
    return true;
}

// Ends the data server session and resets the login state, also when no socket is left. A negative
// messageReason leaves the message's own reason as it is. With notice the login progress is shown
// again, unless it is already up.
void CGlobal::Logout(int reason, int messageReason, bool notice, const QString& text)
{
    if (m_pDataSocket) {
        CLogoutMsg logout;
        logout.m_LogoutReason = reason;
        logout.m_Station = m_cmdInfo.m_strPid;
        if (messageReason >= 0) logout.SetMsgReason(messageReason);
        // Sent while the socket still exists. SendToServer lets a logout through even at login
        // state 0, so a login broken off halfway is reported too.
        SendToServer(logout);
        DeleteDataSocket();
    }
    m_loginState = 0;
    m_dataReady = false;
    BroadcastGeneralMsg(3, nullptr);
    if (m_host) m_host->RunIdlePass();
    if (notice && !(m_loginUi && m_loginUi->IsProgressShown())) {
        if (m_host) m_host->OnLoginStarting();
        if (m_cacheHooks.cancelAllSwipeOrders) m_cacheHooks.cancelAllSwipeOrders();
        ShowLoginProgress((text + SessionText(IDS_PROGRESS_REFRESHING)).trimmed());
    }
}

// ---------------------------------------------------------------- quote servers

bool CGlobal::IsQuoteConnection(const void* link) const
{
    for (const CSocketThread* q : m_quoteConns) {
        if (q == link) return true;
    }
    return false;
}

// A server that redirected is known under two addresses, and either one finds its entry. The
// pointer leads into m_quoteServers and is good only until that list is changed.
SOCKETINFO* CGlobal::FindQuoteServerEntry(const QString& host, int port)
{
    for (SOCKETINFO& e : m_quoteServers) {
        if (SameServer(e.host, e.port, host, port) || SameServer(e.redirectHost, e.redirectPort, host, port)) return &e;
    }
    return nullptr;
}

CSocketThread* CGlobal::FindQuoteConnection(const SOCKETINFO& entry) const
{
    for (CSocketThread* q : m_quoteConns) {
        if (SameServer(q->m_serverAddress, q->m_serverPort, entry.host, entry.port) ||
            SameServer(q->m_serverAddress, q->m_serverPort, entry.redirectHost, entry.redirectPort))
            return q;
    }
    return nullptr;
}

void CGlobal::ConnectQuoteSocket(SOCKETINFO& entry, int port, CSocketThread* previous)
{
    ConnectQuoteSocket(entry.host, port, previous);
}

// Opens a link to the server and, if previous is a listed connection, lets it take that one's
// place. A null or unlisted previous is left alone.
void CGlobal::ConnectQuoteSocket(const QString& host, int port, CSocketThread* previous)
{
    if (m_esignalMode) return;
    WriteLog(QStringLiteral("ConnectQuoteSocket(%1:%2)").arg(host).arg(port));
    AddLoginProgress(SessionText(IDS_PROGRESS_CONNECTING_QCS), false);
    // Made while previous still exists, so the two cannot share an address. Routes and notices
    // tell links apart by their pointers.
    auto* link = new CSocketThread(GetSessionWindow(), this);
    if (previous && m_quoteConns.removeOne(previous)) {
        // Both hooks get the old link's pointer and so have to run before it is deleted.
        if (m_cacheHooks.removeQuoteRoutes) m_cacheHooks.removeQuoteRoutes(previous);
        if (m_cacheHooks.resetQuoteConnection) m_cacheHooks.resetQuoteConnection(previous);
        delete previous;
    }
    // Only a link whose connect got under way is listed. OnSocketConnected and the other handlers
    // ignore links that are not in the list.
    if (link->Connect(host, port))
        m_quoteConns.append(link);
    else
        delete link;
}

void CGlobal::ConnectQuoteFeeds()
{
    if (m_esignalMode) {
        // satellites: the quotes come through the eSignal bridge, which connects to its own listener.
        if (OpenEsignalListenSocket())
            AddLoginProgress(QStringLiteral("eSignal listen port: %1").arg(m_esignalPort), false);
        SetQuoteTimer();
        m_quoteFeedsStarted = true;
        // Started from the command line's servers, the login has no data server yet: the quote
        // timer's first tick connects it, as it does after the quote servers.
        if (m_cmdInfo.m_bServerParams) {
            m_resubscribePending = true;
            m_freshLoginPending = true;
            m_freshLoginWaits = 0;
        }
        StartEsignalBridge();
        return;
    }
    // Comes before the entries are cleared, because closing a link looks up its entry to mark it
    // as no longer in use.
    CloseQuoteConnections();
    m_quoteServers.clear();
    if (m_cmdInfo.m_bServerParams) {
        // Addresses and ports are paired by position and the shorter list sets the count: three
        // addresses with two ports give two entries.
        const qsizetype n = std::min(m_cmdInfo.m_quoteServerIps.size(), m_cmdInfo.m_quoteServerPorts.size());
        for (qsizetype i = 0; i < n; ++i)
            AddQuoteServerEntry(m_cmdInfo.m_quoteServerIps[i], m_cmdInfo.m_quoteServerPorts[i], QString());
    } else {
        for (int r = 0; r < 5; ++r) {
            const QString region = QLatin1String(kRegions[r]);
            if (r == 4 && !CanTradeOptions()) continue;
            // A region with no quote server in the list is passed over, even if a server had been
            // chosen for it, since SelectServer would return that choice without looking at the
            // list.
            const bool listed = std::any_of(m_serverList.begin(), m_serverList.end(), [&](const CLoginServerItem& s) {
                return s.m_ServerType == QLatin1String("QCS") && s.m_Region == region;
            });
            QString host;
            int port = 0;
            if (listed && SelectServer(QStringLiteral("QCS"), region, host, port))
                AddQuoteServerEntry(host, port, region);
        }
    }
    SetQuoteTimer();
    m_quoteFeedsStarted = true;
    // The next quote timer tick is the first resubscribe pass: it connects the data server.
    m_resubscribePending = true;
    // The pending flags are up before the first connect: OnSocketConnected reads them to decide
    // whether the last quote server to connect may start the resubscribe pass. m_freshLoginPending
    // also holds back the reconnect timer, which would otherwise take the missing data server for
    // a lost one.
    m_freshLoginPending = true;
    m_freshLoginWaits = 0;
    // The entries are complete by now. Adding to the list inside this loop could move them and
    // leave the reference dangling.
    for (SOCKETINFO& e : m_quoteServers)
        ConnectQuoteSocket(e, e.port, nullptr);
}

void CGlobal::AddQuoteServerEntry(const QString& host, int port, const QString& region)
{
    SOCKETINFO e;
    e.host = host;
    e.port = port;
    e.region = region;
    m_quoteServers.append(e);
}

// Also true for an empty list: with no quote servers there is nothing to reconnect.
bool CGlobal::AllQuoteServersInUse() const
{
    return std::all_of(m_quoteServers.begin(), m_quoteServers.end(), [](const SOCKETINFO& e) { return e.inUse; });
}

// Tries again each server that has no working link. Entries from the command line have no region
// and keep their address; the others go through SelectServer again and may end up at another
// server.
void CGlobal::ReconnectQuoteServers()
{
    if (m_esignalMode) return;
    for (SOCKETINFO& e : m_quoteServers) {
        if (e.inUse) continue;
        if (e.region.isEmpty()) {
            ConnectQuoteSocket(e, e.port, FindQuoteConnection(e));
        } else if (SelectServer(QStringLiteral("QCS"), e.region, e.host, e.port)) {
            CSocketThread* previous = FindQuoteConnection(e);
            // The redirect is forgotten only after the lookup above, which also matches by it.
            // Kept any longer, it would tie the entry to a server that the new connection may
            // never be sent to.
            e.redirectHost.clear();
            e.redirectPort = 0;
            ConnectQuoteSocket(e, e.port, previous);
        }
    }
    // Cleared after the loop, so the server to avoid is skipped for all regions of this pass but
    // may be chosen again in the next.
    m_qcsToAvoid.Clear();
}

void CGlobal::SendIdentify(CSocketThread* link)
{
    CIdentifyMsg identify;
    identify.m_Object = m_cmdInfo.m_strPid;
    identify.m_Encoding = MsgEncodings::Binary;
    identify.SetMsgReason(MsgReasons::PropagateRegistration);
    identify.m_Pid = m_cmdInfo.m_strPid;
    identify.m_ProcessType = ProcessTypes::Station;
    identify.m_ThreadId = qint32(gettid());
    identify.m_LocalHostName = link->m_computerName;
    identify.m_LocalIp = link->m_localAddress;
    identify.m_LocalPort = link->m_localPort;
    identify.m_Version = ParseVersionNumber(GetVersionText());
    identify.m_CompressMsgs = true;
    link->FillSourceInfo(identify);
    link->SendMsg(identify);
}

void CGlobal::OnSocketConnected(CSocketThread* link, int error)
{
    if (!IsQuoteConnection(link)) return;
    if (error != 0) {
        // The entry keeps inUse false, so a later quote timer tick tries the server again once the
        // data server is connected.
        RemoveQuoteConnection(link);
        return;
    }
    // The entry may be found by its redirect address as well. AllQuoteServersInUse reads this
    // mark, so it has to be set before the test further down.
    if (SOCKETINFO* e = FindQuoteServerEntry(link->m_serverAddress, link->m_serverPort)) e->inUse = true;
    SendIdentify(link);
    WriteLog(QStringLiteral("QCS connected(%1:%2)").arg(link->m_serverAddress).arg(link->m_serverPort));
    AddLoginProgress(SessionText(IDS_PROGRESS_QCS_CONNECTED), true);
    // Once every quote server is connected, the resubscribe pass (which connects the data server) need not
    // wait for the quote timer's first tick: it runs at once, and the timer starts its period again.
    if (m_resubscribePending && !m_esignalMode && AllQuoteServersInUse() && m_quoteTimer) {
        SetQuoteTimer();
        // Runs from the event loop, after this notice has been dealt with, and is dropped if the
        // timer object is destroyed first. The flag is tested again because an ordinary tick or an
        // earlier such call may have done the pass in between.
        QTimer::singleShot(0, m_quoteTimer.get(), [this] {
            if (m_resubscribePending) OnQuoteTimer();
        });
    }
}

void CGlobal::OnSocketClosed(CSocketThread* link)
{
    if (IsQuoteConnection(link)) RemoveQuoteConnection(link);
}

// Unlists the link, frees its server entry for a reconnect and deletes the object. The caller's
// pointer is dead afterwards.
void CGlobal::RemoveQuoteConnection(CSocketThread* link)
{
    // Leaving the list comes first, so a second call for the same link stops here and cannot
    // delete it twice.
    if (!m_quoteConns.removeOne(link)) return;
    // A futures list asked for and not all answered may have gone with the link.
    CBaseCache& cache = GetCache();
    if (cache.m_futuresListReplies >= 0 && cache.m_futuresListExpected > 0) cache.m_futuresListOwed = true;
    if (m_cacheHooks.removeQuoteRoutes) m_cacheHooks.removeQuoteRoutes(link);
    if (SOCKETINFO* e = FindQuoteServerEntry(link->m_serverAddress, link->m_serverPort)) e->inUse = false;
    if (m_cacheHooks.resetQuoteConnection) m_cacheHooks.resetQuoteConnection(link);
    WriteLog(QStringLiteral("QCS removed(%1:%2)").arg(link->m_serverAddress).arg(link->m_serverPort));
    delete link;
}

void CGlobal::CloseQuoteConnections()
{
    if (m_cacheHooks.clearQuoteRoutes) m_cacheHooks.clearQuoteRoutes();
    // The list is emptied before the links are deleted one by one, so code called from the hooks
    // cannot find a link that is about to go.
    const QList<CSocketThread*> links = std::exchange(m_quoteConns, {});
    for (CSocketThread* link : links) {
        if (SOCKETINFO* e = FindQuoteServerEntry(link->m_serverAddress, link->m_serverPort)) e->inUse = false;
        // The quotes it streamed are from before: asked again once a link is back.
        if (m_cacheHooks.resetQuoteConnection) m_cacheHooks.resetQuoteConnection(link);
        delete link;
    }
    ClearReceivedMsgs();
}

// Gives entries of the form name(address:port), joined by commas, for the identified connections
// only. A server that gave no name appears under its address, which then stands both before and
// inside the brackets.
QString CGlobal::GetQuoteServersText()
{
    QStringList items;
    for (CSocketThread* q : m_quoteConns) {
        if (q->GetState() != CSocketThread::Identified) continue;
        // The name and address the server gave when it identified; the connection's port.
        const QString address = q->m_serverIp.isEmpty() ? q->m_serverAddress : q->m_serverIp;
        const QString name = q->m_serverPid.isEmpty() ? address : q->m_serverPid;
        items.append(QStringLiteral("%1(%2:%3)").arg(name, address).arg(q->m_serverPort));
    }
    return items.join(QStringLiteral(", "));
}

QString CGlobal::GetVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(10).arg(10).arg(1);
}

// Gives each of four parts two digits, so that versions compare as plain numbers: "10.10.1"
// becomes 10, 10, 01 and 00, that is 10100100. Missing or unreadable parts count as 0 and larger
// ones are held at 99, which keeps the result at 99999999 or less and within 32 bits.
qint32 CGlobal::ParseVersionNumber(const QString& text)
{
    const QStringList parts = text.split(u'.');
    QString digits;
    for (int i = 0; i < 4; ++i) {
        const int n = i < parts.size() ? parts[i].toInt() : 0;
        digits += QStringLiteral("%1").arg(std::clamp(n, 0, 99), 2, 10, QChar(u'0'));
    }
    return digits.toInt();
}

// ---------------------------------------------------------------- sending

bool CGlobal::SendToServer(CBaseMsg& msg, bool unaddressed)
{
    if (!m_pDataSocket) return false;
    const int type = msg.GetType();
    // Until the login has gone through, only the login and logout messages pass. Everything else
    // is refused with false and not kept for later.
    if (m_loginState == 0 && type != MsgTypes::LoginMsg && type != MsgTypes::LogoutMsg) return false;
    ConvertOutgoingMsg(msg);
    m_pDataSocket->FillSourceInfo(msg);
    // Has to follow FillSourceInfo, so that the 0 is what goes out and not an id filled in by that
    // call.
    if (unaddressed) msg.m_SourceThreadId = 0;
    return m_pDataSocket->SendMsg(msg);
}

// Tells whether a key belongs to a market that the station has switched on for this feed. Each row
// names the word of m_features and the bit that enable its suffix: a key with ".LN" counts only if
// bit 0x1 of word 3 is set. Several suffixes may share one bit, as ".BB", ".NA", ".FP" and ".LI"
// do. The text is looked for anywhere in the key, so more may follow it.
bool CGlobal::IsSungardKey(const QString& key) const
{
    static const struct {
        const char* suffix;
        int word;
        quint32 bit;
    } kSungard[] = {
        {".AX", 3, 0x400},     {".NO", 3, 0x20},      {".GR", 3, 0x40},       {".HK", 3, 0x2000},
        {".IE", 3, 0x80},      {".IM", 3, 0x100},     {".JP", 2, 0x40000000}, {".LN", 3, 0x1},
        {".MC", 3, 0x2000000}, {".NK", 3, 0x8000000}, {".OM", 3, 0x800},      {".PL", 3, 0x1000},
        {".SH", 3, 0x400000},  {".SM", 3, 0x4000},    {".SW", 3, 0x8000},     {".SZ", 3, 0x800000},
        {".VI", 3, 0x8},       {".BB", 3, 0x10},      {".NA", 3, 0x10},       {".FP", 3, 0x10},
        {".LI", 3, 0x10},
    };
    for (const auto& s : kSungard)
        if ((m_stationCfg.m_features[s.word] & s.bit) && key.contains(QLatin1String(s.suffix))) return true;
    return false;
}

// In eSignal mode one feed carries all symbols, so its state holds for each of them, even an empty
// one. Otherwise only the keys of the Sungard markets go stale, and only while that feed is down.
bool CGlobal::IsQuoteStale(const QString& symbol) const
{
    if (m_esignalMode) return m_quillonFeedDown;
    return m_tessaroFeedDown && !symbol.isEmpty() && IsSungardKey(symbol);
}

// Sends a request to whichever link serves its key: the eSignal bridge, the Sungard bridge or the
// quote servers that announced it. True means sent to a link or held until the bridge is there;
// false means that nobody will answer it.
bool CGlobal::SendToQuoteServers(CBaseMsg& msg, const QString& key, qint32 sourceThreadId, bool convert)
{
    // Converted once, before any sending, although the message may go out on several links. Only
    // the source fields are filled in anew for each link.
    if (convert) ConvertOutgoingMsg(msg);
    auto sendOn = [&](CSocketThread* link) {
        link->FillSourceInfo(msg);
        msg.m_SourceThreadId = sourceThreadId;
        link->SendMsg(msg);
    };
    if (m_esignalMode) {
        if (!m_pEsignalConn) return false;
        sendOn(m_pEsignalConn);
        return true;
    }
    if (msg.m_Instrument == 'E' && (m_pSungardConn || (UsesSungardFeed() && !m_sungardNotUsed)) && IsSungardKey(key)) {
        if (m_pSungardConn) {
            sendOn(m_pSungardConn);
            return true;
        }
        // The bridge's markets wait for their bridge: the ordinary quote servers would
        // answer them with prices of their own.
        if (m_sungardEverConnected) return false;
        if (int(m_heldSungardRequests.size()) >= MaxHeldBridgeRequests) {
            WriteLog(QStringLiteral("Request for %1 dropped: too many wait for Tessaro").arg(key));
            return false;
        }
        // Stored in encoded form because the message belongs to the caller and may be gone before
        // the bridge connects. The thread id is kept beside the frame, since it is otherwise set
        // only at the moment of sending.
        HeldBridgeRequest held;
        held.sourceThreadId = sourceThreadId;
        if (!msg.Encode(held.frame)) return false;
        m_heldSungardRequests.push_back(std::move(held));
        return true;
    }
    // Only the servers that announced the key serve it; a key nobody announced goes nowhere.
    const QList<CSocketThread*> routes =
        m_cacheHooks.findQuoteRoutes ? m_cacheHooks.findQuoteRoutes(key) : QList<CSocketThread*>();
    if (routes.isEmpty()) return false;
    for (CSocketThread* link : routes)
        sendOn(link);
    return true;
}

// The message goes out as it stands: unlike SendToQuoteServers, this neither converts it nor fills
// in the source fields.
void CGlobal::SendToAllQuoteConns(CBaseMsg& msg)
{
    for (CSocketThread* link : m_quoteConns)
        link->SendMsg(msg);
}

// Sends to the one client given, whatever its state, or with null to all local clients whose state
// is Ok. The message is encoded once and the same bytes go to each of them.
void CGlobal::BroadcastGeneralMsg(int action, CDataSocket* client)
{
    CGeneralMsg msg;
    msg.m_Action = action;
    QByteArray bytes;
    if (!msg.Encode(bytes)) return;
    if (client) {
        client->SendData(bytes.constData(), int(bytes.size()));
        return;
    }
    for (CDataSocket* c : m_localClients) {
        if (c->m_state == SocketStates::Ok) c->SendData(bytes.constData(), int(bytes.size()));
    }
}

void CGlobal::SendToAppType(CBaseMsg& msg, int appType)
{
    for (CDataSocket* c : m_localClients) {
        if (c->m_state == SocketStates::Ok && c->m_peerProcessType == appType) c->SendMsg(msg);
    }
}

// Passes a message on to the local clients of other kinds than appType. All order entry window
// types count as one kind: a message from one of them reaches none of the others, even where their
// type numbers differ.
void CGlobal::SendToOtherAppKinds(CBaseMsg& msg, int appType)
{
    const bool fromOrderEntry = IsOrderEntryWindowType(appType);
    for (CDataSocket* c : m_localClients) {
        if (c->m_state != SocketStates::Ok || c->m_peerProcessType == appType) continue;
        if (IsOrderEntryWindowType(c->m_peerProcessType) && fromOrderEntry) continue;
        c->SendMsg(msg);
    }
}

void CGlobal::SendWindowOpenedNotice(int windowType)
{
    // Goes directly to the socket and not through SendToServer, so the check of the login state
    // does not apply here.
    if (!m_pDataSocket) return;
    CGeneralMsg msg;
    msg.m_Action = 80;
    msg.m_Value = QString::number(windowType);
    m_pDataSocket->FillSourceInfo(msg);
    m_pDataSocket->SendMsg(msg);
}

// ---------------------------------------------------------------- route measurement

void CGlobal::StartPingThread()
{
    QStringList addresses;
    // These same host texts come back with the results, and ReportPingResults finds the server by
    // them. Several connections to one address are measured once.
    if (m_pDataSocket && !m_pDataSocket->m_connectHost.isEmpty()) addresses.append(m_pDataSocket->m_connectHost);
    for (CSocketThread* q : m_quoteConns) {
        if (!q->m_serverAddress.isEmpty() && !addresses.contains(q->m_serverAddress))
            addresses.append(q->m_serverAddress);
    }
    if (!m_routeTracer) m_routeTracer = std::make_unique<CRouteTracer>(GetSessionWindow());
    switch (m_routeTracer->StartRun(addresses)) {
    case CRouteTracer::Start::NotAvailable:
        // The flag is shared with PingServerList, so the log gets this line once and not at each
        // attempt.
        if (!m_routeUnavailableLogged) WriteLog(QStringLiteral("Route measurement not available on this system"));
        m_routeUnavailableLogged = true;
        break;
    case CRouteTracer::Start::Busy: WriteLog(QStringLiteral("Route measurement still running")); break;
    case CRouteTracer::Start::Started: break;
    }
}

// Returns each route text to the server it was measured for, the data server being looked at
// first. A result whose server has no connection any more is dropped.
void CGlobal::ReportPingResults()
{
    if (!m_routeTracer) return;
    QList<QPair<QString, QString>> results;
    if (!m_routeTracer->TakeResults(results)) return;
    for (const auto& [address, result] : results) {
        CGeneralMsg msg;
        msg.m_Action = 90017;
        msg.m_Value = result;
        if (m_pDataSocket && m_pDataSocket->m_connectHost == address) {
            SendToServer(msg);
            continue;
        }
        for (CSocketThread* q : m_quoteConns) {
            if (q->m_serverAddress == address) {
                q->FillSourceInfo(msg);
                q->SendMsg(msg);
                // One message per address is enough, even if several connections lead there.
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- the server list's ping times

void CGlobal::PingServerList()
{
    CWindowHost& host = GetWindowHost();
    host.SetWaitCursor(true);
    AddLoginProgress(SessionText(IDS_PROGRESS_PINGING), false);
    Icmp::CEchoSocket echo;
    const bool canPing = echo.Open();
    if (!canPing && !m_routeUnavailableLogged) {
        // Without the right to send ICMP every server counts as answering alike.
        WriteLog(QStringLiteral("Route measurement not available on this system"));
        m_routeUnavailableLogged = true;
    }
    // Every server is asked at once: a slow or silent one delays none of the others.
    QStringList addresses;
    for (const CLoginServerItem& server : m_serverList)
        addresses.append(server.m_Ip);
    const std::vector<Icmp::Reply> replies =
        canPing ? echo.ProbeAll(addresses, 64, ServerPingTimeoutMs, ServerPingTotalMs) : std::vector<Icmp::Reply>();
    for (qsizetype i = 0; i < m_serverList.size(); ++i) {
        CLoginServerItem& server = m_serverList[i];
        if (!canPing) {
            // 0 and not -1: a negative time would rule out every server, while equal times leave
            // the choice to chance.
            server.m_PingTime = 0;
            continue;
        }
        // The replies are matched to the servers by position, so the addresses have to be gathered
        // in list order with none left out, duplicates included.
        const Icmp::Reply& reply = replies[size_t(i)];
        server.m_PingTime = reply.reachedTarget ? reply.rttMs : -1;
        const QString where = QStringLiteral("RTT:%1,%2,%3:%4->")
                                  .arg(server.m_ServerType, server.m_Region, server.m_Ip)
                                  .arg(server.m_Port);
        WriteLog(where + (server.m_PingTime >= 0 ? QStringLiteral("%1 ms").arg(server.m_PingTime)
                                                 : QStringLiteral("Unable to ping")));
    }
    host.SetWaitCursor(false);
}

// ---------------------------------------------------------------- requests after login

void CGlobal::RequestAccountsOnce()
{
    if (m_accountsRequested) return;
    m_accountsRequested = true;
    RequestAccounts(QString());
}

// An empty account asks for the first page and marks the accounts as not yet received. With an
// account it continues a list already begun, so neither that mark nor the progress text is
// touched.
void CGlobal::RequestAccounts(const QString& account)
{
    if (!m_pDataSocket) return;
    if (account.isEmpty()) {
        AddLoginProgress(SessionText(IDS_PROGRESS_REQUESTING_DATA), false);
        m_accountsReceived = false;
    }
    CAcctRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    rqst.m_LastAcct = account; // the next page begins after it
    rqst.m_Flags = 0x1;
    SendToServer(rqst);
}

void CGlobal::RequestAccountDetails(bool detailsWanted)
{
    if (!m_pDataSocket || !detailsWanted) return;
    CAcctRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    rqst.m_Flags = 0x2;
    SendToServer(rqst);
}

void CGlobal::RequestPropDestList()
{
    if (!m_pDataSocket) return;
    CPropDestListRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    // The true has the source thread id sent as 0, which SendToServer calls unaddressed.
    SendToServer(rqst, true);
}

void CGlobal::RequestRiskList()
{
    if (!m_pDataSocket) return;
    CRiskListRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    SendToServer(rqst);
}

void CGlobal::RequestMarginTiers()
{
    if (!m_pDataSocket) return;
    CMarginTierRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    SendToServer(rqst);
}

void CGlobal::RequestInterestRates()
{
    if (!m_pDataSocket) return;
    CInterestRateRqstMsg rqst;
    SendToServer(rqst, true);
}

void CGlobal::RequestCommissionList()
{
    if (!m_pDataSocket) return;
    CCommListRqstMsg rqst;
    rqst.m_Station = m_cmdInfo.m_strPid;
    SendToServer(rqst, true);
}

void CGlobal::RequestStationLists(const QStringList& accounts, char stationType)
{
    if (!m_pDataSocket) return;
    for (const QString& account : accounts) {
        CStationListRqstMsg rqst;
        rqst.m_Compressed = false;
        rqst.m_Acct = account;
        rqst.m_FullRecord = false;
        rqst.SetStationKind(stationType);
        SendToServer(rqst);
    }
}

// Asks the quote servers for the futures lists and notes how many answers are due. True means at
// least one request went out.
bool CGlobal::RequestFuturesSymbols()
{
    CBaseCache& cache = GetCache();
    // Nothing is owed in this case, and the cache is told that futures go without a list, so that
    // nothing waits for an answer that cannot come.
    if (!CanTradeFutures() || m_esignalMode) {
        cache.m_futuresListOwed = false;
        cache.SetFuturesWithoutList(true);
        return false;
    }
    // Each list that goes out is answered once; the last answer asks for the positions.
    cache.ClearFuturesSymbols();
    int sent = 0;
    CFuturesSymListRqstMsg rqst;
    sent += SendToQuoteServers(rqst, rqst.m_Object, 0, false) ? 1 : 0;
    if (m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit) {
        CFuturesSymListRqstMsg bmf;
        bmf.m_Object = QStringLiteral("-BMFBFL1.BR-");
        sent += SendToQuoteServers(bmf, bmf.m_Object, 0, false) ? 1 : 0;
    }
    // Counts only the requests that found a link. With both sent two answers are due, and with one
    // refused just one. With none sent the list stays owed and futures go without it for now.
    cache.m_futuresListExpected = sent;
    cache.m_futuresListReplies = 0;
    cache.m_futuresListOwed = sent == 0;
    cache.SetFuturesWithoutList(sent == 0);
    return sent > 0;
}

// ---------------------------------------------------------------- timers

void CGlobal::SetTimerPeriods(int reconnectMs, int quoteMs)
{
    m_reconnectPeriod = reconnectMs;
    m_quoteTimerPeriod = quoteMs;
}

void CGlobal::SetReconnectTimer()
{
    StartTimer(m_reconnectTimer, m_reconnectPeriod, [this] { OnReconnectTimer(); });
}

void CGlobal::KillReconnectTimer()
{
    if (m_reconnectTimer) m_reconnectTimer->stop();
}

void CGlobal::KillQuoteTimer()
{
    if (m_quoteTimer) m_quoteTimer->stop();
}

void CGlobal::SetQuoteTimer()
{
    StartTimer(m_quoteTimer, m_quoteTimerPeriod, [this] { OnQuoteTimer(); });
}

bool CGlobal::IsQuoteTimerActive() const
{
    return m_quoteTimer && m_quoteTimer->isActive();
}

// Checks the data server connection at each tick. On the SCSD servers a tick moves on to the next
// server; otherwise anything short of an established login is given up and the login begins
// afresh, quote connections included.
void CGlobal::OnReconnectTimer()
{
    if (m_cmdInfo.m_bTorvane) return;
    if (m_scsdMode) {
        Relogin();
        return;
    }
    // A login that waits for the resubscribe pass to connect the data server is under way.
    if (m_freshLoginPending) return;
    // Only the Ok state counts as connected. A socket still connecting or logging in when the tick
    // comes is dropped, so the reconnect period also limits how long a login may take.
    if (m_pDataSocket && m_pDataSocket->m_state == SocketStates::Ok) return;
    // The data server goes first, while its socket can still carry the logout, then the quote
    // links. StartLogin comes last, when nothing of the old session is left.
    Logout(LogoutConnectionLost, -1, true, QString());
    CloseQuoteConnections();
    if (m_host) m_host->OnDataConnectionLost();
    m_reconnectPass = false;
    StartLogin();
}

// True while a link is still connecting, or is connected but has not identified itself yet. Links
// in a failed state do not count, so they cannot hold up the login.
bool CGlobal::QuoteServersIdentifying() const
{
    return std::any_of(m_quoteConns.begin(), m_quoteConns.end(), [](CSocketThread* q) {
        const int state = q->GetState();
        return state == CSocketThread::Connecting || state == CSocketThread::Connected;
    });
}

// Drops the quote links that have been silent for too long and returns their number. The
// reconnecting is left to the caller.
int CGlobal::CheckQuoteLinks()
{
    const qint64 now = SteadyClock::NowMSecs();
    int dropped = 0;
    // Walks over a copy, because RemoveQuoteConnection takes links out of m_quoteConns while the
    // loop runs.
    for (CSocketThread* link : QList<CSocketThread*>(m_quoteConns)) {
        const int state = link->GetState();
        if (state != CSocketThread::Connected && state != CSocketThread::Identified) continue;
        const qint64 last = link->GetLastFrameTime();
        // A time of 0 means that no frame has been noted, and such a link is left alone. If the
        // limit were 30000 ms, a link silent for exactly 30000 would stay and one at 30001 would
        // go.
        if (last == 0 || now - last <= m_quoteSilenceMs) continue;
        WriteLog(QStringLiteral("QCS silent for %1 ms(%2:%3)")
                     .arg(now - last)
                     .arg(link->m_serverAddress)
                     .arg(link->m_serverPort));
        RemoveQuoteConnection(link);
        ++dropped;
    }
    return dropped;
}

// Does one of two jobs per tick. While a resubscribe is pending it runs that pass, which may also
// connect the data server; otherwise it looks after the quote links.
void CGlobal::OnQuoteTimer()
{
    if (m_cmdInfo.m_bTorvane) return;
    if (m_resubscribePending) {
        // The fresh login names the quote servers that have identified: it waits a few ticks for
        // those still on their way rather than racing their answers.
        if (m_freshLoginPending && m_freshLoginWaits < kFreshLoginMaxWaits && QuoteServersIdentifying()) {
            ++m_freshLoginWaits;
            return;
        }
        m_freshLoginWaits = 0;
        // Cleared before the work begins, so that a call of this method from within the pass
        // cannot start it a second time.
        m_resubscribePending = false;
        if (m_host) m_host->ResubscribeAll();
        m_reconnectPass = true;
        if (m_freshLoginPending) {
            m_freshLoginPending = false;
            // Any data socket still there has to go first, or ConnectDataSocket would return
            // without connecting. No notice is asked for, so the login progress is not started
            // over.
            Logout(LogoutResubscribe, MsgReasons::LoginInProgress, false, QString());
            ConnectDataSocket(!m_cmdInfo.m_bServerParams);
        }
        return;
    }
    // Done before the test below: a silent link dropped here frees its entry, and the same tick
    // can already reconnect it.
    CheckQuoteLinks();
    // Quote servers are reconnected only while the data server login stands. Without it the
    // reconnect timer starts the whole login again, quote servers included.
    if (!m_scsdMode && m_pDataSocket && m_pDataSocket->m_state == SocketStates::Ok && !AllQuoteServersInUse()) {
        m_reconnectPass = true;
        ReconnectQuoteServers();
    }
}
