#include "core/global/Global.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <csignal>

#include "core/session/KeptLog.h"
#include "core/session/RouteTracer.h"
#include "core/session/SessionTexts.h"
#include "core/session/SessionWnd.h"
#include "core/session/SocketThread.h"
#include "platform/MessageIds.h"
#include "platform/Process.h"
#include "platform/RefusalLog.h"
#include "platform/Tls.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"

namespace {
std::atomic<CGlobal*> builtGlobal{nullptr};
} // namespace

CGlobal& Global()
{
    static CGlobal global;
    static const bool built = [] {
        builtGlobal.store(&global, std::memory_order_release);
        return true;
    }();
    (void)built;
    return global;
}

CGlobal* BuiltGlobal()
{
    return builtGlobal.load(std::memory_order_acquire);
}

const CStationRights& StationRights()
{
    return Global();
}

const CNumberFormat& NumberFormat()
{
    return Global();
}

const CSettingsFiles& SettingsFiles()
{
    return Global();
}

QString CurrentLayoutPath()
{
    return Global().m_layoutPath;
}

bool LayoutSaveInProgress()
{
    return Global().m_layoutSaveInProgress;
}

CGlobal::CGlobal()
    : m_startTime(SteadyClock::NowSecs()), m_productTitle(QStringLiteral("Brevant Trader(R) Orvix")), m_languageCode(QStringLiteral("ENG"))
{
    // Files refused so far (a pipe under the name of a settings or data file) and from now on, and
    // failed feeds, go to the log.
    RefusalLog::SetSink(&WriteLogOrKeep);
    // No system version to ask here: the flag for the newer desktop system stays clear.
    m_bWin10OrLater = false;
    m_stationCfg.m_onChanged = [this] {
        if (m_host) m_host->LoadBackgroundBitmap();
    };
    ConnectCacheHooks();
}

CGlobal::~CGlobal()
{
    CGlobal* self = this;
    builtGlobal.compare_exchange_strong(self, nullptr);
    ShutdownSession();
    CloseLogFile();
    ClearReceivedMsgs();
}

void CGlobal::ShutdownSession()
{
    m_routeTracer.reset();
    // A connected bridge ends when its link goes (below). One that runs without a link (started
    // and not connected yet, or between two links) would stay open after orvix: it is ended.
    const std::pair<BridgeRestart*, CSocketThread*> bridges[] = {{&m_tessaroRestart, m_pSungardConn},
                                                                 {&m_quillonRestart, m_pEsignalConn}};
    for (const auto& [r, link] : bridges) {
        if (!link && r->watch && r->watch->isActive() && IsProcessRunning(r->pid)) ::kill(pid_t(r->pid), SIGTERM);
        r->restart.reset();
        r->watch.reset();
    }
    EndUnlinkedDdeServer();
    m_reconnectTimer.reset();
    m_quoteTimer.reset();
    m_sungardWaitTimer.reset();
    DeleteDataSocket();
    delete m_pEsignalConn;
    m_pEsignalConn = nullptr;
    delete m_pSungardConn;
    m_pSungardConn = nullptr;
    CloseQuoteConnections();
    qDeleteAll(m_localClients);
    m_localClients.clear();
    delete m_pListenSocket;
    delete m_pEsignalListen;
    delete m_pSungardListen;
    m_pListenSocket = m_pEsignalListen = m_pSungardListen = nullptr;
    m_sessionWnd.reset();
    // The session is over: a later start logs in afresh and asks for the password again.
    m_loginState = 0;
    ForgetPassword();
}

HWND CGlobal::GetSessionWindow()
{
    if (m_notifyWnd && IsWindow(m_notifyWnd)) return m_notifyWnd;
    if (!m_sessionWnd) m_sessionWnd = std::make_unique<CSessionWnd>(this);
    return m_sessionWnd->GetSafeHwnd();
}

void CGlobal::ParseCommandLine(const QStringList& args)
{
    // A command line replaces the one before it (its quote servers are not added to the earlier ones).
    m_cmdInfo.ClearPassword();
    m_cmdInfo = CJxCmdLineInfo();
    m_cmdInfo.ParseCommandLine(args);
    m_cmdInfo.TakePasswordFromEnvironment();
    const QByteArray caFile = qgetenv("ORVIX_CA_FILE");
    if (!caFile.isEmpty()) Tls::SetCaFile(QString::fromLocal8Bit(caFile));
    m_commandLineText = CJxCmdLineInfo::LogText(args);
    m_titleLabel = m_cmdInfo.m_strLabel;
}

// ---------------------------------------------------------------- received-message queue

int CGlobal::QueueReceivedMsg(CBaseMsg* msg, CSocketThread* link)
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    m_received.push_back(CReceivedMsg{msg, link});
    return int(m_received.size());
}

int CGlobal::QueueReceivedMsgs(const std::vector<CBaseMsg*>& msgs, CSocketThread* link)
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    const int before = int(m_received.size());
    for (CBaseMsg* m : msgs)
        m_received.push_back(CReceivedMsg{m, link});
    return before;
}

int CGlobal::ReceivedCount()
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    return int(m_received.size());
}

void CGlobal::OnQuoteMsgReceived(HWND hWnd, const MsgHandler& handle)
{
    if (DrainReceivedMsgs(handle) > 0) PostMessage(hWnd, SocketMsgs::Received, 0, 0);
}

void CGlobal::DropReceivedMsgs(const CSocketThread* link)
{
    std::vector<CBaseMsg*> dropped;
    {
        std::lock_guard<std::mutex> g(m_receivedLock);
        for (auto it = m_received.begin(); it != m_received.end();) {
            if (it->m_link == link) {
                dropped.push_back(it->m_msg);
                it = m_received.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (CBaseMsg* m : dropped)
        delete m;
}

void CGlobal::ClearReceivedMsgs()
{
    // One entry per lock, so that the producers are never held up for long.
    for (;;) {
        CBaseMsg* msg;
        {
            std::lock_guard<std::mutex> g(m_receivedLock);
            if (m_received.empty()) return;
            msg = m_received.front().m_msg;
            m_received.pop_front();
        }
        delete msg;
    }
}

// ---------------------------------------------------------------- message factory

std::unique_ptr<CBaseMsg> CGlobal::CreateMessageOfType(CBaseMsg& received, const void* link, bool* decodeOk)
{
    const int type = received.GetType();
    bool ok = true;
    std::unique_ptr<CBaseMsg> msg = ::CreateMessageOfType(received, &ok);
    if (decodeOk) *decodeOk = ok;
    if (!ok) {
        WriteLog(SessionFormat(IDS_DECODE_ERROR, MsgTypeName(type)));
        ReportDecodeError(link, type);
    } else
        ConvertReceived(*msg);
    return msg;
}

void CGlobal::ReportDecodeError(const void* link, int type)
{
    // The caller still works with the message and its connection: the connection
    // goes once the message has been handled.
    const HWND wnd = GetSessionWindow();
    if (link && (IsQuoteConnection(link) || IsBridgeConnection(link)))
        PostMessage(wnd, SessionMsgs::DropQuoteLink, WPARAM(link), 0);
    else if (link && m_localClients.contains(static_cast<CDataSocket*>(const_cast<void*>(link))))
        PostMessage(wnd, SessionMsgs::DropLocalClient, WPARAM(link), 0);
    else if (!link || link == m_pDataSocket)
        PostMessage(wnd, SessionMsgs::DecodeErrorLogout, WPARAM(type), 0);
}

bool CGlobal::IsLiveSocket(const CDataSocket* socket) const
{
    return CDataSocket::IsLive(socket);
}
