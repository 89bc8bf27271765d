// orvix-sim as a workstation logs in: the connect server's server list, TLS by port,
// redirects, pings both ways, a demanded password change, and a restart on the same ports.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/TestNet.h"
#include "platform/Tls.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/FrameClient.h"
#include "sim/SimSession.h"

namespace {

constexpr int kTlsPortFrom = 19050;

QString WriteUsers(const QTemporaryDir& dir)
{
    return WriteSimUsers(dir.path(), "ann secret accounts=A1,A2\neve old expired\nquinn qpw vendorq\n");
}

// The identify of a quote connection.
void FillIdentify(CIdentifyMsg& id)
{
    id.m_Object = "ann";
    id.m_Encoding = MsgEncodings::Binary;
    id.m_Pid = "ann";
    id.m_ProcessType = ProcessTypes::Station;
}

// The login of the connect-server stage, as the workstation sends it.
constexpr int kScsdLogin = LoginFlagBits::Request | LoginFlagBits::SecondaryCs;

// The connect server's answer to the user's login there: none when it does not come or is another message.
std::unique_ptr<CLoginMsg> ConnectServerLogin(Session& session, const QString& user, const QString& password)
{
    session.link.SendLogin(user, password, kScsdLogin);
    return session.Next<CLoginMsg>();
}

// The workstation's logout from a server it leaves while its login goes on (to another server, or again
// to the same one), for the reason given: false when it could not be sent.
bool LogoutDuringLogin(Session& session, int reason)
{
    CLogoutMsg logout;
    logout.m_LogoutReason = reason;
    logout.SetMsgReason(MsgReasons::LoginInProgress);
    return session.link.socket->SendMsg(logout, false);
}

struct SimSession : ::testing::Test {
    QTemporaryDir dir;
    SimProcess sim;
    int scsdPort = 0;

    // orvix-sim on ports the system gives it (the connect server's one of its ephemeral ports, at or above
    // 19050 on Linux).
    bool Start(QStringList args = {})
    {
        args << "--users" << WriteUsers(dir);
        if (!sim.Start(args)) return false;
        scsdPort = sim.scsdPort;
        return true;
    }
    // orvix-sim started, and the session connected to its connect server.
    void StartWithConnectServer(Session& scsd)
    {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(scsd.Open(scsdPort));
    }
};

void ExpectServerList(const CLoginMsg& reply, int dataPort, int quotePort)
{
    EXPECT_TRUE(reply.m_rejectReasons.isEmpty());
    EXPECT_EQ(reply.m_Flags, LoginReplyFlags::ServerList);
    ASSERT_EQ(reply.m_servers.size(), 2);
    const CLoginServerItem& cs = *reply.m_servers[0];
    EXPECT_EQ(cs.m_ServerType, "CS");
    EXPECT_EQ(cs.m_Region, "") << "the workstation picks its data server from the empty region";
    EXPECT_EQ(cs.m_Ip, "127.0.0.1");
    EXPECT_EQ(cs.m_Port, dataPort);
    EXPECT_GE(cs.m_PingTime, 0);
    const CLoginServerItem& qcs = *reply.m_servers[1];
    EXPECT_EQ(qcs.m_ServerType, "QCS");
    EXPECT_EQ(qcs.m_Region, "NA");
    EXPECT_EQ(qcs.m_Ip, "127.0.0.1");
    EXPECT_EQ(qcs.m_Port, quotePort);
    EXPECT_NE(reply.m_Features, 0);
    EXPECT_EQ(reply.m_Features2 & 0x800000, 0) << "no connection dialog";
}

// A station whose quotes come through Quillon's bridge is given no quote server.
TEST_F(SimSession, VendorqStationGetsNoQuoteServer)
{
    Session scsd;
    ASSERT_NO_FATAL_FAILURE(StartWithConnectServer(scsd));
    auto list = ConnectServerLogin(scsd, QStringLiteral("quinn"), QStringLiteral("qpw"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->m_servers.size(), 1);
    EXPECT_EQ(list->m_servers[0]->m_ServerType, QStringLiteral("CS"));
}

TEST_F(SimSession, ConnectServerAnswersLoginWithServerList)
{
    Session scsd;
    ASSERT_NO_FATAL_FAILURE(StartWithConnectServer(scsd));
    auto refused = ConnectServerLogin(scsd, QStringLiteral("ann"), QStringLiteral("wrong"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->HasRejectReason(MsgRejectReasons::InvalidPassword));
    EXPECT_TRUE(refused->m_servers.isEmpty());

    // A user whose password must change still gets the list; the data server asks for it.
    auto eve = ConnectServerLogin(scsd, QStringLiteral("eve"), QStringLiteral("old"));
    ASSERT_TRUE(eve);
    EXPECT_EQ(eve->m_Flags, LoginReplyFlags::ServerList);

    auto list = ConnectServerLogin(scsd, QStringLiteral("ann"), QStringLiteral("secret"));
    ASSERT_TRUE(list);
    ExpectServerList(*list, sim.dataPort, sim.quotePort);
    EXPECT_NE(list->m_DestThreadId, 0) << "addressed to the login's sender";
    EXPECT_EQ(list->m_Features4 & 0x2, 0) << "a plain data server: no secure-port bit";
    EXPECT_TRUE(scsd.Quiet()) << "no station configuration from the connect server";

    // The workstation leaves the connect server and logs in to the data server.
    ASSERT_TRUE(LogoutDuringLogin(scsd, 6));
    Session data;
    ASSERT_TRUE(data.Open(list->m_servers[0]->m_Port));
    data.link.SendLogin("ann", "secret");
    auto login = data.Next<CLoginMsg>();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->m_rejectReasons.isEmpty());
    EXPECT_EQ(login->m_Flags, 0) << "logged in";
    EXPECT_TRUE(login->m_servers.isEmpty());
    auto cfg = data.Next<CStationConfigMsg>();
    ASSERT_TRUE(cfg);
    EXPECT_EQ(qint32(cfg->m_Features), list->m_Features) << "one set of rights in both stages";
    EXPECT_EQ(qint32(cfg->m_Features4), list->m_Features4);
    EXPECT_TRUE(WaitFor([&] { return sim.StdErr().contains("logout of ann (reason 6)"); }));
    EXPECT_FALSE(sim.StdErr().contains("secret"));
}

TEST_F(SimSession, TlsFromPort19050OnConnectAndDataServers)
{
    TestCa ca;
    ASSERT_TRUE(ca.Make());
    const QString cert = ca.certFile, key = ca.keyFile;
    Tls::SetCaFile(ca.caFile);
    // Data server below 19050 (plain), and at or above it (TLS, with the secure-port bit).
    for (bool tlsData : {false, true}) {
        SimProcess run;
        const QStringList args{"--users", WriteUsers(dir), "--cert", cert, "--key", key};
        ASSERT_TRUE(tlsData ? run.Start(args) : run.StartWithLowPorts(args));
        const int scsd = run.scsdPort, dataPort = run.dataPort;
        ASSERT_GE(scsd, kTlsPortFrom);
        ASSERT_EQ(dataPort >= kTlsPortFrom, tlsData);
        Session connect;
        ASSERT_TRUE(connect.Open(scsd, true));
        auto list = ConnectServerLogin(connect, QStringLiteral("ann"), QStringLiteral("secret"));
        ASSERT_TRUE(list) << tlsData;
        EXPECT_TRUE(connect.link.socket->TlsReady());
        ExpectServerList(*list, dataPort, run.quotePort);
        EXPECT_EQ((list->m_Features4 & 0x2) != 0, tlsData);

        Session data;
        ASSERT_TRUE(data.Open(dataPort, tlsData));
        data.link.SendLogin("ann", "secret");
        auto login = data.Next<CLoginMsg>();
        ASSERT_TRUE(login) << tlsData;
        EXPECT_TRUE(login->m_rejectReasons.isEmpty());
        EXPECT_EQ(data.link.socket->TlsReady(), tlsData);
        auto cfg = data.Next<CStationConfigMsg>();
        ASSERT_TRUE(cfg);
        EXPECT_EQ((cfg->m_Features4 & 0x2) != 0, tlsData);

        // Quote connections stay plain whatever their port.
        FrameClient quotes;
        ASSERT_TRUE(quotes.Connect(run.quotePort));
        CIdentifyMsg id;
        FillIdentify(id);
        ASSERT_TRUE(quotes.Send(id));
        EXPECT_TRUE(quotes.NextOf<CIdentifyMsg>(MsgTypes::IdentifyMsg));
    }
    Tls::SetCaFile(QString());
}

TEST_F(SimSession, ConnectAndDataServersRedirectOnce)
{
    struct Case {
        const char* option;
        int port; // 0: the server's own
        bool connectServer;
    } cases[] = {{"--redirect-scsd", 0, true}, {"--redirect-data", 0, false}, {"--redirect-data", 12345, false}};
    for (const Case& c : cases) {
        SimProcess run;
        ASSERT_TRUE(run.Start({"--users", WriteUsers(dir), c.option, QString::number(c.port)}));
        const int scsd = run.scsdPort;
        const int server = c.connectServer ? scsd : run.dataPort;
        const int flags = c.connectServer ? kScsdLogin : int(LoginFlagBits::Request);
        Session first;
        ASSERT_TRUE(first.Open(server));
        // A refused login is refused, not redirected.
        first.link.SendLogin("ann", "wrong", flags);
        auto refused = first.Next<CLoginMsg>();
        ASSERT_TRUE(refused) << c.option;
        EXPECT_TRUE(refused->HasRejectReason(MsgRejectReasons::InvalidPassword));

        first.link.SendLogin("ann", "secret", flags);
        auto redirect = first.Next<CConnectInfoMsg>();
        ASSERT_TRUE(redirect) << c.option;
        EXPECT_EQ(redirect->m_CsIp, "127.0.0.1");
        EXPECT_EQ(redirect->m_CsPort, c.port ? c.port : server);
        EXPECT_TRUE(redirect->m_QcsIp.isEmpty());
        EXPECT_EQ(redirect->m_DestThreadId, 0) << "a connect info names no requester";
        EXPECT_TRUE(first.Quiet()) << "no login reply after a redirect";

        // The workstation logs out, connects again and logs in: no second redirect.
        ASSERT_TRUE(LogoutDuringLogin(first, 3));
        Session again;
        ASSERT_TRUE(again.Open(server));
        again.link.SendLogin("ann", "secret", flags);
        auto reply = again.Next<CLoginMsg>();
        ASSERT_TRUE(reply) << c.option;
        EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
        EXPECT_EQ(reply->m_Flags, c.connectServer ? LoginReplyFlags::ServerList : 0);
        if (!c.connectServer) {
            EXPECT_TRUE(again.Next<CStationConfigMsg>());
        }
    }
}

TEST_F(SimSession, QuoteServerRedirectsOnce)
{
    ASSERT_TRUE(Start({"--redirect-quote", "0"}));
    FrameClient first;
    ASSERT_TRUE(first.Connect(sim.quotePort));
    CIdentifyMsg id;
    FillIdentify(id);
    ASSERT_TRUE(first.Send(id));
    auto redirect = first.NextOf<CConnectInfoMsg>(MsgTypes::ConnectInfoMsg);
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->m_QcsIp, "127.0.0.1");
    EXPECT_EQ(redirect->m_QcsPort, sim.quotePort);
    EXPECT_TRUE(redirect->m_CsIp.isEmpty());
    EXPECT_EQ(redirect->m_DestThreadId, 0);

    FrameClient second;
    ASSERT_TRUE(second.Connect(sim.quotePort));
    ASSERT_TRUE(second.Send(id));
    auto reply = second.NextOf<CIdentifyMsg>(MsgTypes::IdentifyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_QuoteProvider, 'S');
}

TEST_F(SimSession, EveryServerPingsEachPeriod)
{
    ASSERT_TRUE(Start({"--ping-ms", "100"}));
    for (int port : {sim.dataPort, sim.quotePort, scsdPort}) {
        FrameClient client;
        ASSERT_TRUE(client.Connect(port));
        for (int i = 0; i < 3; ++i) {
            auto ping = client.Next(2000);
            ASSERT_TRUE(ping) << port << " ping " << i;
            EXPECT_EQ(ping->GetType(), MsgTypes::PingMsg);
            EXPECT_EQ(ping->FrameBuffer().size(), Frame::HeaderLen) << "the header alone";
        }
    }
}

TEST_F(SimSession, ClientPingsAreAnswered)
{
    ASSERT_TRUE(Start({"--ping-ms", "0"}));
    CPingMsg ping;
    QByteArray bytes;
    ASSERT_TRUE(ping.Encode(bytes));
    for (int port : {sim.dataPort, scsdPort, sim.quotePort}) {
        FrameClient client;
        ASSERT_TRUE(client.Connect(port));
        ASSERT_TRUE(client.SendBytes(bytes));
        auto answer = client.Next(2000);
        ASSERT_TRUE(answer) << port;
        EXPECT_EQ(answer->FrameBuffer(), bytes);
        EXPECT_FALSE(client.Next(300)) << "one answer, no pings of the server's own";
    }
}

TEST_F(SimSession, QuoteServerTakesTheAnswerToItsPingWithoutAnswering)
{
    // A quote client answers every ping; that answer must not start a bounce.
    ASSERT_TRUE(Start({"--ping-ms", "1500"}));
    FrameClient quotes;
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
    auto ping = quotes.Next(3000);
    ASSERT_TRUE(ping);
    ASSERT_EQ(ping->GetType(), MsgTypes::PingMsg);
    ASSERT_TRUE(quotes.SendBytes(ping->FrameBuffer()));
    EXPECT_FALSE(quotes.Next(300)) << "the answer is not answered";
    // A ping of the client's own is.
    ASSERT_TRUE(quotes.SendBytes(ping->FrameBuffer()));
    auto answer = quotes.Next(300);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetType(), MsgTypes::PingMsg);
}

TEST_F(SimSession, DemandedPasswordChangeCarriesTheNewPassword)
{
    ASSERT_TRUE(Start());
    Session eve;
    ASSERT_TRUE(eve.Open(sim.dataPort));
    eve.link.SendLogin("eve", "old");
    auto demand = eve.Next<CLoginMsg>();
    ASSERT_TRUE(demand);
    EXPECT_EQ(demand->m_Flags, LoginReplyFlags::MustChangePassword);
    EXPECT_TRUE(demand->m_rejectReasons.isEmpty());

    // The workstation answers with a copy of the reply: the new password, Flags 0,
    // LoginFlags 0x4 alone.
    CLoginMsg change(*demand);
    change.m_Password = "Fresh9pass";
    change.m_Flags = 0;
    change.m_LoginFlags = 0x4;
    eve.link.socket->FillSourceInfo(change);
    ASSERT_TRUE(eve.link.socket->SendMsg(change, false));
    auto changed = eve.Next<CLoginMsg>();
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->m_rejectReasons.isEmpty());
    EXPECT_EQ(changed->m_LoginFlags, LoginFlagBits::PasswordChange);
    EXPECT_EQ(changed->m_Password, "Fresh9pass") << "the session's password from now on";

    Session again;
    ASSERT_TRUE(again.Open(sim.dataPort));
    EXPECT_TRUE(again.Login("eve", "Fresh9pass"));
    EXPECT_FALSE(sim.StdErr().contains("Fresh9pass"));
}

TEST_F(SimSession, RestartsOnTheSamePortsAtOnce)
{
    ASSERT_TRUE(Start());
    const int dataPort = sim.dataPort, quotePort = sim.quotePort;
    // Live connections on every server, so that the stop leaves their ports in TIME_WAIT.
    Session data;
    ASSERT_NO_FATAL_FAILURE(LogIn(data, dataPort, "ann", "secret"));
    FrameClient quotes, scsd;
    ASSERT_TRUE(quotes.Connect(quotePort));
    ASSERT_TRUE(scsd.Connect(scsdPort));
    CIdentifyMsg id;
    FillIdentify(id);
    ASSERT_TRUE(quotes.Send(id));
    ASSERT_TRUE(quotes.NextOf<CIdentifyMsg>(MsgTypes::IdentifyMsg));
    sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return data.link.owner.Count(SocketMsgs::Closed) == 1; }));

    SimProcess restarted;
    ASSERT_TRUE(restarted.Start({"--users", WriteUsers(dir), "--data-port", QString::number(dataPort), "--quote-port",
                                 QString::number(quotePort), "--scsd-port", QString::number(scsdPort)}));
    EXPECT_EQ(restarted.dataPort, dataPort);
    EXPECT_EQ(restarted.quotePort, quotePort);
    Session relogin;
    ASSERT_TRUE(relogin.Open(dataPort));
    EXPECT_TRUE(relogin.Login("ann", "secret"));
    FrameClient quotesAgain;
    ASSERT_TRUE(quotesAgain.Connect(quotePort));
    ASSERT_TRUE(quotesAgain.Send(id));
    EXPECT_TRUE(quotesAgain.NextOf<CIdentifyMsg>(MsgTypes::IdentifyMsg));
    Session scsdAgain;
    ASSERT_TRUE(scsdAgain.Open(scsdPort));
    auto list = ConnectServerLogin(scsdAgain, QStringLiteral("ann"), QStringLiteral("secret"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_Flags, LoginReplyFlags::ServerList);
}

} // namespace
