// A station whose London and Hong Kong quotes come from Tessaro's outside service: orvix logs in to
// orvix-sim (users-file word "vendort"), starts the bridge tessaro with its switches and the
// service password on the inherited descriptor only; the bridge logs in to orvix-vendorsim,
// connects back once the service reports connected, and serves orvix's Level I for VOD.LN and
// Level II for 0005.HK and VOD.LN; killed by hand it is started again; orvix's end ends it. A
// bridge that makes a new link while it runs (its service came back) is not started a second time,
// and one without its link when orvix's session ends is ended.
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestFiles.h"
#include "core/BridgeSimRun.h"
#include "core/global/Global.h"
#include "core/cache/RegBase.h"
#include "core/cache/RegTable.h"
#include "core/session/SocketThread.h"
#include "platform/Process.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// A station whose London and Hong Kong markets come from Tessaro, logged in to orvix-sim, with
// orvix-vendorsim started with the options given; what it changed is put back at its end.
struct TessaroStation {
    TempCwd cwd; // the bridge's day log
    QProcess vendorsim;
    int port = 0;
    SimBroker broker;
    QString oldInstall = InstallDirectory();
    SimSession s;

    ::testing::AssertionResult Start(const QStringList& vendorOptions)
    {
        port = StartVendorSim(vendorsim, vendorOptions);
        if (port <= 0) return ::testing::AssertionFailure() << "orvix-vendorsim did not start";
        if (!broker.Start("ANN vendor-pw-77 vendort=" + QByteArray::number(port) + "\n",
                          {"--quote-rate", "0", "--ping-ms", "0"}, false, true))
            return ::testing::AssertionFailure() << "orvix-sim did not start";
        SetInstallDirectory(QStringLiteral(ORVIX_BINARY_DIR "/workstation"));
        // The bridge's link is a quote connection: its messages take the queued road.
        s.HandleQueuedMessages();
        if (!s.LogIn(broker, QStringLiteral("ann"), "vendor-pw-77"))
            return ::testing::AssertionFailure() << broker.sim.StdErr().constData();
        return ::testing::AssertionSuccess();
    }
    // VOD.LN's Level I asked for under the quote object (the London one, or all quotes), with the window
    // registered for its updates: false when the request could not be sent.
    bool AskLondonQuote(const QString& object, TestReceiver& window)
    {
        s.g.GetRegTable().Register(QStringLiteral("VOD.LN@*"), MsgTypes::QuoteMsg, &window);
        CQuoteRqstMsg request;
        request.m_Object = object;
        request.m_Registering = true;
        request.AddSymbol(QStringLiteral("VOD.LN"));
        return s.g.SendToQuoteServers(request, QStringLiteral("VOD.LN@*"), 0, false);
    }
    ~TessaroStation()
    {
        SetInstallDirectory(oldInstall);
        s.g.SetQueuedMessageHandler(nullptr);
        vendorsim.kill();
        vendorsim.waitForFinished(5000);
    }
};

TEST(TessaroSim, OrvixStartsTheBridgeWhichServesItsQuotes)
{
    TessaroStation station;
    ASSERT_TRUE(station.Start({"--rate=20", "--churn=1"}));
    SimSession& s = station.s;
    const int port = station.port;
    CGlobal& g = s.g;
    ASSERT_TRUE(g.UsesSungardFeed());
    ASSERT_TRUE(WaitFor([&] { return g.m_pSungardConn != nullptr; }, 20000));
    const qint64 pid = g.m_tessaroRestart.pid;
    const QByteArray args = BridgeCommandLine(pid);
    EXPECT_TRUE(args.contains("/SungardIP:127.0.0.1")) << args.constData();
    EXPECT_TRUE(args.contains("/SungardPort:" + QByteArray::number(port)));
    EXPECT_FALSE(args.contains("vendor-pw-77"));

    // Level I for VOD.LN comes from the service's VOD.L under orvix's symbol.
    TestReceiver window{41};
    ASSERT_TRUE(station.AskLondonQuote(QStringLiteral("-QUOTES-"), window));
    // The service's updates reach the window under orvix's key.
    EXPECT_TRUE(WaitFor([&] { return window.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("VOD.LN@*")); }, 10000));
    g.GetRegTable().Unregister(QStringLiteral("VOD.LN@*"), MsgTypes::QuoteMsg, &window);

    // Level II: 0005.HK from the ten-level depth quote, VOD.LN from the order book, following its rows.
    TestReceiver hongKong{42}, london{43};
    s.host.windows << &hongKong << &london;
    g.GetRegTable().Register(QStringLiteral("VOD.LN@2"), MsgTypes::QuoteMsg, &london);
    for (TestReceiver* w : {&hongKong, &london}) {
        const QString symbol = w == &london ? QStringLiteral("VOD.LN") : QStringLiteral("0005.HK");
        CQuoteRqstMsg depth;
        depth.m_Level = 2;
        depth.m_Registering = true;
        depth.m_SnapQuote = true;
        depth.AddSymbol(symbol);
        ASSERT_TRUE(g.SendToQuoteServers(depth, symbol + QStringLiteral("@2"), w->ReceiverId(), false));
    }
    EXPECT_TRUE(WaitFor(
        [&] { return hongKong.GotReply(MsgTypes::QuoteRplyMsg) && london.GotReply(MsgTypes::QuoteRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return london.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("VOD.LN@2")); }, 10000));
    s.host.windows.clear();
    g.GetRegTable().UnregisterReceiver(&hongKong);
    g.GetRegTable().UnregisterReceiver(&london);

    // Killed by hand: started again; orvix's end ends it.
    KillRestartAndEnd(g, g.m_tessaroRestart, [&] { return g.m_pSungardConn != nullptr; });

    const QByteArray text = ExpectFileBytes(QStringLiteral("Tessaro.log"));
    EXPECT_TRUE(text.contains("Connected to Velmar"));
    EXPECT_FALSE(text.contains("vendor-pw-77"));
}

// After a restart the desktop subscribes before the bridge has connected back: the London
// symbol waits for its bridge (orvix-sim never gets it) and is served by the vendor once the
// service reports connected and the bridge connects.
TEST(TessaroSim, ABridgesSymbolsWaitForTheirBridge)
{
    TessaroStation station;
    ASSERT_TRUE(station.Start({"--rate=20", "--status=501"}));
    const int port = station.port;
    CGlobal& g = station.s.g;
    ASSERT_TRUE(g.UsesSungardFeed());
    ASSERT_EQ(g.m_pSungardConn, nullptr); // the service refused: the bridge has not connected

    TestReceiver window{44};
    EXPECT_TRUE(station.AskLondonQuote(QStringLiteral("-QUOTES.LN-"), window));
    EXPECT_EQ(g.m_heldSungardRequests.size(), 1u);
    // An ordinary symbol still goes to orvix-sim at once.
    CQuoteRqstMsg ibm;
    ibm.m_Registering = true;
    ibm.AddSymbol(QStringLiteral("IBM"));
    EXPECT_TRUE(g.SendToQuoteServers(ibm, ibm.m_Object, 0, false));
    EXPECT_EQ(g.m_heldSungardRequests.size(), 1u);

    // The service reports connected: the bridge connects back and gets the waiting request.
    VendorSimControl control(port, 'T');
    // Once the bridge's login was refused (its day log says so), the service reports connected.
    ASSERT_TRUE(WaitFor(
        [&] { return ReadFileBytes(QStringLiteral("Tessaro.log")).contains("Login refused"); },
        20000));
    control.Command("status 502");
    ASSERT_TRUE(WaitFor([&] { return g.m_pSungardConn != nullptr; }, 20000));
    EXPECT_TRUE(g.m_heldSungardRequests.empty());
    const auto bridgeLog = [] { return ReadFileBytes(QStringLiteral("Tessaro.log")); };
    EXPECT_TRUE(WaitFor([&] { return window.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("VOD.LN@*")); }, 10000))
        << bridgeLog().constData();
    g.GetRegTable().Unregister(QStringLiteral("VOD.LN@*"), MsgTypes::QuoteMsg, &window);

    // The service goes: orvix hears that the bridge's quotes stopped, and its windows mark the
    // bridge's symbols (London), not the others; back, the quotes flow and nothing is marked.
    EXPECT_FALSE(g.m_tessaroFeedDown);
    EXPECT_FALSE(g.IsQuoteStale(QStringLiteral("VOD.LN")));
    control.Command("status 26");
    EXPECT_TRUE(WaitFor([&] { return g.m_tessaroFeedDown; }, 10000)) << bridgeLog().constData();
    EXPECT_TRUE(g.IsQuoteStale(QStringLiteral("VOD.LN")));
    EXPECT_FALSE(g.IsQuoteStale(QStringLiteral("IBM")));
    control.Command("status 502");
    EXPECT_TRUE(WaitFor([&] { return !g.m_tessaroFeedDown; }, 10000)) << bridgeLog().constData();
    EXPECT_FALSE(g.IsQuoteStale(QStringLiteral("VOD.LN")));
    const qint64 pid = g.m_tessaroRestart.pid;
    g.ShutdownSession();
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(pid); }, 15000));
    if (IsProcessRunning(pid)) ::kill(pid_t(pid), SIGKILL);
}

// After each fault of the service (its channel closed, 64 KB of garbage, 30 s of silence) the bridge
// logs in again and monitors what orvix had asked for on the new channel: orvix logs the feed up
// and VOD.LN's quotes flow again.
TEST(TessaroSim, QuotesResumeAfterEachFaultOfTheService)
{
    TessaroStation station;
    ASSERT_TRUE(station.Start({"--rate=20"}));
    CGlobal& g = station.s.g;
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    ASSERT_TRUE(WaitFor([&] { return g.m_pSungardConn != nullptr; }, 20000));
    TestReceiver window{44};
    ASSERT_TRUE(station.AskLondonQuote(QStringLiteral("-QUOTES.LN-"), window));
    const auto bridgeLog = [] { return ReadFileBytes(QStringLiteral("Tessaro.log")); };
    ASSERT_TRUE(WaitFor([&] { return window.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("VOD.LN@*")); }, 10000));
    for (const char* fault : {"drop", "garbage", "stall"}) {
        SCOPED_TRACE(fault);
        VendorSimControl control(station.port, 'T');
        control.Command(fault);
        ASSERT_TRUE(WaitFor([&] { return g.m_tessaroFeedDown; }, 40000)) << bridgeLog().constData();
        if (QByteArray(fault) == "stall") control.Command("resume");
        log.clear();
        ASSERT_TRUE(WaitFor([&] { return !g.m_tessaroFeedDown; }, 40000)) << bridgeLog().constData();
        EXPECT_TRUE(log.contains(QStringLiteral("Quote feed Tessaro up"))) << log.join(u'\n').toStdString();
        window.messages.clear();
        EXPECT_TRUE(WaitFor([&] { return window.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("VOD.LN@*")); }, 10000))
            << bridgeLog().constData();
    }
    g.GetRegTable().Unregister(QStringLiteral("VOD.LN@*"), MsgTypes::QuoteMsg, &window);
    const qint64 pid = g.m_tessaroRestart.pid;
    g.ShutdownSession();
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(pid); }, 15000));
    if (IsProcessRunning(pid)) ::kill(pid_t(pid), SIGKILL);
}

// A Time and Sales window of VOD.LN: what its subscription's replies held, and how many prints had
// reached it by then.
struct PrintsWindow : TestReceiver {
    using TestReceiver::TestReceiver;
    void OnRequestReply(CBaseMsg& msg) override
    {
        TestReceiver::OnRequestReply(msg);
        if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg)) answers.push_back({reply->ItemCount(), Prints()});
    }
    int Prints() const
    {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [](const Got& m) { return m.key == QStringLiteral("VOD.LN@&"); }));
    }
    struct Answer {
        int items, printsBefore;
    };
    std::vector<Answer> answers;
};

// The service drops while a Time and Sales window shows VOD.LN's prints: once the bridge is back on
// its new link and orvix has its windows subscribe again, the window's request is answered with
// every print it had shown, each once, so the rows it loads are those it lost none of.
TEST(TessaroSim, TimeAndSalesAskedAgainAfterAFaultHasTheDaysPrints)
{
    TessaroStation station;
    ASSERT_TRUE(station.Start({"--rate=20"}));
    SimSession& s = station.s;
    CGlobal& g = s.g;
    ASSERT_TRUE(WaitFor([&] { return g.m_pSungardConn != nullptr; }, 20000));
    PrintsWindow window{45};
    s.host.windows << &window;
    g.GetRegTable().Register(QStringLiteral("VOD.LN@&"), MsgTypes::QuoteMsg, &window);
    const auto ask = [&] {
        CQuoteRqstMsg r;
        r.m_Object = QStringLiteral("-MDCHARTS-");
        r.AddSymbol(QStringLiteral("VOD.LN"), QStringLiteral("&"));
        r.m_Level = 1;
        r.m_Registering = r.m_SnapQuote = true;
        r.m_FundamentalData = 1;
        r.m_TimeSalesType = 'Q';
        r.m_RecordCnt = 1;
        return g.SendToQuoteServers(r, QStringLiteral("VOD.LN@&"), window.ReceiverId(), false);
    };
    ASSERT_TRUE(ask());
    ASSERT_TRUE(WaitFor([&] { return window.answers.size() == 1 && window.Prints() >= 10; }, 10000));
    EXPECT_EQ(window.answers[0].items, 1);
    const auto bridgeLog = [] { return ReadFileBytes(QStringLiteral("Tessaro.log")); };
    VendorSimControl control(station.port, 'T');
    control.Command("drop");
    ASSERT_TRUE(WaitFor([&] { return g.m_tessaroFeedDown; }, 40000)) << bridgeLog().constData();
    const int registrations = s.host.registrations;
    ASSERT_TRUE(WaitFor([&] { return !g.m_tessaroFeedDown && s.host.registrations > registrations; }, 40000))
        << bridgeLog().constData();
    ASSERT_TRUE(ask());
    ASSERT_TRUE(WaitFor([&] { return window.answers.size() == 2; }, 10000)) << bridgeLog().constData();
    EXPECT_GE(window.answers[1].printsBefore, 10);
    EXPECT_LE(window.answers[1].printsBefore, 150);
    EXPECT_EQ(window.answers[1].items, window.answers[1].printsBefore);
    s.host.windows.clear();
    g.GetRegTable().UnregisterReceiver(&window);
}

// A station whose bridges are programs that run until they are ended and never connect
// themselves (a test is their link); the processes started are ended with the test.
struct SilentBridges {
    CoreFixture fx;
    CGlobal& g = fx.g;
    QTemporaryDir install;
    QString oldInstall = InstallDirectory();
    std::vector<qint64> started;
    SilentBridges()
    {
        SetInstallDirectory(install.path());
        for (const char* name : {"Tessaro", "Quillon"}) {
            QFile program(install.filePath(QLatin1String(name)));
            EXPECT_TRUE(program.open(QIODevice::WriteOnly)) << program.fileName().toStdString();
            program.write("#!/bin/sh\nexec sleep 600\n");
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        g.m_stationCfg.m_features[3] = 0x1;
        fx.host.esignalUser = QStringLiteral("quser");
        g.m_bridgeWatchMs = 20;
    }
    ~SilentBridges()
    {
        g.ShutdownSession();
        SetInstallDirectory(oldInstall);
        for (qint64 pid : started)
            if (IsProcessRunning(pid)) ::kill(pid_t(pid), SIGKILL);
    }
    // Starts the bridge and keeps its process to end; its pid, 0 when it did not start.
    qint64 Start(bool tessaro)
    {
        if (!(tessaro ? g.StartSungardBridge() : g.StartEsignalBridge())) return 0;
        started.push_back((tessaro ? g.m_tessaroRestart : g.m_quillonRestart).pid);
        return started.back();
    }
};

// The service came back: the running bridge drops its link and connects again (the old link's end
// may reach orvix before the new connection). That bridge is not started a second time, which
// would leave one of the two running past orvix's end; a bridge that does end is started again.
TEST(TessaroSim, ABridgeThatConnectsAgainIsNotStartedASecondTime)
{
    SilentBridges station;
    CGlobal& g = station.g;
    const qint64 bridge = station.Start(true);
    ASSERT_TRUE(IsProcessRunning(bridge));

    const auto connectLink = [&](QTcpSocket& link) {
        link.connectToHost(QStringLiteral("127.0.0.1"), quint16(g.m_sungardPort));
        return WaitFor([&] { return link.state() == QAbstractSocket::ConnectedState && g.m_pSungardConn; });
    };
    QTcpSocket first;
    ASSERT_TRUE(connectLink(first));
    EXPECT_FALSE(g.m_tessaroFeedDown);
    // The old link ends first, and orvix hears it before the new one comes.
    first.abort();
    ASSERT_TRUE(WaitFor([&] { return g.m_tessaroFeedDown; }));
    EXPECT_EQ(g.m_tessaroRestart.pid, bridge);
    EXPECT_FALSE(g.m_tessaroRestart.restart && g.m_tessaroRestart.restart->isActive());
    QTcpSocket second;
    ASSERT_TRUE(connectLink(second));
    EXPECT_TRUE(WaitFor([&] { return !g.m_tessaroFeedDown; }));
    EXPECT_EQ(g.m_tessaroRestart.pid, bridge);

    // The bridge ends: it is started again.
    ::kill(pid_t(bridge), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return g.m_tessaroRestart.pid != bridge && g.m_tessaroRestart.pid > 0; }, 10000));
    station.started.push_back(g.m_tessaroRestart.pid);
    EXPECT_TRUE(IsProcessRunning(g.m_tessaroRestart.pid));
}

// orvix's session ends while a bridge it started has not connected back (it would stay open with
// nothing to serve): that bridge ends too.
TEST(TessaroSim, ABridgeWithoutItsLinkEndsWithOrvixsSession)
{
    for (const bool tessaro : {true, false}) {
        SCOPED_TRACE(tessaro);
        SilentBridges station;
        const qint64 bridge = station.Start(tessaro);
        ASSERT_TRUE(IsProcessRunning(bridge));
        station.g.ShutdownSession();
        EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(bridge); }));
    }
}

} // namespace
