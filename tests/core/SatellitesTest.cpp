// The satellite programs and the local listeners: listeners on 127.0.0.1 with ports of
// their own; a satellite's side of the link that identifies, subscribes quotes through the
// workstation, receives them and has its session messages refused; satellites started from
// the install folder with their secrets in a pipe, and reported missing when not installed;
// the DDE server switched off instead of started twice; the chart program's command line
// and its window limit; the open-applications list at exit. Hostile local programs: another
// user's connection, frames before the identify, silence, undecodable bodies, unfinished
// frames, too many connections and accepts that fail at the descriptor limit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/SimClient.h"
#include "common/TestFiles.h"
#include "common/TestNet.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/HostileClient.h"
#include "core/SatelliteTestClient.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/Net.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// The message boxes the satellites show.
class BoxRecorder : public ILoginUi {
public:
    void ShowProgress(const QString&) override {}
    bool IsProgressShown() const override { return false; }
    void AddProgressLine(const QString& line, bool) override { progress.append(line); }
    void CloseProgress() override {}
    bool AskCredentials(QString&, bool, QString&, bool&) override { return false; }
    bool ShowRejection(const QString&, bool) override { return false; }
    bool AskNewPassword(const QString&, QString&) override { return false; }
    void ShowMessage(const QString& text, const QString& caption, Icon icon) override
    {
        boxes.append(caption + QStringLiteral(": ") + text);
        icons.append(icon);
    }
    QStringList boxes;
    QList<Icon> icons;
    QStringList progress;
};

// A global object with the satellites' surroundings: the boxes, the log, the message
// handler of the direct road, and an install folder of the test's own.
struct SatelliteFixture : CoreFixture {
    BoxRecorder ui;
    QStringList log;
    QTemporaryDir installDir;
    SatelliteFixture()
    {
        g.SetLoginUi(&ui);
        g.SetLogSink([this](const QString& line) { log.append(line); });
        g.SetMessageHandler([this](CBaseMsg& m, CDataSocket* link) { g.GetMsgHandler().HandleMessage(&m, link); });
        g.m_cmdInfo.m_strPid = QStringLiteral("TRADER1");
        SetInstallDirectory(installDir.path());
    }
    ~SatelliteFixture()
    {
        SetInstallDirectory(QString());
        // The clients the global accepted are its own; the tests' socket pairs are theirs.
        for (CDataSocket* c : std::exchange(g.m_localClients, {}))
            if (c->m_owner == g.GetSessionWindow()) delete c;
        g.SetLogSink(nullptr);
        g.SetLoginUi(nullptr);
    }
    bool Logged(const QString& part) const
    {
        return std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.contains(part); });
    }
    // A program of the install folder that records its arguments, its environment's
    // secret descriptor and what that descriptor holds into <name>.out.
    QString InstallRecorder(const QString& fileName)
    {
        const QString out = installDir.filePath(fileName + QStringLiteral(".out"));
        QFile f(installDir.filePath(fileName));
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\n"
                               "tmp='%1.tmp'\n"
                               "for a in \"$@\"; do echo \"arg:$a\" >> \"$tmp\"; done\n"
                               "echo \"fd:$ORVIX_SECRET_FD\" >> \"$tmp\"\n"
                               "if [ -n \"$ORVIX_SECRET_FD\" ]; then echo \"secret:$(cat <&3)\" >> \"$tmp\"; fi\n"
                               "mv \"$tmp\" '%1'\n")
                    .arg(out)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return out;
    }
    static QStringList ReadLines(const QString& path)
    {
        if (!WaitFor([&] { return QFile::exists(path); }, 5000)) return {};
        return QString::fromUtf8(ReadFileBytes(path)).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST(Satellites, ListenersBindLoopbackWithPortsOfTheirOwn)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    ASSERT_TRUE(g.OpenListenSocket());
    ASSERT_TRUE(g.OpenEsignalListenSocket());
    ASSERT_TRUE(g.OpenSungardListenSocket());
    EXPECT_NE(g.m_generalPort, 0);
    EXPECT_NE(g.m_generalPort, g.m_esignalPort);
    EXPECT_NE(g.m_esignalPort, g.m_sungardPort);
    for (CListenSocket* listener : {g.m_pListenSocket, g.m_pEsignalListen, g.m_pSungardListen}) {
        QString ip;
        int port = 0;
        ASSERT_TRUE(Net::LocalAddress(listener->Handle(), ip, port));
        EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(port, listener->Port());
    }
    // Each command line carries the port of its own listener.
    EXPECT_TRUE(g.QuillonArgs(QStringLiteral("u")).contains(QStringLiteral("/ServerPort:%1").arg(g.m_esignalPort)));
    EXPECT_TRUE(g.TessaroArgs().contains(QStringLiteral("/ServerPort:%1").arg(g.m_sungardPort)));
    EXPECT_TRUE(g.JuxDdeArgs().contains(QStringLiteral("/ServerPort:%1").arg(g.m_generalPort)));
    // Opened again: a new listener on a new port.
    const int before = g.m_generalPort;
    ASSERT_TRUE(g.OpenListenSocket());
    EXPECT_NE(g.m_generalPort, before);
    g.ShutdownSession();
}

TEST(Satellites, ClientIdentifiesSubscribesQuotesAndIsRefusedSessionMessages)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("200")}));
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    fx.HandleQueuedMessages();
    for (int n : {QuoteServices::NyseL1, QuoteServices::NasdaqL1})
        g.m_stationCfg.m_quoteEntitlement[n / 32] |= 1u << (n % 32);
    ASSERT_TRUE(ConnectQuoteServer(g, sim.quotePort)) << sim.StdErr().constData();
    ASSERT_TRUE(g.OpenListenSocket());

    // The workstation identifies itself to the new client first.
    CSatelliteTestClient client;
    ASSERT_TRUE(client.Connect(g.m_generalPort));
    ASSERT_TRUE(WaitFor([&] { return !client.ReceivedOf<CIdentifyMsg>(MsgTypes::IdentifyMsg).empty(); }));
    ASSERT_EQ(g.m_localClients.size(), 1);
    CDataSocket* served = g.m_localClients[0];
    EXPECT_EQ(served->m_state, SocketStates::Ok);
    EXPECT_EQ(served->m_peerIp, QStringLiteral("127.0.0.1"));
    const auto hello = client.ReceivedOf<CIdentifyMsg>(MsgTypes::IdentifyMsg);
    EXPECT_EQ(hello[0]->m_ProcessType, CGlobal::GetOwnProcessType());
    EXPECT_EQ(hello[0]->m_Pid, QStringLiteral("TRADER1"));

    // The client says what it is: the DDE server.
    ASSERT_TRUE(client.Identify(CGlobal::DdeServerType, 7171));
    ASSERT_TRUE(WaitFor([&] { return served->m_peerProcessType == CGlobal::DdeServerType; }));
    EXPECT_EQ(g.CountConnectedClientsOfType(CGlobal::DdeServerType), 1);
    EXPECT_TRUE(g.IsDdeServerRunning());

    // Quotes through the workstation: the reply is the client's, then the updates stream.
    ASSERT_TRUE(client.SubscribeQuotes(QStringLiteral("IBM"), QStringLiteral("N")));
    ASSERT_TRUE(WaitFor([&] { return !client.ReceivedOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg).empty(); }));
    EXPECT_EQ(client.ReceivedOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg)[0]->GetFirstItem()->m_Symbol,
              QLatin1String("IBM"));
    EXPECT_TRUE(WaitFor([&] { return !client.ReceivedOf<CQuoteMsg>(MsgTypes::QuoteMsg).empty(); }, 5000));

    // Session messages from a local client are refused: the station keeps its configuration
    // and the session its state.
    CStationConfigMsg config;
    config.m_Features = 0xFFFFFFFF;
    ASSERT_TRUE(client.Send(config));
    CLoginMsg login;
    login.m_LoginFlags = 0x40;
    ASSERT_TRUE(client.Send(login));
    ASSERT_TRUE(WaitFor([&] { return fx.Logged(QStringLiteral("LoginMsg from 127.0.0.1")); }));
    EXPECT_TRUE(fx.Logged(QStringLiteral("StationConfigMsg from 127.0.0.1")));
    EXPECT_EQ(g.m_stationCfg.m_features[0], 0u);
    EXPECT_EQ(g.m_loginState, 0);

    // The client goes: it leaves the list, and the DDE server's end is logged under its address.
    const int clientPort = served->m_peerPort;
    client.Close();
    EXPECT_TRUE(WaitFor([&] { return g.m_localClients.isEmpty(); }));
    EXPECT_TRUE(fx.Logged(QStringLiteral("JuxDde.exe ended(127.0.0.1:%1)").arg(clientPort)));
    EXPECT_FALSE(g.IsDdeServerRunning());
    g.CloseQuoteConnections();
    g.SetQueuedMessageHandler(nullptr);
    g.ShutdownSession();
}

TEST(Satellites, SecretsGoThroughAPipeAndMissingProgramsAreReported)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    ASSERT_TRUE(g.OpenEsignalListenSocket());

    // Not installed: false, a log line, no box (the bridges start on their own).
    EXPECT_FALSE(g.StartEsignalBridge());
    EXPECT_TRUE(fx.Logged(QStringLiteral("Quillon.exe not installed")));
    EXPECT_TRUE(fx.ui.boxes.isEmpty());

    // Installed: started from the install folder, the password only in the pipe.
    const QString out = fx.InstallRecorder(QStringLiteral("Quillon"));
    CInstalledLaunch launch =
        LaunchInstalledProgram(QStringLiteral("Quillon.exe"), g.QuillonArgs(QStringLiteral("esuser")), "s3cret pw");
    ASSERT_EQ(launch.status, CInstalledLaunch::Started);
    EXPECT_EQ(launch.path, QDir(fx.installDir.path()).absoluteFilePath(QStringLiteral("Quillon")));
    const QStringList lines = SatelliteFixture::ReadLines(out);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("arg:/Username:esuser"), QStringLiteral("arg:/ServerIp:127.0.0.1"),
                                  QStringLiteral("arg:/ServerPort:%1").arg(g.m_esignalPort), QStringLiteral("fd:3"),
                                  QStringLiteral("secret:s3cret pw")}));

    // Names that lead elsewhere, or programs found only on the search path, are not started.
    for (const char* name : {"../Quillon", "/bin/sh", "sh", "", ".."}) {
        const CInstalledLaunch refused = LaunchInstalledProgram(QString::fromLatin1(name), {}, {});
        EXPECT_EQ(refused.status, CInstalledLaunch::Missing) << name;
        EXPECT_EQ(refused.pid, 0) << name;
    }

    // A program the trader asked for is reported in a box.
    EXPECT_FALSE(g.LaunchChartProgram(false, QStringLiteral("IBM")));
    ASSERT_EQ(fx.ui.boxes.size(), 1);
    EXPECT_TRUE(fx.ui.boxes[0].startsWith(QStringLiteral("Error: Chart is not installed.")))
        << fx.ui.boxes[0].toStdString();
    EXPECT_EQ(fx.ui.icons[0], ILoginUi::Icon::Error);
    g.ShutdownSession();
}

TEST(Satellites, BasketAddonStartsWithoutArgumentsNeverOnALiteStation)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    EXPECT_FALSE(g.StartBasketAddon());
    ASSERT_EQ(fx.ui.boxes.size(), 1);
    EXPECT_TRUE(fx.ui.boxes[0].contains(QStringLiteral("Hampery is not installed."))) << fx.ui.boxes[0].toStdString();

    const QString out = fx.InstallRecorder(QStringLiteral("hampery"));
    g.m_stationCfg.m_liteMode = 'L';
    EXPECT_FALSE(g.StartBasketAddon());
    EXPECT_FALSE(QFile::exists(out));
    g.m_stationCfg.m_liteMode = 0;
    EXPECT_TRUE(g.StartBasketAddon());
    EXPECT_EQ(SatelliteFixture::ReadLines(out), QStringList{QStringLiteral("fd:")});
    EXPECT_EQ(fx.ui.boxes.size(), 1);
    g.ShutdownSession();
}

TEST(Satellites, ABridgeThatEndsAtEveryStartIsStartedAfterAGrowingDelay)
{
    const struct {
        int quickEnds, delayMs;
    } delays[] = {{0, 0}, {1, 0}, {2, 1000}, {3, 2000}, {4, 4000}, {7, 32000}, {8, 60000}, {40, 60000}};
    for (const auto& d : delays)
        EXPECT_EQ(CGlobal::BridgeRestartDelayMs(d.quickEnds), d.delayMs) << d.quickEnds;

    // Either bridge: one that ends at once, every time; each start leaves a line.
    const struct {
        const char* program;
        const char* firstArgs;
    } bridges[] = {{"Tessaro", "/SungardIP:127.0.0.1 /SungardPort:7001"},
                   {"Quillon", "/Username:quser /ServerIp:127.0.0.1"}};
    for (const auto& b : bridges) {
        SatelliteFixture fx;
        CGlobal& g = fx.g;
        const bool tessaro = QLatin1String(b.program) == QLatin1String("Tessaro");
        g.m_stationCfg.m_features[3] = 0x1;
        g.m_stationCfg.m_eqpIp = QStringLiteral("127.0.0.1");
        g.m_stationCfg.m_eqpPort = 7001;
        fx.host.esignalUser = QStringLiteral("quser");
        g.m_bridgeWatchMs = 20;
        const QString starts = fx.installDir.filePath(QStringLiteral("starts"));
        QFile f(fx.installDir.filePath(QString::fromLatin1(b.program)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(starts).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(tessaro ? g.StartSungardBridge() : g.StartEsignalBridge()) << b.program;
        const auto count = [&] { return ReadFileBytes(starts).count('\n'); };
        // The first end starts it again at once, the next after a second.
        ASSERT_TRUE(WaitFor([&] { return count() >= 3; }, 10000)) << b.program;
        EXPECT_TRUE(fx.Logged(QLatin1String(b.program) + QStringLiteral(" ended again: started in 1 s"))) << b.program;
        QFile lines(starts);
        ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
        const QByteArray first = lines.readLine();
        EXPECT_TRUE(first.contains(b.firstArgs)) << first.constData();
        g.ShutdownSession();
    }
}

TEST(Satellites, ChartCommandLineAndWindowLimit)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    g.m_generalPort = 4321;
    g.m_languageCode = QStringLiteral("ENG");
    g.m_instanceCounts[CGlobal::ChartProgramType - 101] = 2;
    QStringList args = g.ChartArgs(false, QStringLiteral("BRK A"), 0);
    EXPECT_EQ(args, (QStringList{"/Pid:TRADER1", "/OriginPid:TRADER1", "/ServerIp:127.0.0.1", "/ServerPort:4321",
                                 "/AppID:2", "/Sym:BRK-A", "/Lang:ENG", "/Code:"}));
    g.m_cmdInfo.m_bAdmin = true;
    g.m_cmdInfo.m_bMgr = true;
    g.m_cmdInfo.m_strLabel = QStringLiteral("Desk2");
    args = g.ChartArgs(true, QStringLiteral("IBM"), 3);
    EXPECT_EQ(args.mid(8), (QStringList{"/Admin", "/MGR", "/Label:Desk2", "/Group:3"}));
    // The label is the settings store's instance section once it is settled.
    fx.host.instanceSection = QStringLiteral("CS,10.0.0.5,19000");
    args = g.ChartArgs(false, QStringLiteral("IBM"), 0);
    EXPECT_EQ(args.mid(8), (QStringList{"/Admin", "/MGR", "/Label:CS,10.0.0.5,19000"}));

    // A window limit of 1 with one chart window open: no chart program.
    g.m_stationCfg.m_features[2] = CStationCfg::LiteModeBit | (1u << 26);
    g.m_stationCfg.m_maxWndPerType = 1;
    TestReceiver chartWindow(9, CGlobal::ChartWindowType);
    fx.host.windows = {&chartWindow};
    EXPECT_FALSE(g.LaunchChartProgram(false, QStringLiteral("IBM")));
    EXPECT_FALSE(fx.Logged(QStringLiteral("Chart.exe")));
    EXPECT_TRUE(fx.ui.boxes.isEmpty());
    // Without the lite right no chart program either.
    fx.host.windows.clear();
    g.m_stationCfg.m_features[2] = CStationCfg::LiteModeBit;
    EXPECT_FALSE(g.LaunchChartProgram(false, QStringLiteral("IBM")));
    EXPECT_FALSE(fx.Logged(QStringLiteral("Chart.exe")));
}

TEST(Satellites, DdeCommandClosesARunningServerInsteadOfStartingAnother)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    g.m_stationCfg.m_features[0] = 1u << 2; // the DDE right
    SocketPair dde, chart;
    dde.raw->m_peerProcessType = CGlobal::DdeServerType;
    chart.raw->m_peerProcessType = CGlobal::ChartProgramType;
    fx.AddClient(dde);
    fx.AddClient(chart);
    g.ToggleDdeServer();
    auto sent = dde.Sent(MsgTypes::GeneralMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<CGeneralMsg*>(sent[0].get())->m_Action, 1);
    EXPECT_TRUE(chart.Sent(MsgTypes::GeneralMsg).empty());
    EXPECT_FALSE(fx.Logged(QStringLiteral("JuxDde.exe")));

    // A new station configuration without the right closes it too.
    g.m_stationCfg.m_features[0] = 0;
    g.CloseDdeServerWithoutRight();
    EXPECT_EQ(dde.Sent(MsgTypes::GeneralMsg).size(), 2u);

    // None running and no right: nothing is started.
    g.m_localClients.clear();
    EXPECT_FALSE(g.StartDdeServer());
    EXPECT_FALSE(fx.Logged(QStringLiteral("JuxDde.exe")));
    // With the right it is started from the install folder.
    g.m_stationCfg.m_features[0] = 1u << 2;
    const QString out = fx.InstallRecorder(QStringLiteral("juxdde"));
    g.m_generalPort = 5555;
    EXPECT_TRUE(g.StartDdeServer());
    EXPECT_EQ(SatelliteFixture::ReadLines(out),
              (QStringList{"arg:/Pid:TRADER1", "arg:/ServerIp:127.0.0.1", "arg:/ServerPort:5555", "fd:"}));
}

// The built juxdde started by the session when orvix's port takes no connection (orvix ended before the
// server connected, or refused it): it stays up without a link and counts as running (its lock). The
// session's end ends it, so that no copy outlives orvix, and so does the DDE Server command, which
// switches it off.
TEST(Satellites, ADdeServerWithoutALinkIsEndedByTheSessionsEndAndTheCommand)
{
    const QString built = QStringLiteral(ORVIX_BINARY_DIR "/workstation");
    if (!QFile::exists(built + QStringLiteral("/juxdde"))) GTEST_SKIP() << "juxdde is not built";
    struct Case {
        const char* name;
        void (*end)(CGlobal&);
    };
    const Case cases[] = {
        {"the session's end", [](CGlobal& g) { g.ShutdownSession(); }},
        {"the DDE Server command", [](CGlobal& g) { g.ToggleDdeServer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir runtime;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qint64 pid = 0;
        struct Restore {
            const QByteArray& runtime;
            qint64& pid;
            ~Restore()
            {
                if (IsProcessRunning(pid)) ::kill(pid_t(pid), SIGKILL);
                qputenv("XDG_RUNTIME_DIR", runtime);
            }
        } restore{oldRuntime, pid};
        SatelliteFixture fx;
        CGlobal& g = fx.g;
        SetInstallDirectory(built);
        g.m_stationCfg.m_features[0] = 1u << 2; // the DDE right
        g.m_generalPort = LowFreePort();          // nothing listens there
        ASSERT_FALSE(g.IsDdeServerRunning());
        ASSERT_TRUE(g.StartDdeServer());
        const QRegularExpression started(QStringLiteral("Started JuxDde\\.exe\\((\\d+)\\)"));
        for (const QString& line : fx.log)
            if (const auto m = started.match(line); m.hasMatch()) pid = m.captured(1).toLongLong();
        ASSERT_GT(pid, 0);
        // Up: its lock taken and its service listening, and no link.
        ASSERT_TRUE(
            WaitFor([&] { return QFile::exists(QDir(runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 20000));
        EXPECT_TRUE(CSingleInstance(QString::fromLatin1(CSingleInstance::DdeServerName)).IsHeld());
        EXPECT_TRUE(g.IsDdeServerRunning());
        EXPECT_TRUE(g.m_localClients.isEmpty());
        EXPECT_FALSE(g.StartDdeServer()); // no second copy

        c.end(g);
        EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(pid); }, 15000));
        EXPECT_TRUE(fx.Logged(QStringLiteral("JuxDde.exe(%1) ended: no link").arg(pid)));
        EXPECT_FALSE(g.IsDdeServerRunning());
        g.ShutdownSession();
    }
}

TEST(Satellites, OpenAppsListAtExitNumbersChartPrograms)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    QTemporaryDir dir;
    g.m_desktopFile = dir.filePath(QStringLiteral("$JuxLast.ini"));
    SocketPair chart1, chart2, other;
    chart1.raw->m_peerProcessType = CGlobal::ChartProgramType;
    chart2.raw->m_peerProcessType = CGlobal::ChartProgramType;
    other.raw->m_peerProcessType = 120;
    for (SocketPair* p : {&chart1, &chart2, &other})
        fx.AddClient(*p);
    g.SaveLocalClientsState();
    const auto text = [](SocketPair& p) {
        auto sent = p.Sent(MsgTypes::GeneralMsg);
        return sent.size() == 1 ? static_cast<CGeneralMsg*>(sent[0].get())->m_Value : QStringLiteral("?");
    };
    EXPECT_EQ(text(chart1), QStringLiteral("1"));
    EXPECT_EQ(text(chart2), QStringLiteral("2"));
    EXPECT_EQ(text(other), QStringLiteral("0"));
    EXPECT_TRUE(g.m_openAppsText.startsWith(QStringLiteral("118 118 ")));
    g.WriteOpenAppsList();
    const QString written = Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, g.m_desktopFile);
    EXPECT_EQ(written, QStringLiteral("118 118 120"));

    g.m_localClients.clear();
}

// ---------------------------------------------------------------- hostile local programs

namespace {
bool IdentifyAsDde(CHostileClient& client)
{
    CIdentifyMsg identify;
    identify.m_Pid = QStringLiteral("TRADER1");
    identify.m_ProcessType = CGlobal::DdeServerType;
    return client.Send(identify);
}

// A client that connects and identifies itself as the DDE server; false when the
// workstation did not take it.
bool ConnectIdentified(CGlobal& g, CHostileClient& client)
{
    const qsizetype before = g.m_localClients.size();
    return client.Connect(g.m_generalPort) && WaitFor([&] { return g.m_localClients.size() == before + 1; }) &&
           IdentifyAsDde(client) && WaitFor([&] { return g.m_localClients.last()->m_peerIdentified; });
}

void RunEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

TEST(Satellites, AnotherUsersProgramIsClosedAtOnce)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    int askedPort = 0;
    g.m_localPeerOwner = [&](const QString& ip, int port) {
        EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
        askedPort = port;
        return qint64(getuid()) + 1;
    };
    ASSERT_TRUE(g.OpenListenSocket());
    CHostileClient stranger;
    ASSERT_TRUE(stranger.Connect(g.m_generalPort));
    ASSERT_TRUE(WaitFor([&] { return stranger.Closed(); }));
    EXPECT_EQ(askedPort, stranger.Port()); // the far end's own socket is what the kernel names
    EXPECT_TRUE(g.m_localClients.isEmpty());
    EXPECT_TRUE(stranger.received.isEmpty()); // not even the workstation's identify
    EXPECT_TRUE(fx.Logged(QStringLiteral("another user's program")));

    // The user's own program, as the kernel's socket table tells: served.
    g.m_localPeerOwner = nullptr;
    CHostileClient own;
    ASSERT_TRUE(own.Connect(g.m_generalPort));
    ASSERT_TRUE(WaitFor([&] { return g.m_localClients.size() == 1; }));
    EXPECT_FALSE(own.Closed());
    g.ShutdownSession();
}

TEST(Satellites, ARealProgramOfAnotherUserIsClosed)
{
    if (getuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    g.m_localIdentifyMs = 60000; // only the owner check may close it here
    ASSERT_TRUE(g.OpenListenSocket());
    const int port = g.m_generalPort;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As nobody: connect, and exit 0 once the workstation has closed the connection
        // without a byte (not even its identify).
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(3);
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buf[256];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 4);
    }
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 8000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(g.m_localClients.isEmpty());
    EXPECT_TRUE(fx.Logged(QStringLiteral("another user's program")));
    g.ShutdownSession();
}

TEST(Satellites, NothingOfAClientCountsBeforeItIdentifiesAndSilenceIsClosed)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    SocketPair server;
    fx.UseDataSocket(server);
    // Each client sends its first frame with its connect, so the workstation reads it well within
    // the bound however loaded the machine; below 2 s the bounds are precise timers, which end in
    // the order they began.
    g.m_localIdentifyMs = 1500;
    ASSERT_TRUE(g.OpenListenSocket());

    // One that identifies at once.
    CHostileClient polite;
    ASSERT_TRUE(polite.Connect(g.m_generalPort));
    ASSERT_TRUE(IdentifyAsDde(polite));
    ASSERT_TRUE(WaitFor([&] { return g.m_localClients.size() == 1 && g.m_localClients[0]->m_peerIdentified; }));

    // An order before any identify never reaches the data server.
    CHostileClient rogue;
    COrderMsg order;
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = 100;
    ASSERT_TRUE(rogue.Connect(g.m_generalPort));
    ASSERT_TRUE(rogue.Send(order));
    ASSERT_TRUE(WaitFor([&] { return fx.Logged(QStringLiteral("OrderMsg from 127.0.0.1")); }));
    EXPECT_TRUE(fx.Logged(QStringLiteral("dropped: the local client has not identified")));
    EXPECT_TRUE(server.Sent(MsgTypes::OrderMsg).empty());

    // It never identifies: closed once its bound has passed. The polite client's bound, begun
    // earlier, has passed too, and it stays.
    ASSERT_TRUE(WaitFor([&] { return rogue.Closed(); }, 10000));
    ASSERT_EQ(g.m_localClients.size(), 1);
    EXPECT_TRUE(g.m_localClients[0]->m_peerIdentified);
    EXPECT_FALSE(polite.Closed());
    g.ShutdownSession();
}

TEST(Satellites, UndecodableFrameOfAClientEndsOnlyThatClient)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    SocketPair server;
    fx.UseDataSocket(server);
    ASSERT_TRUE(g.OpenListenSocket());
    CHostileClient client;
    ASSERT_TRUE(ConnectIdentified(g, client));

    // A readable header, a body that does not decode.
    ASSERT_TRUE(client.Send(RawTextFrame(MsgTypes::QuoteRplyMsg, "12=1~abc~")));
    ASSERT_TRUE(WaitFor([&] { return client.Closed(); }));
    EXPECT_TRUE(g.m_localClients.isEmpty());
    RunEventsFor(100);
    EXPECT_TRUE(g.IsLoggedIn());
    EXPECT_EQ(g.m_pDataSocket, server.raw);
    EXPECT_TRUE(server.Sent(MsgTypes::LogoutMsg).empty());
    g.ShutdownSession();
}

TEST(Satellites, LocalClientsAreBoundedInNumberAndUnfinishedBytes)
{
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    // However long a loaded machine takes to connect them all, no client is closed here for not
    // identifying itself in time (the bound has its own test above).
    g.m_localIdentifyMs = 10 * 60 * 1000;
    ASSERT_TRUE(g.OpenListenSocket());
    std::vector<std::unique_ptr<CHostileClient>> clients;
    for (int i = 0; i < CGlobal::MaxLocalClients; ++i) {
        clients.push_back(std::make_unique<CHostileClient>());
        ASSERT_TRUE(clients.back()->Connect(g.m_generalPort));
        // A few at a time, so that the listener's backlog never fills.
        if (i % 16 == 15) {
            ASSERT_TRUE(WaitFor([&] { return g.m_localClients.size() == i + 1; }));
        }
    }
    ASSERT_TRUE(WaitFor([&] { return g.m_localClients.size() == CGlobal::MaxLocalClients; }));
    CHostileClient extra;
    ASSERT_TRUE(extra.Connect(g.m_generalPort));
    ASSERT_TRUE(WaitFor([&] { return extra.Closed(); }));
    EXPECT_EQ(g.m_localClients.size(), CGlobal::MaxLocalClients);
    EXPECT_TRUE(fx.Logged(QStringLiteral("Local client refused(127.0.0.1:%1)").arg(extra.Port())));

    // Before its identify a client may hold only so much of a frame that never ends.
    const QByteArray endless = "1=999999~2=0032~" + QByteArray(CGlobal::LocalUnidentifiedBytes + 4096, 'x');
    clients[0]->Send(endless);
    ASSERT_TRUE(WaitFor([&] { return clients[0]->Closed(); }));
    EXPECT_EQ(g.m_localClients.size(), CGlobal::MaxLocalClients - 1);
    // After it, a satellite's large frames are its business.
    ASSERT_TRUE(IdentifyAsDde(*clients[1]));
    ASSERT_TRUE(WaitFor([&] {
        return std::any_of(g.m_localClients.begin(), g.m_localClients.end(),
                           [](CDataSocket* c) { return c->m_peerIdentified; });
    }));
    ASSERT_TRUE(clients[1]->Send(endless));
    RunEventsFor(200);
    EXPECT_FALSE(clients[1]->Closed());
    g.ShutdownSession();
}

TEST(Satellites, FailedAcceptsAtTheDescriptorLimitAreLoggedWithoutABox)
{
    // The undefined-behaviour sanitizer probes memory through a pipe: without a descriptor it
    // finds every object's type wrong.
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizers need descriptors of their own";
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    ASSERT_TRUE(g.OpenListenSocket());
    constexpr int kClients = 20;
    std::vector<std::unique_ptr<CHostileClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<CHostileClient>());
        ASSERT_TRUE(clients.back()->Connect(g.m_generalPort));
    }
    // Every descriptor below a lowered limit taken: each accept fails.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int highest = 0;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        highest = std::max(highest, name.toInt());
    rlimit low = saved;
    low.rlim_cur = rlim_t(highest + 1);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    // A failure logged, and the next one within the second held back.
    const bool heldBack = WaitFor([&] { return g.m_localRefusalsUnlogged > 0; });
    for (int fd : fillers)
        ::close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_TRUE(heldBack);
    EXPECT_TRUE(fx.ui.boxes.isEmpty());
    EXPECT_TRUE(g.m_localClients.isEmpty());
    const int failures = int(std::count_if(fx.log.begin(), fx.log.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Error accepting connection"));
    }));
    EXPECT_EQ(failures, 1); // once a second at most
    // With descriptors again, the waiting connections are taken.
    EXPECT_TRUE(WaitFor([&] { return g.m_localClients.size() == kClients; }));
    g.ShutdownSession();
}

// Satellites that subscribe quotes and go without a logout (their connection ends): each leaves its
// subscriptions with it, and the quote servers are told of the symbols no one wants any more, so
// that thousands of short connections leave nothing behind.
TEST(Satellites, AClientThatGoesWithoutALogoutLeavesItsSubscriptions)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("0")}));
    SatelliteFixture fx;
    CGlobal& g = fx.g;
    fx.HandleQueuedMessages();
    for (int n : {QuoteServices::NyseL1, QuoteServices::NasdaqL1})
        g.m_stationCfg.m_quoteEntitlement[n / 32] |= 1u << (n % 32);
    ASSERT_TRUE(ConnectQuoteServer(g, sim.quotePort)) << sim.StdErr().constData();
    ASSERT_TRUE(g.OpenListenSocket());
    const int keys = g.GetOldRegistration().KeyCount();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        {
            CSatelliteTestClient client;
            ASSERT_TRUE(client.Connect(g.m_generalPort));
            ASSERT_TRUE(WaitFor([&] { return !client.ReceivedOf<CIdentifyMsg>(MsgTypes::IdentifyMsg).empty(); }));
            ASSERT_TRUE(client.Identify(CGlobal::DdeServerType, 7000 + i));
            ASSERT_TRUE(client.SubscribeQuotes(QStringLiteral("S%1").arg(i), QStringLiteral("N")));
            ASSERT_TRUE(WaitFor([&] { return g.GetOldRegistration().KeyCount() == keys + 1; }));
        }
        ASSERT_TRUE(WaitFor([&] { return g.m_localClients.isEmpty(); }));
        EXPECT_EQ(g.GetOldRegistration().KeyCount(), keys);
    }
    g.CloseQuoteConnections();
    g.SetQueuedMessageHandler(nullptr);
    g.ShutdownSession();
}
