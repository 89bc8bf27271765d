// The session against the simulated broker: a headless login from the command line
// and ORVIX_PASSWORD, a refused login, a demanded password change, a login over
// verified TLS, logging in again after the broker went away and came back, and the data link
// through a fault proxy: cut, and a frame corrupted; a quote link flooded with pings.
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

#include "common/FaultProxy.h"
#include "common/SimBroker.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/Icmp.h"
#include "core/session/SocketThread.h"
#include "platform/Tls.h"
#include "protocol/transport/DataSocket.h"
#include "session/SessionTestUtil.h"

namespace {

class SessionSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SetLoginUi(&ui);
        g.SetSessionHost(&ui);
        g.SetTimerPeriods(1500, 200);
    }
    void TearDown() override
    {
        g.ShutdownSession();
        Tls::SetCaFile(QString()); // a test's trusted CA goes with it, however the test ended
    }
    // On plain ports of its own the first time, on the same ports again after a Stop().
    bool StartSim() { return sim.dataPort ? broker.StartAgain() : broker.Start(kUsers, kOptions, false, true); }
    // With TLS on ports of the system's choice, above the plain ones.
    bool StartTlsSim() { return broker.Start(kUsers, kOptions); }
    void Login(const char* user, const char* password)
    {
        qputenv("ORVIX_PASSWORD", password);
        g.ParseCommandLine(broker.LoginArgs(QString::fromLatin1(user)));
        g.OpenLogFile();
        ASSERT_TRUE(g.StartLogin());
    }
    QString Log() const { return dir.Read("$JuxLog.txt"); }

    static constexpr const char* kUsers = "DEMO secret1 accounts=D1,D2\nBOB oldpass1 expired\n";
    inline static const QStringList kOptions{"--quote-rate", "0"};
    TempWorkDir dir;
    SimBroker broker;
    SimProcess& sim = broker.sim;
    CGlobal g;
    ScriptedSession ui;
    SessionHandler handler{g};
};

TEST_F(SessionSim, HeadlessLoginFromTheCommandLine)
{
    ASSERT_TRUE(StartSim());
    Login("demo", "secret1");
    EXPECT_FALSE(qEnvironmentVariableIsSet("ORVIX_PASSWORD"));
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn() && handler.stationConfigs == 1; }, 10000)) << Log();
    EXPECT_EQ(ui.credentialsAsked, 0);
    EXPECT_EQ(handler.loggedIn, std::vector<bool>{false});
    EXPECT_EQ(g.m_pDataSocket->m_state, SocketStates::Ok);
    EXPECT_GT(ui.backgroundLoads, 0); // the station configuration arrived
    // The quote server given on the command line is connected.
    ASSERT_TRUE(WaitFor([&] { return g.AllQuoteServersInUse(); }));
    ASSERT_EQ(g.m_quoteServers.size(), 1);
    EXPECT_EQ(g.m_quoteServers[0].port, sim.quotePort);
    EXPECT_EQ(g.m_quoteConns.size(), 1);

    const QString log = Log();
    EXPECT_TRUE(log.contains("--- StartLoginProcess ---"));
    EXPECT_TRUE(log.contains(QString("ConnectQuoteSocket(127.0.0.1:%1)").arg(sim.quotePort)));
    EXPECT_TRUE(log.contains(QString("ConnectDataSocket(127.0.0.1:%1)").arg(sim.dataPort)));
    EXPECT_TRUE(log.contains("Logged in to DBS"));
    EXPECT_FALSE(log.contains("secret1"));
    EXPECT_FALSE(ui.AllText().contains("secret1"));
}

TEST_F(SessionSim, RefusedLogin)
{
    // A wrong password is refused with InvalidPassword: the trader is shown why and
    // chooses Exit (no answer scripted).
    ASSERT_TRUE(StartSim());
    Login("demo", "wrong");
    ASSERT_TRUE(WaitFor([&] { return !ui.rejections.isEmpty(); }, 10000)) << Log();
    EXPECT_FALSE(g.IsLoggedIn());
    EXPECT_EQ(ui.rejections.first(), "Invalid user name or password");
    EXPECT_TRUE(WaitFor([&] { return ui.exits > 0; }, 5000));
    EXPECT_EQ(handler.stationConfigs, 0);
    EXPECT_FALSE(Log().contains("wrong"));
    EXPECT_FALSE(ui.AllText().contains("wrong"));
}

TEST_F(SessionSim, DemandedPasswordChange)
{
    ASSERT_TRUE(StartSim());
    // The first new password is the old one, which the server refuses.
    ui.newPasswords = {"oldpass1", "newpass22"};
    Login("bob", "oldpass1");
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }, 15000)) << Log().toStdString();
    ASSERT_EQ(ui.newPasswordReasons.size(), 2);
    EXPECT_EQ(ui.newPasswordReasons[0], "Password expired");
    EXPECT_EQ(ui.newPasswordReasons[1], "The new password must differ from the old one");
    // The refusal answers the change that carried the new password alone: its reason is the dialog's.
    EXPECT_FALSE(ui.messages.contains("New Password: The new password must differ from the old one"));
    EXPECT_TRUE(ui.messages.contains("New Password: Password changed successfully."));
    EXPECT_EQ(ui.exits, 0);
    const QString log = Log();
    EXPECT_FALSE(log.contains("oldpass1"));
    EXPECT_FALSE(log.contains("newpass22"));
}

TEST_F(SessionSim, LoginOverVerifiedTls)
{
    // A data port of the system's choice lies above the TLS ports.
    ASSERT_TRUE(StartTlsSim());
    ASSERT_GE(sim.dataPort, CGlobal::TlsPortFrom);
    qputenv("ORVIX_CA_FILE", broker.certs.caFile.toLocal8Bit());
    g.SetTimerPeriods(5000, 200);
    Login("demo", "secret1");
    qunsetenv("ORVIX_CA_FILE");
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }, 15000)) << Log();
    EXPECT_TRUE(g.m_pDataSocket->TlsReady());
}

TEST_F(SessionSim, UntrustedServerNeverGetsThePassword)
{
    ASSERT_TRUE(StartTlsSim());
    Tls::SetCaFile(QString());
    g.SetTimerPeriods(60000, 200);
    Login("demo", "secret1");
    ASSERT_TRUE(WaitFor([&] { return Log().contains("CS error: SSL server certificate not trusted"); }, 15000))
        << Log();
    EXPECT_FALSE(g.IsLoggedIn());
    EXPECT_FALSE(sim.StdErr().contains("login"));
}

TEST_F(SessionSim, LogsInAgainWhenTheServerComesBack)
{
    ASSERT_TRUE(StartSim());
    Login("demo", "secret1");
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }, 10000)) << Log();
    const int resubscribes = ui.resubscribes;
    ui.CloseProgress(); // as the start-up does once the initial data is in

    sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !g.IsLoggedIn(); }, 10000));
    EXPECT_TRUE(ui.progressShown);
    EXPECT_EQ(ui.progressTitles.last(), "Please wait... refreshing data.");
    EXPECT_GE(ui.loginStarting, 1);
    // Attempts fail while the broker is away.
    ASSERT_TRUE(WaitFor([&] { return Log().contains("CS connect failed"); }, 10000)) << Log();
    EXPECT_FALSE(g.IsLoggedIn());

    // The broker comes back on the same ports.
    ASSERT_TRUE(StartSim());
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn() && handler.loggedIn.size() == 2; }, 20000)) << Log();
    EXPECT_EQ(handler.loggedIn, (std::vector<bool>{false, true}));
    EXPECT_GT(ui.resubscribes, resubscribes);
    EXPECT_GE(ui.connectionLost, 1);
    ASSERT_TRUE(WaitFor([&] { return handler.stationConfigs == 2; }));
    ASSERT_TRUE(WaitFor([&] { return g.AllQuoteServersInUse() && g.m_quoteConns.size() == 1; }, 10000));
    EXPECT_EQ(ui.credentialsAsked, 0);
    EXPECT_FALSE(Log().contains("secret1"));
    if (qEnvironmentVariableIsSet("SESSION_TEST_DUMP")) std::cerr << Log().toStdString();
}

TEST_F(SessionSim, TwoStageLoginThroughTheServerListFile)
{
    // Without ServerParams the connect server of "$JuxScsd.dat" answers the first login
    // with the server list; the workstation then logs in to the data server it names.
    ASSERT_TRUE(StartTlsSim());
    ASSERT_GE(sim.scsdPort, CGlobal::TlsPortFrom);
    ASSERT_GE(sim.dataPort, CGlobal::TlsPortFrom);
    WriteFileBytes(dir.Path("$JuxScsd.dat"), QString("127.0.0.1,%1\r\n").arg(sim.scsdPort).toLatin1());
    qputenv("ORVIX_CA_FILE", broker.certs.caFile.toLocal8Bit());
    qputenv("ORVIX_PASSWORD", "secret1");
    g.SetTimerPeriods(5000, 200);
    g.ParseCommandLine({"/Pid:demo"});
    qunsetenv("ORVIX_CA_FILE");
    g.OpenLogFile();
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn() && handler.stationConfigs == 1; }, 15000)) << Log();
    EXPECT_EQ(g.m_pDataSocket->m_peerPort, sim.dataPort);
    EXPECT_TRUE(g.m_pDataSocket->TlsReady());
    ASSERT_TRUE(WaitFor([&] { return g.AllQuoteServersInUse() && g.m_quoteConns.size() == 1; }, 10000)) << Log();
    EXPECT_EQ(ui.credentialsAsked, 0);
    EXPECT_FALSE(Log().contains("secret1"));
    // The servers of the list were pinged before the choice: the loopback answers, or,
    // where the system gives no ICMP, every server counts alike.
    EXPECT_TRUE(ui.AllText().contains("Pinging IPs..."));
    ASSERT_EQ(g.m_serverList.size(), 2);
    const bool canPing = Icmp::Available();
    for (const CLoginServerItem& server : g.m_serverList) {
        EXPECT_GE(server.m_PingTime, 0) << server.m_ServerType.toStdString();
        const QString line = QString("RTT:%1,%2,127.0.0.1:%3->%4 ms")
                                 .arg(server.m_ServerType, server.m_Region)
                                 .arg(server.m_Port)
                                 .arg(server.m_PingTime);
        EXPECT_EQ(Log().contains(line), canPing) << line.toStdString();
    }
    EXPECT_EQ(Log().contains("Route measurement not available on this system"), !canPing);
}

// ---------------------------------------------------------------- the data link under faults

// The broker's data port behind a fault proxy on a plain port of its own, its quote port behind another.
class SessionSimFaults : public SessionSim {
protected:
    void StartBehindProxy(const QStringList& extra)
    {
        ASSERT_GT(proxy.Port(), 0);
        ASSERT_GT(quoteProxy.Port(), 0);
        broker.dataProxy = &proxy;
        broker.quoteProxy = &quoteProxy;
        ASSERT_TRUE(broker.Start(kUsers, kOptions + extra, false, true));
        Login("demo", "secret1");
        ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn() && g.AllQuoteServersInUse(); }, 10000)) << Log();
        EXPECT_EQ(g.m_pDataSocket->m_peerPort, proxy.Port());
        ui.CloseProgress(); // as the start-up does once the initial data is in
    }
    bool LoggedInAgain()
    {
        return WaitFor([&] { return g.IsLoggedIn() && handler.loggedIn.size() == 2; }, 15000);
    }
    CFaultProxy proxy{LowFreePort()};
    CFaultProxy quoteProxy;
};

TEST_F(SessionSimFaults, CutDataLinkConnectsAgain)
{
    StartBehindProxy({});
    proxy.Cut();
    ASSERT_TRUE(LoggedInAgain()) << Log();
    EXPECT_EQ(handler.loggedIn, (std::vector<bool>{false, true}));
    EXPECT_EQ(proxy.Accepted(), 2);
    EXPECT_TRUE(Log().contains(QStringLiteral("CS closed(127.0.0.1:%1)").arg(proxy.Port()))) << Log();
    EXPECT_EQ(ui.credentialsAsked, 0);
}

// The server's pings come every 100 ms, so the garbled bytes reach a frame's header soon.
TEST_F(SessionSimFaults, CorruptedFrameEndsTheDataLinkOnlyAndTheSessionRecovers)
{
    StartBehindProxy({QStringLiteral("--ping-ms"), QStringLiteral("100")});
    proxy.Corrupt(1);
    ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral("CS error: Msg header decode error")); }, 5000))
        << Log();
    ASSERT_TRUE(LoggedInAgain()) << Log();
    EXPECT_EQ(proxy.Accepted(), 2);
    // No quote link ends with an error; the new login connects them again (the first links are
    // freed: a pointer kept from them matches a new link only where the allocator reuses it).
    EXPECT_FALSE(Log().contains(QStringLiteral("QCS error"))) << Log();
    EXPECT_TRUE(WaitFor([&] { return g.m_quoteConns.size() == 1 && g.AllQuoteServersInUse(); })) << Log();
    EXPECT_EQ(ui.credentialsAsked, 0);
}

// A garbled quote link ends alone, its reason logged; the session and its data link stay and the
// quote link connects again.
TEST_F(SessionSimFaults, CorruptedQuoteLinkEndsThatLinkOnly)
{
    StartBehindProxy({QStringLiteral("--ping-ms"), QStringLiteral("100")});
    quoteProxy.Corrupt(1);
    const QString error = QStringLiteral("QCS error: Msg header decode error(127.0.0.1:%1)").arg(quoteProxy.Port());
    ASSERT_TRUE(WaitFor([&] { return Log().contains(error); }, 5000)) << Log();
    ASSERT_TRUE(WaitFor([&] { return quoteProxy.Accepted() == 2 && g.AllQuoteServersInUse(); }, 15000)) << Log();
    EXPECT_TRUE(g.IsLoggedIn());
    EXPECT_EQ(handler.loggedIn.size(), 1u);
    EXPECT_EQ(proxy.Accepted(), 1);
    EXPECT_EQ(Log().count(QStringLiteral("CS error")), Log().count(QStringLiteral("QCS error"))) << Log(); // the data link's none
}

// A quote link flooded with pings: each is answered on the link and none is queued as a message,
// so the memory stays bounded, the link stays and the session with it.
TEST_F(SessionSimFaults, PingFloodOnAQuoteLinkKeepsMemoryBounded)
{
    StartBehindProxy({});
    const QList<CSocketThread*> quotes = g.m_quoteConns;
    ASSERT_EQ(quotes.size(), 1);
    const QByteArray ping("1=000000~2=0001~"); // a ping as the wire carries it
    constexpr qint64 floodBytes = qint64(4) << 20; // some 260,000 pings: queued, they would pass the bound below
    const qint64 before = ResidentBytes(), answeredBefore = quoteProxy.FromClients();
    qint64 peak = before;
    int queued = 0;
    quoteProxy.Flood(ping, floodBytes);
    const bool done = WaitFor(
        [&] {
            peak = qMax(peak, ResidentBytes());
            queued = qMax(queued, g.ReceivedCount());
            return quoteProxy.FloodDone() && quoteProxy.FromClients() - answeredBefore >= floodBytes;
        },
        60000); // generous: a loaded machine answers slower
    // Every ping answered.
    ASSERT_TRUE(done) << quoteProxy.Flooded() << " flooded, answers " << quoteProxy.FromClients() - answeredBefore;
    EXPECT_EQ(quoteProxy.Flooded(), floodBytes);
    // The address sanitizer's quarantine keeps freed memory resident.
    if (!kAddressSanitizer) {
        EXPECT_LT(peak - before, qint64(24) << 20) << (peak - before);
    }
    EXPECT_LT(queued, 1000);
    EXPECT_EQ(g.m_quoteConns, quotes);
    EXPECT_TRUE(g.AllQuoteServersInUse());
    EXPECT_TRUE(g.IsLoggedIn());
    std::cerr << "ping flood of " << floodBytes << " bytes: resident memory +" << (peak - before) / 1024
              << " KiB at most\n";
}

} // namespace
