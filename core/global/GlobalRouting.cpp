// CGlobal's data cache, subscription tables and message handler, and the
// distribution of handled server messages to their receivers.
#include <QDateTime>
#include <QPointer>
#include <ctime>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/DrainClock.h"
#include "core/global/Global.h"
#include "core/global/SharedObjects.h"
#include "core/session/Prefetch.h"
#include "core/session/SocketThread.h"
#include "platform/WallClock.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"

// Holds the objects that route server messages and passes each message on to the local clients,
// windows and automation objects that should get it. DrainReceivedMsgs takes queued messages in
// batches and gives them to a handler, which can use the reply, subscriber and broadcast functions
// here to pass them on. The accessors all reach into one CRoutingParts, so these objects live and
// go together. Handlers may close windows, drop connections or start a nested drain, so lists are
// copied and liveness is tested again after calls out.
struct CGlobal::CRoutingParts {
    explicit CRoutingParts(CGlobal& global)
        : regTable(global), oldRegistration(global), cache(global), msgHandler(global)
    {
    }
    CWindowHost noWindows;
    // Never null: it points at noWindows until a real host is set, so callers of GetWindowHost
    // need no check.
    CWindowHost* windowHost = &noWindows;
    CRegTable regTable;
    COldRegistration oldRegistration;
    CBaseCache cache;
    CMsgHandler msgHandler;
    // The buffers of the received-list batches, kept between batches (a nested batch,
    // run by a modal loop inside a handler, uses its own).
    std::vector<CReceivedMsg> batch;
    // Handled messages of one connection that wait to be recycled or deleted together.
    std::vector<CBaseMsg*> spent;
    int batchDepth = 0;
};

CGlobal::CRoutingParts* CGlobal::NewRoutingParts(CGlobal& global)
{
    return new CRoutingParts(global);
}

// CRoutingParts is defined only in this source file, so its deletion has to be compiled here,
// where the type is complete.
void CGlobal::CRoutingPartsDeleter::operator()(CRoutingParts* parts) const
{
    delete parts;
}

CRegTable& CGlobal::GetRegTable()
{
    return m_routing->regTable;
}

COldRegistration& CGlobal::GetOldRegistration()
{
    return m_routing->oldRegistration;
}

CBaseCache& CGlobal::GetCache()
{
    return m_routing->cache;
}

CBaseCache& GlobalCache()
{
    return Global().GetCache();
}

CAutomationHost& GlobalAutomationHost()
{
    return Global().GetAutomationHost();
}

CMsgHandler& CGlobal::GetMsgHandler()
{
    return m_routing->msgHandler;
}

CWindowHost& CGlobal::GetWindowHost()
{
    return *m_routing->windowHost;
}

void CGlobal::SetWindowHost(CWindowHost* host)
{
    // Null puts the built-in host back. The host is not owned, so whoever sets one must reset it
    // before destroying it.
    m_routing->windowHost = host ? host : &m_routing->noWindows;
}

void CGlobal::ConnectCacheHooks()
{
    m_cacheHooks.findQuoteRoutes = [this](const QString& key) {
        // The cache answers null for a key without routes; the hook turns that into an empty list
        // and otherwise returns a copy, so the caller does not hold the cache's own list.
        const QList<CSocketThread*>* links = GetCache().RegisteredConnections(key);
        return links ? *links : QList<CSocketThread*>();
    };
    m_cacheHooks.removeQuoteRoutes = [this](CSocketThread* link) { GetCache().RemoveRegisteredConnection(link); };
    m_cacheHooks.clearQuoteRoutes = [this] { GetCache().ClearRegisteredConnections(); };
    m_cacheHooks.resetQuoteConnection = [this](CSocketThread* link) { GetCache().ResetQuoteConnection(link); };
    m_cacheHooks.cancelAllSwipeOrders = [this] { GetCache().CancelAllSwipeOrders(nullptr, nullptr, false); };
    AddLoggedInListener([this](const CLoginMsg& reply, bool again) { GetMsgHandler().OnLoggedIn(reply, again); });
}

bool CGlobal::IsClientSocket(const CDataSocket* socket) const
{
    // The cast only matches the list's element type. The pointer is compared and not followed.
    return socket && m_localClients.contains(const_cast<CDataSocket*>(socket));
}

bool CGlobal::IsBridgeConnection(const void* link) const
{
    return link && (link == m_pEsignalConn || link == m_pSungardConn);
}

qint64 CGlobal::GetServerTime() const
{
    return WallClock::NowSecs() + m_serverTimeOffset;
}

bool CGlobal::IsDaySession() const
{
    // Without both hours the whole day counts as the day session.
    if (!m_marketOpenTime.isValid() || !m_marketCloseTime.isValid()) return true;
    const QTime now = QDateTime::fromSecsSinceEpoch(GetServerTime()).time();
    // The opening time belongs to the session and the closing time does not. With hours from 18:00
    // to 02:00 the last line applies: 23:00 passes the first test, 01:00 the second, and 12:00
    // neither.
    if (m_marketOpenTime <= m_marketCloseTime) return now >= m_marketOpenTime && now < m_marketCloseTime;
    return now >= m_marketOpenTime || now < m_marketCloseTime; // hours across midnight
}

void CGlobal::UpdateDaySession() const
{
    // While either hour is unknown the shared pricing flag keeps its value, unlike IsDaySession,
    // which then answers true.
    if (m_marketOpenTime.isValid() && m_marketCloseTime.isValid()) CItemInfo::Pricing().m_daySession = IsDaySession();
}

bool CGlobal::IsMarketEnabled(int quoteService) const
{
    bool entitled = false, second = false;
    m_stationCfg.TestQuoteEntitlement(quoteService, entitled, second);
    return entitled;
}

CRegBase* CWindowHost::FindWindow(qint32 id)
{
    for (CRegBase* window : OpenWindows())
        if (window->ReceiverId() == id) return window;
    return nullptr;
}

// ---------------------------------------------------------------- distribution

CGlobal::CRequester CGlobal::RouteReplyToRequester(CBaseMsg& msg, bool toAutomation)
{
    const qint32 id = msg.m_DestThreadId;
    CRequester found;
    QList<CDataSocket*>& clients = GetClientList();
    for (CDataSocket* client : clients) {
        if (client->m_peerThreadId != id) continue;
        // Liveness comes first, since a socket in the list may already be gone. A failed send is
        // treated like a dead socket.
        if (CDataSocket::IsLive(client) && client->SendMsg(msg)) {
            found.client = client;
            return found;
        }
        // The requester cannot be reached: it goes, with its subscriptions.
        ForgetLocalClient(client);
        // Tested again because forgetting the client may already have disposed of it. The deletion
        // is deferred, as this can run inside one of the socket's own calls. The function then
        // returns without going on through a list that may have changed.
        if (CDataSocket::IsLive(client)) client->deleteLater();
        return found;
    }
    CWindowHost& host = GetWindowHost();
    if (CRegBase* window = host.FindWindow(id)) {
        window->OnRequestReply(msg);
        found.window = window;
        return found;
    }
    CRegBase* main = host.MainWindow();
    if (main && main->ReceiverId() == id) {
        // The main window is only reported back, not called; the caller has to act on
        // found.window.
        found.window = main;
    } else if (CRegBase* object = GetAutomationHost().FindAutomationObject(id)) {
        // With toAutomation false the object is still found and returned, but the reply is not
        // given to it.
        if (toAutomation) object->OnRequestReply(msg);
        found.automation = object;
    }
    return found;
}

int CGlobal::DistributeToSubscribers(CBaseMsg& msg, void* item)
{
    if (msg.m_Object.isEmpty()) return 0;
    // The older registrations are served first, and their receivers are not part of the returned
    // result, which comes from the registration table alone.
    GetOldRegistration().SendToSubscribers(msg, msg.m_Object);
    return GetRegTable().Dispatch(msg, msg.m_Object, item);
}

int CGlobal::DistributeQuoteToSubscribers(CBaseMsg& msg, void* item)
{
    return DistributeToSubscribers(msg, item);
}

void CGlobal::SendToClients(CBaseMsg& msg, CDataSocket* skip)
{
    // A copy, because a send can lead to a client being taken out of the list while the loop runs.
    const QList<CDataSocket*> clients = GetClientList();
    for (CDataSocket* client : clients)
        if (client != skip && CDataSocket::IsLive(client) && client->m_state == SocketStates::Ok) client->SendMsg(msg);
}

namespace {
// A received message goes on as it came; one built here is encoded for each client.
void SendToClient(CDataSocket* client, CBaseMsg& msg)
{
    // Reusing the received frame saves encoding the same message again for every client.
    if (msg.HasFrame()) {
        const QByteArray& frame = msg.FrameBuffer();
        client->SendData(frame.constData(), int(frame.size()), false);
    } else {
        client->SendMsg(msg, false);
    }
}
} // namespace

void CGlobal::BroadcastMessage(CBaseMsg& msg, const void* origin, void* item)
{
    DispatchToType(msg, -1, origin, item);
}

void CGlobal::DispatchToType(CBaseMsg& msg, int type, const void* origin, void* item)
{
    const QList<CDataSocket*> clients = GetClientList();
    for (CDataSocket* client : clients) {
        // The origin is skipped so that a message does not go back to its sender. It is compared
        // by address only, so it can be a socket or a window.
        if (client == origin || !CDataSocket::IsLive(client) || client->m_state != SocketStates::Ok) continue;
        // A negative type matches every receiver; BroadcastMessage relies on this by passing -1.
        if (type >= 0 && client->m_peerProcessType != type) continue;
        SendToClient(client, msg);
    }
    // Windows are taken by id, so that one closed by an earlier window's hook is skipped.
    CWindowHost& host = GetWindowHost();
    QList<qint32> ids;
    for (CRegBase* window : host.OpenWindows())
        if (window != origin && (type < 0 || window->WindowType() == type)) ids.append(window->ReceiverId());
    for (qint32 id : ids)
        if (CRegBase* window = host.FindWindow(id)) window->OnServerMessage(msg, item);
}

void CGlobal::OnOtherMessage(CBaseMsg& msg, const void* link) {}

namespace DrainClock {
namespace {
bool timing = false;
qint64 spent = 0;
qint64 ThreadCpuNs()
{
    timespec t{};
    // This clock counts the processor time of the calling thread, so time spent waiting is left
    // out. Differences make sense only between readings on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
} // namespace

void SetOn(bool value)
{
    timing = value;
}

qint64 CpuNs()
{
    return spent;
}
} // namespace DrainClock

int CGlobal::DrainReceivedMsgs(const MsgHandler& handle, int max)
{
    CRoutingParts& parts = *m_routing;
    // Only the outermost batch is timed, as its span already includes nested ones. The switch is
    // read once, so turning it on or off during a batch cannot leave a start without its end.
    const bool timed = DrainClock::timing && parts.batchDepth == 0;
    const qint64 cpuFrom = timed ? DrainClock::ThreadCpuNs() : 0;
    std::vector<CReceivedMsg> ownBatch;
    std::vector<CBaseMsg*> ownSpent;
    // The depth is raised here and lowered at the end. The first call sees 0 and uses the shared
    // buffers; a drain started by a handler sees 1 and must use its own, or it would clear the
    // batch being walked.
    const bool nested = parts.batchDepth++ > 0;
    std::vector<CReceivedMsg>& batch = nested ? ownBatch : parts.batch;
    std::vector<CBaseMsg*>& spent = nested ? ownSpent : parts.spent;
    batch.clear();
    int left;
    {
        // The lock covers only the move out of the queue. Handlers run without it, so they can
        // drain again and other threads can go on queuing.
        std::lock_guard<std::mutex> g(m_receivedLock);
        // A negative max counts as 0: nothing is taken and the number waiting is returned.
        const size_t n = std::min(m_received.size(), size_t(std::max(max, 0)));
        batch.assign(m_received.begin(), m_received.begin() + qsizetype(n));
        m_received.erase(m_received.begin(), m_received.begin() + qsizetype(n));
        left = int(m_received.size());
    }
    CSocketThread* link = nullptr;
    bool live = false;
    // Everything in spent came from the current link, so this must run before link changes.
    // Messages of a live connection go back to it for reuse; those of a dead or null link are
    // deleted.
    const auto giveBack = [&] {
        if (spent.empty()) return;
        if (live && CSocketThread::IsLive(link))
            link->Recycle(spent);
        else
            qDeleteAll(spent);
        spent.clear();
    };
    for (size_t i = 0; i < batch.size(); ++i) {
        // Built on the connection's builder thread: asked for ahead (the bulk are quotes).
        if (i + QuotePath::PrefetchAhead < batch.size())
            QuotePath::PrefetchLines(batch[i + QuotePath::PrefetchAhead].m_msg, sizeof(CQuoteMsg));
        // and the text of their keys, which the builder's counting of references took into its cache, once
        // the message's own lines are in.
        if (i + QuotePath::PrefetchAhead / 2 < batch.size())
            __builtin_prefetch(batch[i + QuotePath::PrefetchAhead / 2].m_msg->m_Object.constData());
        const CReceivedMsg& e = batch[i];
        // Consecutive messages of one connection form a run. For links A, A, B the two messages of
        // A are given back when B is reached, and liveness is looked up once per run.
        if (e.m_link != link) {
            giveBack();
            link = e.m_link;
            live = link && CSocketThread::IsLive(link);
        }
        // A handler may have removed the connection (a logout, a redirect).
        if (!link || live) {
            // The deletion count shows whether the handler removed any connection, so the liveness
            // lookup is repeated only then. If this link has gone, the rest of its run is not
            // handled.
            const quint64 deletions = CSocketThread::Deletions();
            if (handle) handle(*e.m_msg, link);
            if (link && CSocketThread::Deletions() != deletions) live = CSocketThread::IsLive(link);
        }
        // Skipped messages are added too, since the batch owns them and they must still be freed.
        spent.push_back(e.m_msg);
    }
    giveBack();
    batch.clear();
    --parts.batchDepth;
    if (timed) DrainClock::spent += DrainClock::ThreadCpuNs() - cpuFrom;
    // Counted when the batch was taken, so messages that arrived during the handlers are not
    // included.
    return left;
}

void CGlobal::SetBridgeFeedUp(const CSocketThread* link, bool up, const QString& name)
{
    const bool tessaro = link != m_pEsignalConn;
    // The flags say "down" while the argument says "up", so equality with !up means nothing
    // changed. This keeps repeated reports out of the log.
    if ((tessaro ? m_tessaroFeedDown : m_quillonFeedDown) == !up) return;
    WriteLog(up ? QStringLiteral("Quote feed %1 up").arg(name) : QStringLiteral("Quote feed %1 down").arg(name));
    SetFeedDown(tessaro, !up);
}

void CGlobal::SetFeedDown(bool tessaro, bool down)
{
    bool& flag = tessaro ? m_tessaroFeedDown : m_quillonFeedDown;
    if (flag == down) return;
    // Set before the windows are told, so that a window asking for the state sees the new one.
    flag = down;
    GetWindowHost().QuoteFeedsChanged();
}
