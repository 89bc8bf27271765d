// The login reply, the station configuration and the logout: the session answers
// them, the cache does its own part.
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

struct Session : CoreFixture {
    SocketPair server;
    TempCwd cwd;
    QStringList log;
    Session()
    {
        UseDataSocket(server, false);
        g.m_cmdInfo.m_strPid = "TRADER1";
        g.SetLogSink([this](const QString& line) { log << line; });
    }
    void Single(CBaseMsg& msg, CDataSocket* link) { HandleReceived(msg, link); }
    void Login(CLoginMsg& reply) { Single(reply, server.raw); }
    void Config(CStationConfigMsg& config) { Single(config, server.raw); }
    // The accounts were asked for once, and another configuration asks for them no more.
    void ExpectAccountsAskedForOnce(CStationConfigMsg& config)
    {
        EXPECT_EQ(server.Sent(MsgTypes::AcctRqstMsg).size(), 1u);
        Config(config);
        EXPECT_EQ(server.Sent(MsgTypes::AcctRqstMsg).size(), 1u) << "again at another configuration";
    }
    std::vector<int> GeneralActions(SocketPair& pair)
    {
        std::vector<int> actions;
        for (const auto& m : pair.Sent(MsgTypes::GeneralMsg))
            actions.push_back(static_cast<CGeneralMsg&>(*m).m_Action);
        return actions;
    }
};

} // namespace

TEST(LoginReply, TheSessionAnswersRejections)
{
    Session s;
    CLoginMsg denied;
    denied.AddRejectReason(MsgRejectReasons::AccessDenied);
    denied.m_Text1 = "Access denied to CS";
    s.Login(denied);
    EXPECT_FALSE(s.g.IsLoggedIn());
    EXPECT_TRUE(s.log.filter("Access denied to CS(").size() == 1);
    // The session logged out of the refusing server: nothing of the cache was asked for.
    EXPECT_EQ(s.g.m_pDataSocket, nullptr);
    EXPECT_EQ(s.server.Sent(MsgTypes::LogoutMsg).size(), 1u);
    EXPECT_TRUE(s.server.Sent(MsgTypes::OrderListRqstMsg).empty());
    EXPECT_FALSE(s.cache().Lists().m_orderListRequested[0]);
}

TEST(LoginReply, AcceptedLoginFillsTheSessionAndAsksForTheLists)
{
    Session s;
    QFile pelk("$PelkPos.ini");
    ASSERT_TRUE(pelk.open(QIODevice::WriteOnly));
    pelk.close();
    Ini::WriteString("SpecialValues", "Chart", "1", "$JuxValues.ini");
    CLoginMsg login;
    login.m_Flags = 0x01;
    login.m_StationType = 'M';
    login.m_PriorTradingDate = "20250116";
    login.m_LocalIp = "10.1.2.3";
    login.m_LocalPort = 5555;
    login.m_AllowAcctMaint = true;
    s.Login(login);
    ASSERT_TRUE(s.g.IsLoggedIn());
    EXPECT_EQ(s.g.GetStationType(), 'M');
    EXPECT_TRUE(s.g.GetMsgHandler().AllowsAcctMaint());
    EXPECT_TRUE(s.log.contains("Logged in to DBS"));
    // The cache's part.
    EXPECT_EQ(s.host.title, "TRADER1");
    EXPECT_FALSE(QFile::exists("$PelkPos.ini"));
    EXPECT_EQ(Ini::ReadString("SpecialValues", "ServerStop", "", "$JuxValues.ini"), "1");
    EXPECT_EQ(Ini::ReadString("SpecialValues", "PriorDate", "", "$JuxValues.ini"), "20250116");
    EXPECT_EQ(Ini::ReadString("SpecialValues", "Chart", "gone", "$JuxValues.ini"), "gone");
    EXPECT_EQ(s.server.raw->m_localIp, "10.1.2.3");
    EXPECT_EQ(s.server.raw->m_localPort, 5555);
    EXPECT_EQ(s.GeneralActions(s.server), std::vector<int>{80}); // the main window's opening
    // One request each of the order and execution lists (the cache); the accounts wait
    // for the station configuration.
    EXPECT_TRUE(s.server.Sent(MsgTypes::AcctRqstMsg).empty());
    EXPECT_EQ(s.server.Sent(MsgTypes::OrderListRqstMsg).size(), 1u);
    EXPECT_EQ(s.server.Sent(MsgTypes::TradeListRqstMsg).size(), 1u);
    CStationConfigMsg config;
    s.Config(config);
    EXPECT_EQ(s.server.Sent(MsgTypes::OrderListRqstMsg).size(), 1u);
    s.ExpectAccountsAskedForOnce(config);
}

TEST(LoginReply, TheTitleNamesTheLayoutInUse)
{
    const struct {
        const char* layout;
        const char* title;
    } cases[] = {
        {"", "TRADER1"},
        {".\\Layouts\\Day.lyt", "TRADER1 - [Day.lyt] "},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.m_layoutPath = QString::fromLatin1(c.layout);
        CLoginMsg login;
        login.m_StationType = 'M';
        s.Login(login);
        ASSERT_TRUE(s.g.IsLoggedIn()) << c.layout;
        EXPECT_EQ(s.host.title, QString::fromLatin1(c.title)) << c.layout;
    }
}

// The accounts are asked for once, by whichever of the login and the station
// configuration comes second.
TEST(LoginReply, AccountsAskedForOnceAfterLoginAndConfiguration)
{
    Session s;
    CStationConfigMsg config;
    s.Config(config);
    EXPECT_TRUE(s.server.Sent(MsgTypes::AcctRqstMsg).empty()); // not logged in yet
    CLoginMsg login;
    s.Login(login);
    ASSERT_TRUE(s.g.IsLoggedIn());
    s.ExpectAccountsAskedForOnce(config);
}

TEST(LoginReply, ServerTimeAndMarketHours)
{
    Session s;
    CLoginMsg login;
    login.m_Time = WallClock::Now().addSecs(3600).toString("yyyyMMddHHmmss");
    login.m_MarketOpenTime = "093000";
    login.m_MarketCloseTime = "160000";
    s.Login(login);
    ASSERT_TRUE(s.g.IsLoggedIn());
    EXPECT_NEAR(double(s.g.m_serverTimeOffset), 3600.0, 2.0);
    EXPECT_EQ(s.g.m_marketOpenTime, QTime(9, 30));
    EXPECT_EQ(s.g.m_marketCloseTime, QTime(16, 0));
}

TEST(LoginReply, ADamagedReplyIsDroppedBeforeAnyHandler)
{
    Session s;
    CLoginMsg login;
    login.m_Flags = 0x01;
    QByteArray frame;
    ASSERT_TRUE(login.Encode(frame));
    // The same reply with a field that does not read at the end of its body.
    QByteArray body = frame.mid(Frame::HeaderLen) + "abc~";
    frame = "1=" + QByteArray::number(body.size()).rightJustified(6, '0') + frame.mid(8, 8) + body;
    auto damaged = MakeReceivedMsg(frame);
    ASSERT_TRUE(damaged);
    s.handler().HandleMessage(damaged.get(), s.server.raw);
    EXPECT_FALSE(s.g.IsLoggedIn());
    EXPECT_FALSE(s.log.contains("Logged in to DBS"));
    EXPECT_TRUE(s.log.contains("Decode Error (LoginMsg)."));
    EXPECT_TRUE(s.server.Sent(MsgTypes::AcctRqstMsg).empty());
}

TEST(StationConfig, SessionKeepsItsPartTheCacheItsDataClientsHearOfIt)
{
    Session s;
    SocketPair client(9);
    s.AddClient(client);
    CStationConfigMsg config;
    config.m_SymbolLimit = 400;
    config.m_QuoteEntitlement0 = 1u << 5;
    auto* item = new CStationConfigItem;
    item->m_Key = "K";
    item->m_Value = "V";
    config.m_items.append(item);
    s.Config(config);
    EXPECT_EQ(s.g.m_stationCfg.m_symbolLimit, 400);
    EXPECT_TRUE(s.g.IsMarketEnabled(5));
    EXPECT_FALSE(s.g.IsMarketEnabled(6));
    EXPECT_TRUE(s.g.IsMarketEnabled(127));
    ASSERT_NE(s.cache().StationConfig(), nullptr);
    EXPECT_EQ(s.cache().StationConfig()->size(), 1u);
    EXPECT_EQ(client.Sent(MsgTypes::StationConfigMsg).size(), 1u);
    EXPECT_EQ(s.GeneralActions(client), std::vector<int>{26});
}

TEST(Logout, ByLink)
{
    {
        Session s;
        s.g.m_loginState = 1;
        CLogoutMsg m;
        m.AddMsgReason(48);
        s.Single(m, s.server.raw);
        EXPECT_FALSE(s.g.IsLoggedIn());
        EXPECT_EQ(s.g.m_pDataSocket, nullptr);
        auto sent = s.server.Sent(MsgTypes::LogoutMsg);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(static_cast<CLogoutMsg&>(*sent[0]).m_LogoutReason, 10);
    }
    {
        Session s;
        s.g.m_loginState = 1;
        CLogoutMsg m;
        m.AddMsgReason(47);
        s.Single(m, s.server.raw);
        EXPECT_EQ(s.host.exits, QList<bool>{false});
    }
    {
        // Shut down by a manager: the notice, no reconnection of either kind, then the end.
        Session s;
        s.g.m_loginState = 1;
        s.server.raw->m_state = SocketStates::Ok;
        s.g.m_quoteServers.append(SOCKETINFO{QStringLiteral("127.0.0.1"), 1, {}, 0, {}, false});
        s.g.SetTimerPeriods(6000, 20);
        s.g.SetReconnectTimer();
        s.g.SetQuoteTimer();
        CLogoutMsg m;
        m.AddMsgReason(49);
        s.Single(m, s.server.raw);
        ASSERT_EQ(s.host.notices.size(), 1u);
        EXPECT_TRUE(s.host.notices[0].text.startsWith("Station has been shutdown by a manager."));
        // The quote timer's ticks during the notice's wait would connect the missing quote server.
        EXPECT_TRUE(s.log.filter("ConnectQuoteSocket(").isEmpty()) << s.log.join('\n').toStdString();
        EXPECT_EQ(s.host.exits, QList<bool>{false});
    }
    {
        Session s;
        auto* link = new CSocketThread(0, &s.g); // the logout deletes it
        s.g.m_quoteConns.append(link);
        s.cache().AddRegisteredConnection("IBM@N", link);
        CLogoutMsg m;
        auto r = Typed(m);
        s.handler().HandleQueuedMessage(r.get(), link);
        EXPECT_TRUE(s.g.m_quoteConns.isEmpty());
        EXPECT_EQ(s.cache().RegisteredConnections(u"IBM@N"), nullptr); // through the session's cache hooks
        EXPECT_FALSE(CSocketThread::IsLive(link));
        EXPECT_EQ(s.log.filter("QCS removed(").size(), 1);
    }
    {
        Session s;
        SocketPair client(9);
        s.AddClient(client);
        s.g.GetOldRegistration().AddSubscription("-NEWS-", 76, client.raw);
        client.Release(); // the logout deletes it
        CLogoutMsg m;
        s.Single(m, client.raw);
        EXPECT_TRUE(s.g.m_localClients.isEmpty());
        EXPECT_FALSE(s.g.GetOldRegistration().HoldsKey(QStringLiteral("-NEWS-")));
        EXPECT_NE(s.g.m_pDataSocket, nullptr);
    }
}
