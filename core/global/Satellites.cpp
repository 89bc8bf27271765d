// CGlobal: the satellite programs (the quote-feed bridges, the DDE server, the chart
// program, the sheet-quote add-on) and the local listeners they connect back to.
//
// Every listener listens on 127.0.0.1 only. A satellite is started from the install
// folder by its full path, without a shell; a password never goes on its command line
// but through an inherited pipe (LaunchInstalledProgram). A satellite that is not
// installed is reported as missing and nothing else happens.
#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <unistd.h>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/Net.h"
#include "platform/Process.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/SingleInstance.h"
#include "protocol/MsgFactory.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

QString SatelliteText(int id, const char* english)
{
    const QString text = IsResourceLibraryLoaded() ? LoadResString(quint32(id)) : QString();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// (Re)creates one listener of the global object; false after the error box.
bool OpenListener(CGlobal& g, CListenSocket*& slot, int& port)
{
    delete slot;
    slot = nullptr;
    auto* listener = new CListenSocket(g.GetSessionWindow());
    if (!listener->Listen(0, CGlobal::ListenBacklog)) {
        const bool created = listener->FailedStep() == 2;
        delete listener;
        port = 0;
        g.ShowSatelliteError(created ? SatelliteText(IDS_LISTEN_LISTEN_FAILED, "Cannot listen on listen socket.")
                                     : SatelliteText(IDS_LISTEN_CREATE_FAILED, "Cannot open listen socket."));
        return false;
    }
    slot = listener;
    port = listener->Port();
    return true;
}

} // namespace

void CGlobal::ShowSatelliteError(const QString& text)
{
    WriteLog(text);
    if (m_loginUi) m_loginUi->ShowMessage(text, SatelliteText(IDS_REASON_ERROR, "Error"), ILoginUi::Icon::Error);
}

// ---------------------------------------------------------------- listeners

bool CGlobal::OpenListenSocket()
{
    return OpenListener(*this, m_pListenSocket, m_generalPort);
}

bool CGlobal::OpenEsignalListenSocket()
{
    return OpenListener(*this, m_pEsignalListen, m_esignalPort);
}

bool CGlobal::OpenSungardListenSocket()
{
    return OpenListener(*this, m_pSungardListen, m_sungardPort);
}

bool CGlobal::OnListenerNotice(UINT message, CListenSocket* listener)
{
    if (!listener) return false;
    const bool general = listener == m_pListenSocket;
    const bool esignal = listener == m_pEsignalListen;
    const bool sungard = listener == m_pSungardListen;
    if (!general && !esignal && !sungard) return false;
    if (message == SocketMsgs::Accept) {
        if (general) AcceptLocalClient(listener);
        if (esignal) AcceptEsignalBridge(listener);
        if (sungard) AcceptSungardBridge(listener);
        return true;
    }
    // The listener failed: it is opened again (on a new port).
    WriteLog(QStringLiteral("Listen socket closed(%1)").arg(listener->Port()));
    if (general) OpenListenSocket();
    if (esignal) OpenEsignalListenSocket();
    if (sungard) OpenSungardListenSocket();
    return true;
}

bool CGlobal::IsOwnLocalPeer(const QString& ip, int port) const
{
    const qint64 owner = m_localPeerOwner ? m_localPeerOwner(ip, port) : Net::LoopbackSocketOwner(ip, port);
    return owner == qint64(getuid());
}

void CGlobal::LogLocalRefusal(const QString& line)
{
    const qint64 now = SteadyClock::NowMSecs();
    if (m_localRefusalLogTime != 0 && now - m_localRefusalLogTime < LocalRefusalLogMs) {
        ++m_localRefusalsUnlogged;
        return;
    }
    m_localRefusalLogTime = now;
    const int unlogged = std::exchange(m_localRefusalsUnlogged, 0);
    WriteLog(unlogged ? QStringLiteral("%1 (%2 more since the last)").arg(line).arg(unlogged) : line);
}

void CGlobal::AcceptLocalClient(CListenSocket* listener)
{
    auto owned = std::make_unique<CDataSocket>(GetSessionWindow());
    CDataSocket* socket = owned.get();
    if (!listener || !listener->Accept(*socket)) {
        LogLocalRefusal(ResFormat(SatelliteText(IDS_ACCEPT_FAILED, "Error accepting connection from Host: IP=%s, Port=%hu"),
                                  socket->m_peerIp, quint16(socket->m_peerPort)));
        return;
    }
    const QString where = QStringLiteral("%1:%2").arg(socket->m_peerIp).arg(socket->m_peerPort);
    if (m_localClients.size() >= MaxLocalClients) {
        LogLocalRefusal(QStringLiteral("Local client refused(%1): %2 connected").arg(where).arg(MaxLocalClients));
        return;
    }
    if (!IsOwnLocalPeer(socket->m_peerIp, socket->m_peerPort)) {
        LogLocalRefusal(QStringLiteral("Local client refused(%1): another user's program").arg(where));
        return;
    }
    Net::SetBufferSizes(socket->Handle(), 65536, 65536);
    socket->AsyncSelect();
    m_localClients.append(owned.release());
    socket->m_state = SocketStates::Ok;
    socket->m_userData = std::make_unique<CDataSocketUserData>();
    // Until it identifies, a client holds little and not for long.
    socket->m_unfinishedLimit = LocalUnidentifiedBytes;
    QTimer::singleShot(m_localIdentifyMs, socket, [this, socket] {
        if (!socket->m_peerIdentified && m_localClients.contains(socket))
            PostMessage(GetSessionWindow(), SessionMsgs::DropLocalClient, WPARAM(socket), 0);
    });
    WriteLog(QStringLiteral("Local client connected(%1)").arg(where));

    CIdentifyMsg identify;
    identify.m_Object = m_cmdInfo.m_strPid;
    identify.m_Pid = m_cmdInfo.m_strPid;
    identify.m_ProcessType = GetOwnProcessType();
    identify.m_LocalHostName = Net::ComputerName();
    identify.m_LocalIp = socket->m_localIp;
    identify.m_LocalPort = socket->m_localPort;
    socket->FillSourceInfo(identify);
    socket->SendMsg(identify);
    // A desktop restore waiting for this satellite goes on once it has said what it is
    // (the message handler's identify step).
}

namespace {
// Accepts a bridge's connection into a new socket thread in place of the earlier one.
bool AcceptBridge(CGlobal& g, CListenSocket* listener, CSocketThread*& slot, const char* name)
{
    // Another user's program never replaces the bridge's connection.
    auto* link = new CSocketThread(g.GetSessionWindow(), &g);
    if (!listener || !link->AcceptConnection(*listener)) {
        delete link;
        g.LogLocalRefusal(QStringLiteral("Error accepting connection from %1").arg(QLatin1String(name)));
        return false;
    }
    if (!g.IsOwnLocalPeer(link->m_serverAddress, link->m_serverPort)) {
        g.LogLocalRefusal(QStringLiteral("%1 connection refused(%2:%3): another user's program")
                              .arg(QLatin1String(name), link->m_serverAddress)
                              .arg(link->m_serverPort));
        delete link;
        return false;
    }
    delete slot;
    slot = link;
    const QString line = QStringLiteral("%1 socket connected").arg(QLatin1String(name));
    g.WriteLog(line);
    g.AddLoginProgress(line, true);
    return true;
}
} // namespace

void CGlobal::AcceptEsignalBridge(CListenSocket* listener)
{
    // A bridge connects once its outside service is connected.
    // Its feed is up again, as its status says right after (logged once, as that would be).
    if (AcceptBridge(*this, listener, m_pEsignalConn, "ESignal"))
        SetBridgeFeedUp(m_pEsignalConn, true, QStringLiteral("Quillon"));
}

void CGlobal::AcceptSungardBridge(CListenSocket* listener)
{
    if (!AcceptBridge(*this, listener, m_pSungardConn, "Sungard")) return;
    m_sungardEverConnected = true;
    SetBridgeFeedUp(m_pSungardConn, true, QStringLiteral("Tessaro"));
    SendHeldSungardRequests();
}

void CGlobal::SendHeldSungardRequests()
{
    std::vector<HeldBridgeRequest> held = std::exchange(m_heldSungardRequests, {});
    if (!m_pSungardConn) return;
    for (HeldBridgeRequest& h : held) {
        CBaseMsg received;
        if (!received.SetFrame(std::move(h.frame))) continue;
        std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(received);
        if (!msg) continue;
        m_pSungardConn->FillSourceInfo(*msg);
        msg->m_SourceThreadId = h.sourceThreadId;
        m_pSungardConn->SendMsg(*msg);
    }
}

// ---------------------------------------------------------------- starting satellites

bool CGlobal::StartSatellite(const QString& program, const QStringList& args, const QByteArray& secret, bool tell,
                             qint64* pid)
{
    const CInstalledLaunch launch = LaunchInstalledProgram(program, args, secret);
    if (pid) *pid = launch.pid;
    switch (launch.status) {
    case CInstalledLaunch::Started:
        // The arguments carry no secret; the log still names only the program.
        WriteLog(QStringLiteral("Started %1(%2)").arg(program).arg(launch.pid));
        return true;
    case CInstalledLaunch::Missing:
        WriteLog(QStringLiteral("%1 not installed(%2)").arg(program, launch.path));
        // The trader reads the program under the name it has in the install folder (no ".exe").
        if (tell)
            ShowSatelliteError(ResFormat(SatelliteText(IDS_SATELLITE_MISSING, "%s is not installed.\n\nExpected: %s"),
                                         QFileInfo(launch.path).fileName(), launch.path));
        return false;
    case CInstalledLaunch::Failed: break;
    }
    WriteLog(QStringLiteral("%1 did not start(%2)").arg(program, launch.path));
    if (tell) ShowSatelliteError(QStringLiteral("%1 did not start.").arg(QFileInfo(launch.path).fileName()));
    return false;
}

QStringList CGlobal::QuillonArgs(const QString& user) const
{
    return {QStringLiteral("/Username:") + user, QStringLiteral("/ServerIp:") + kLoopback,
            QStringLiteral("/ServerPort:%1").arg(m_esignalPort)};
}

QStringList CGlobal::TessaroArgs() const
{
    const CStationCfg& cfg = m_stationCfg;
    return {QStringLiteral("/Username:") + cfg.m_eqpUserName,
            QStringLiteral("/UserGroup:") + cfg.m_eqpUserGroup,
            QStringLiteral("/SungardIP:") + cfg.m_eqpIp,
            QStringLiteral("/SungardPort:%1").arg(cfg.m_eqpPort),
            QStringLiteral("/ServerIp:") + kLoopback,
            QStringLiteral("/ServerPort:%1").arg(m_sungardPort)};
}

QStringList CGlobal::ChartArgs(bool join, const QString& symbol, int linkGroup)
{
    QString sym = symbol;
    sym.replace(u' ', u'-');
    QStringList args{QStringLiteral("/Pid:") + m_cmdInfo.m_strPid,
                     QStringLiteral("/OriginPid:") + m_cmdInfo.m_strPid,
                     QStringLiteral("/ServerIp:") + kLoopback,
                     QStringLiteral("/ServerPort:%1").arg(m_generalPort),
                     QStringLiteral("/AppID:%1").arg(m_instanceCounts[ChartProgramType - 101]),
                     QStringLiteral("/Sym:") + sym,
                     QStringLiteral("/Lang:") + m_languageCode,
                     QStringLiteral("/Code:") + m_homeMarket};
    if (m_cmdInfo.m_bAdmin) args << QStringLiteral("/Admin");
    if (m_cmdInfo.m_bMgr) {
        // The settings store's instance section (the label, or the data server's section).
        QString label = GetWindowHost().InstanceSectionName();
        if (label.isEmpty()) label = m_cmdInfo.m_strLabel;
        args << QStringLiteral("/MGR") << QStringLiteral("/Label:") + label;
    }
    if (join) args << QStringLiteral("/Group:%1").arg(linkGroup);
    if (GetWindowHost().IsDemoSession()) args << QStringLiteral("/Demo");
    if (GetMsgHandler().MarketDataDelayed()) args << QStringLiteral("/Delay");
    return args;
}

QStringList CGlobal::JuxDdeArgs() const
{
    return {QStringLiteral("/Pid:") + m_cmdInfo.m_strPid, QStringLiteral("/ServerIp:") + kLoopback,
            QStringLiteral("/ServerPort:%1").arg(m_generalPort)};
}

bool CGlobal::StartEsignalBridge()
{
    // The earlier connection goes before a new program is started.
    delete m_pEsignalConn;
    m_pEsignalConn = nullptr;
    if (!m_pEsignalListen && !OpenEsignalListenSocket()) return false;
    QString user, password;
    GetWindowHost().GetEsignalCredentials(user, password);
    const bool started = StartSatellite(QStringLiteral("Quillon.exe"), QuillonArgs(user), password.toUtf8(), false,
                                        &m_quillonRestart.pid);
    password.fill(u'\0');
    if (started) WatchBridge(false);
    return started;
}

bool CGlobal::StartSungardBridge()
{
    if (!UsesSungardFeed()) return false;
    delete m_pSungardConn;
    m_pSungardConn = nullptr;
    if (!m_pSungardListen && !OpenSungardListenSocket()) return false;
    const bool started = StartSatellite(QStringLiteral("Tessaro.exe"), TessaroArgs(),
                                        m_stationCfg.m_eqpPassword.toUtf8(), false, &m_tessaroRestart.pid);
    if (started) WatchBridge(true);
    return started;
}

int CGlobal::BridgeRestartDelayMs(int quickEnds)
{
    if (quickEnds <= 1) return 0;
    const int doublings = qMin(quickEnds - 2, 16);
    return qMin(BridgeRestartMaxMs, BridgeRestartFirstMs << doublings);
}

void CGlobal::WatchBridge(bool tessaro)
{
    BridgeRestart& r = tessaro ? m_tessaroRestart : m_quillonRestart;
    r.startedMs = SteadyClock::NowMSecs();
    if (r.restart) r.restart->stop();
    if (!r.watch) {
        r.watch = std::make_unique<QTimer>();
        QObject::connect(r.watch.get(), &QTimer::timeout, [this, tessaro] {
            BridgeRestart& now = tessaro ? m_tessaroRestart : m_quillonRestart;
            if (!IsProcessRunning(now.pid)) OnBridgeEnded(tessaro);
        });
    }
    r.watch->start(m_bridgeWatchMs);
}

void CGlobal::OnBridgeEnded(bool tessaro)
{
    BridgeRestart& r = tessaro ? m_tessaroRestart : m_quillonRestart;
    if (r.watch) r.watch->stop();
    if (r.restart && r.restart->isActive()) return;
    const bool quick = SteadyClock::NowMSecs() - r.startedMs < BridgeStableMs;
    r.quickEnds = quick ? r.quickEnds + 1 : 1;
    const int delay = BridgeRestartDelayMs(r.quickEnds);
    if (delay > 0)
        WriteLog(QStringLiteral("%1 ended again: started in %2 s")
                     .arg(tessaro ? QStringLiteral("Tessaro") : QStringLiteral("Quillon"))
                     .arg(delay / 1000.0));
    if (!r.restart) {
        r.restart = std::make_unique<QTimer>();
        r.restart->setSingleShot(true);
        QObject::connect(r.restart.get(), &QTimer::timeout, [this, tessaro] {
            if (tessaro)
                StartSungardBridge();
            else
                StartEsignalBridge();
        });
    }
    r.restart->start(delay);
}

void CGlobal::StartSungardFeed()
{
    if (!UsesSungardFeed()) {
        m_sungardNotUsed = true;
        delete m_pSungardConn;
        m_pSungardConn = nullptr;
        return;
    }
    m_sungardNotUsed = false;
    if (!m_sungardWaitTimer) {
        m_sungardWaitTimer = std::make_unique<QTimer>();
        m_sungardWaitTimer->setSingleShot(true);
        QObject::connect(m_sungardWaitTimer.get(), &QTimer::timeout, [this] { GetMsgHandler().OnSungardWaitOver(); });
    }
    m_sungardWaitTimer->start(m_sungardWaitMs);
    if (!OpenSungardListenSocket()) return;
    AddLoginProgress(QStringLiteral("Sungard listen port: %1").arg(m_sungardPort), false);
    StartSungardBridge();
}

void CGlobal::StopSungardWait()
{
    if (m_sungardWaitTimer) m_sungardWaitTimer->stop();
}

bool CGlobal::IsSungardWaitActive() const
{
    return m_sungardWaitTimer && m_sungardWaitTimer->isActive();
}

bool CGlobal::LaunchChartProgram(bool join, const QString& symbol)
{
    if (!CanLaunchChartProgram()) return false;
    if (ChartLimitReached()) return false;
    const int group = join ? GetWindowHost().MainLinkGroup() : 0;
    return StartSatellite(QStringLiteral("Chart.exe"), ChartArgs(join, symbol, group), {}, true);
}

bool CGlobal::StartSheetQuoteServer()
{
    // The add-on has no window of ours to look for: the copy we started is the one that runs.
    if (IsProcessRunning(m_sheetQuotePid)) return false;
    return StartSatellite(QStringLiteral("Tabulon.exe"), {}, {}, true, &m_sheetQuotePid);
}

bool CGlobal::StartBasketAddon()
{
    if (m_stationCfg.m_liteMode == 'L' || !IsBasketAllowed()) return false;
    return StartSatellite(QStringLiteral("Hampery.exe"), {}, {}, true);
}

bool CGlobal::IsDdeServerRunning() const
{
    // The server's lock stands for its named mutex: a copy we did not start (an earlier session's,
    // one started by hand) runs too.
    return CountConnectedClientsOfType(DdeServerType) > 0 || IsProcessRunning(m_ddeServerPid) ||
           CSingleInstance(QString::fromLatin1(CSingleInstance::DdeServerName)).IsHeld();
}

void CGlobal::EndUnlinkedDdeServer()
{
    // A connected server ends when its link goes. The copy we started that has no link (not
    // connected yet, or one whose connect failed, which stays up) would outlive orvix: it is ended.
    if (CountConnectedClientsOfType(DdeServerType) == 0 && IsProcessRunning(m_ddeServerPid)) {
        WriteLog(QStringLiteral("JuxDde.exe(%1) ended: no link").arg(m_ddeServerPid));
        ::kill(pid_t(m_ddeServerPid), SIGTERM);
    }
    m_ddeServerPid = 0;
}

bool CGlobal::StartDdeServer()
{
    if (!HasDdeRight() || m_stationCfg.m_liteMode == 'L') return false;
    if (IsDdeServerRunning()) return false;
    return StartSatellite(QStringLiteral("JuxDde.exe"), JuxDdeArgs(), {}, true, &m_ddeServerPid);
}

void CGlobal::ToggleDdeServer()
{
    if (IsDdeServerRunning()) {
        SendGeneralMsgToAppType(1, DdeServerType);
        // The copy we started that has no link hears no message: it is switched off all the same.
        EndUnlinkedDdeServer();
        return;
    }
    StartDdeServer();
}

void CGlobal::CloseDdeServerWithoutRight()
{
    if (HasDdeRight() || !IsDdeServerRunning()) return;
    SendGeneralMsgToAppType(1, DdeServerType);
}

void CGlobal::SendGeneralMsgToAppType(int kind, int appType)
{
    CGeneralMsg msg;
    msg.m_Action = kind;
    QByteArray bytes;
    if (!msg.Encode(bytes)) return;
    for (CDataSocket* c : QList<CDataSocket*>(m_localClients)) {
        if (c->m_state == SocketStates::Ok && c->m_peerProcessType == appType)
            c->SendData(bytes.constData(), int(bytes.size()));
    }
}

bool CGlobal::ChartLimitReached()
{
    // Chart windows and chart programs count together, as the window opening counts them.
    const int limit = GetWindowLimit();
    return limit >= 1 && CountWindowsOfType(ChartWindowType) + CountWindowsOfType(ChartProgramType) >= limit;
}

int CGlobal::CountConnectedClientsOfType(int appType) const
{
    int n = 0;
    for (const CDataSocket* c : m_localClients)
        n += c->m_state == SocketStates::Ok && c->m_peerProcessType == appType;
    return n;
}

// ---------------------------------------------------------------- the open-applications list

void CGlobal::SaveLocalClientsState()
{
    ResetInstanceCounters();
    for (CDataSocket* c : QList<CDataSocket*>(m_localClients)) {
        const int type = c->m_peerProcessType;
        AddWindowTypeCode(type);
        CGeneralMsg save;
        save.m_Action = 8;
        save.m_Value = QStringLiteral("0");
        if (type == ChartProgramType) save.m_Value = QString::number(NextInstanceNumber(ChartProgramType));
        if (c->m_state == SocketStates::Ok) c->SendMsg(save);
    }
}

void CGlobal::WriteOpenAppsList()
{
    // An empty list is written as an empty value (a null text would delete the key).
    QString list = m_openAppsText.trimmed();
    if (list.isNull()) list = QStringLiteral("");
    Ini::WriteString(GetMainSectionName(), QStringLiteral("OpenApps"), list, m_desktopFile);
    // Bottom first; windows never stacked (rank 0) at the bottom in the list's order.
    QList<QPair<quint64, int>> stacking = m_savedStacking;
    stacking.append({m_stackingSnapshot.value(nullptr), -1});
    std::stable_sort(stacking.begin(), stacking.end(),
                     [](const QPair<quint64, int>& a, const QPair<quint64, int>& b) { return a.first < b.first; });
    QStringList places;
    for (const auto& [rank, place] : stacking)
        places << QString::number(place);
    Ini::WriteString(GetMainSectionName(), QStringLiteral("StackOrder"), places.join(u' '), m_desktopFile);
}

void CGlobal::OnBridgeClosed(CSocketThread* link)
{
    if (!link || (link != m_pEsignalConn && link != m_pSungardConn)) return;
    const bool tessaro = link == m_pSungardConn;
    WriteLog(tessaro ? QStringLiteral("Sungard socket closed") : QStringLiteral("ESignal socket closed"));
    SetFeedDown(tessaro, true);
    // A bridge whose service came back drops its link for a new one, whose connection may come
    // after this notice: while its program runs it is not started a second time (the copy
    // would outlive it). The link goes; the process watch starts it again once it ends.
    if (IsProcessRunning((tessaro ? m_tessaroRestart : m_quillonRestart).pid)) {
        CSocketThread*& slot = tessaro ? m_pSungardConn : m_pEsignalConn;
        delete slot;
        slot = nullptr;
        return;
    }
    OnBridgeEnded(tessaro);
}

void CGlobal::StartSatellitesAtStartup()
{
    if (m_cmdInfo.m_bSheetQuotes) StartSheetQuoteServer();
    if (HasDdeRight() &&
        Ini::ReadInt(QStringLiteral("General"), QStringLiteral("StartDDE"), 1, QStringLiteral("./$JuxValues.ini")) != 0)
        StartDdeServer();
}
