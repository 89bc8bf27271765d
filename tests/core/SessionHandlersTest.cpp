// The login reply, the station configuration and the logout.
#include <QFile>
#include <gtest/gtest.h>

#include "core/CoreTestUtil.h"
#include "core/cache/ServerPing.h"
#include "platform/IniFile.h"
#include "protocol/accounts/StationConfigMsgs.h"

namespace {

struct Session : CoreFixture {
    SocketPair server;
    TempCwd cwd;
    QStringList log;
    Session()
    {
        seams().dataSocket = server.socket.get();
        seams().traderId = "TRADER1";
        g.SetLogSink([this](const QString& line) { log << line; });
    }
    void Login(CLoginMsg& reply)
    {
        auto r = Received(reply);
        ASSERT_TRUE(r);
        handler().HandleMessage(r.get(), server.socket.get());
    }
    void Config()
    {
        CStationConfigMsg config;
        auto r = Received(config);
        handler().HandleMessage(r.get(), server.socket.get());
    }
    int Count(const QString& prefix) const
    {
        return int(const_cast<Session*>(this)->seams().calls.filter(prefix).size());
    }
};

std::unique_ptr<CLoginMsg> Rejected(std::initializer_list<int> reasons, const char* text = "")
{
    auto m = std::make_unique<CLoginMsg>();
    for (int r : reasons)
        m->AddRejectReason(r);
    m->m_Text1 = text;
    return m;
}

} // namespace

TEST(LoginReply, Rejections)
{
    {
        Session s;
        s.seams().reloginPending = true;
        s.Login(*Rejected({3, 41}, "no"));
        EXPECT_EQ(s.seams().calls, QStringList{"Relogin"});
        EXPECT_TRUE(s.host.boxes.isEmpty());
    }
    {
        Session s;
        s.Login(*Rejected({3, 41}, "Account closed"));
        EXPECT_EQ(s.host.boxes, QStringList{"Account closed"});
        EXPECT_EQ(s.host.exits, QList<bool>{false});
        EXPECT_EQ(s.Count("Logout"), 0);
    }
    {
        Session s;
        s.Login(*Rejected({3}));
        EXPECT_TRUE(s.host.boxes.isEmpty());
        EXPECT_EQ(s.Count("Logout(16,0,0,)"), 1);
        EXPECT_EQ(s.Count("RememberRefusedServer"), 1);
        EXPECT_EQ(s.Count("AddLoginProgress(Access denied to CS)"), 1);
        EXPECT_TRUE(s.log.first().startsWith("Access denied to CS("));
    }
    for (bool ok : {true, false}) {
        Session s;
        s.host.dialogAnswer = ok;
        s.Login(*Rejected({2, 32}));
        EXPECT_EQ(s.host.dialogs, 1);
        if (ok) {
            EXPECT_EQ(s.Count("Logout(5,43,0,)"), 1);
            EXPECT_EQ(s.Count("PromptLoginAndConnect(1)"), 1);
        } else {
            EXPECT_EQ(s.host.exits, QList<bool>{true});
        }
    }
}

TEST(LoginReply, NewPasswordAndPasswordChange)
{
    Session s;
    CLoginMsg need;
    need.m_Flags = 0x10;
    need.m_Pid = "TRADER1";
    s.Login(need);
    ASSERT_EQ(s.seams().toServer.size(), 1);
    auto sent = MakeReceivedMsg(s.seams().toServer[0]);
    CLoginMsg login(*sent);
    ASSERT_TRUE(login.Decode());
    EXPECT_EQ(login.m_Password, "new-secret");
    EXPECT_EQ(login.m_LoginFlags, 4);
    EXPECT_EQ(login.m_Flags, 0);
    EXPECT_EQ(login.m_SourceThreadId, 0);

    CLoginMsg changed;
    changed.m_LoginFlags = 0x40;
    s.Login(changed);
    EXPECT_EQ(s.host.boxes, QStringList{"Password changed successfully."});
}

TEST(LoginReply, AccountsRequestedOnceASessionWhicheverComesSecond)
{
    {
        Session s; // configuration first: the login asks
        s.Config();
        EXPECT_EQ(s.Count("RequestAccounts"), 0);
        CLoginMsg login;
        s.Login(login);
        EXPECT_EQ(s.Count("RequestAccounts"), 1);
        s.Config();
        EXPECT_EQ(s.Count("RequestAccounts"), 1);
    }
    {
        Session s; // login first: the configuration asks
        CLoginMsg login;
        s.Login(login);
        EXPECT_EQ(s.Count("RequestAccounts"), 0);
        s.Config();
        EXPECT_EQ(s.Count("RequestAccounts"), 1);
        s.Login(login);
        EXPECT_EQ(s.Count("RequestAccounts"), 1);
        // A new session asks again.
        s.g.Logout(11, 0, true, QString());
        s.seams().dataSocket = s.server.socket.get();
        s.Login(login);
        s.Config();
        EXPECT_EQ(s.Count("RequestAccounts"), 2);
    }
}

TEST(LoginReply, LoggedInState)
{
    Session s;
    s.seams().layoutFile = "Layouts/Morning.lyt";
    QFile pelk("$PelkPos.ini");
    ASSERT_TRUE(pelk.open(QIODevice::WriteOnly));
    pelk.close();
    Ini::WriteString("SpecialValues", "Chart", "1", "$JuxValues.ini");
    CLoginMsg login;
    login.m_Flags = 0x01;
    login.m_PriorTradingDate = "20250116";
    login.m_LocalIp = "10.1.2.3";
    login.m_LocalPort = 5555;
    s.Login(login);
    EXPECT_TRUE(s.seams().loggedIn);
    EXPECT_EQ(s.host.title, "TRADER1 - [Morning.lyt] ");
    EXPECT_FALSE(QFile::exists("$PelkPos.ini"));
    EXPECT_EQ(Ini::ReadString("SpecialValues", "ServerStop", "", "$JuxValues.ini"), "1");
    EXPECT_EQ(Ini::ReadString("SpecialValues", "PriorDate", "", "$JuxValues.ini"), "20250116");
    EXPECT_EQ(Ini::ReadString("SpecialValues", "Chart", "gone", "$JuxValues.ini"), "gone");
    EXPECT_EQ(s.server.socket->m_localIp, "10.1.2.3");
    EXPECT_EQ(s.server.socket->m_localPort, 5555);
    EXPECT_TRUE(s.log.contains("Logged in to DBS"));
    EXPECT_EQ(s.Count("SendWindowOpenedNotice(151)"), 1);

    Session managers;
    managers.seams().managerOnly = true;
    CLoginMsg trader;
    trader.m_StationType = 'T';
    managers.Login(trader);
    EXPECT_EQ(managers.host.boxes, QStringList{"Access denied. Managers only."});
    EXPECT_EQ(managers.host.exits, QList<bool>{false});
    EXPECT_FALSE(managers.seams().loggedIn);
}

TEST(LoginReply, ServerListOffersTheConnectionsOnce)
{
    Session s;
    s.host.connectionTexts = {"10.0.0.1:19000", "junk", "10.0.0.3:19002"};
    CLoginMsg list;
    list.m_Flags = 0x40;
    list.m_Features2 = 0x800000;
    auto* server = new CLoginServerItem;
    server->m_ServerType = "QCS";
    server->m_Region = "US";
    server->m_Ip = "127.0.0.1";
    server->m_Port = 19001;
    list.m_servers.append(server);
    s.Login(list);
    EXPECT_EQ(s.host.dialogs, 1);
    EXPECT_EQ(s.Count("SetConnectionChoice"), 2);
    EXPECT_EQ(s.Count("SetConnectionChoice(0,10.0.0.1:19000)"), 1);
    EXPECT_EQ(s.Count("ConnectQuoteServers"), 1);
    EXPECT_EQ(s.handler().SessionLoginMsg().m_servers.size(), 1);
    EXPECT_EQ(s.log.filter("RTT:QCS,US,127.0.0.1:19001->").size(), 1);
    s.Login(list);
    EXPECT_EQ(s.host.dialogs, 1);
    EXPECT_EQ(s.Count("ConnectQuoteServers"), 2);
}

TEST(LoginReply, PingOfTheServerList)
{
    // Loopback answers when the system lets this user ping; a name is never asked.
    const QList<int> times = PingServers({"127.0.0.1", "not-an-address"}, 500, 800);
    ASSERT_EQ(times.size(), 2);
    EXPECT_GE(times[0], -1);
    EXPECT_EQ(times[1], -1);
}

TEST(Logout, ByLink)
{
    {
        Session s;
        CLogoutMsg m;
        m.AddMsgReason(48);
        auto r = Received(m);
        s.handler().HandleMessage(r.get(), s.server.socket.get());
        EXPECT_EQ(s.Count("Logout(10,0,1,Logged out by manager for reconnection.)"), 1);
    }
    {
        Session s;
        CLogoutMsg m;
        m.AddMsgReason(47);
        auto r = Received(m);
        s.handler().HandleMessage(r.get(), s.server.socket.get());
        EXPECT_EQ(s.host.exits, QList<bool>{false});
    }
    {
        Session s;
        auto* link = reinterpret_cast<CSocketThread*>(quintptr(0x2000));
        s.seams().quoteLinks.append(link);
        CLogoutMsg m;
        auto r = Typed(m);
        s.handler().HandleQueuedMessage(r.get(), link);
        EXPECT_EQ(s.Count("RemoveQuoteConnection(6)"), 1);
        EXPECT_TRUE(s.seams().quoteLinks.isEmpty());
    }
    {
        Session s;
        SocketPair client(9);
        s.seams().clients.append(client.socket.get());
        s.g.GetOldRegistration().AddSubscription("-NEWS-", 76, client.socket.get());
        CDataSocket* socket = client.socket.get();
        client.Release(); // the logout deletes it
        CLogoutMsg m;
        auto r = Received(m);
        s.handler().HandleMessage(r.get(), socket);
        EXPECT_TRUE(s.seams().clients.isEmpty());
        EXPECT_FALSE(s.g.GetOldRegistration().HoldsKey(QStringLiteral("-NEWS-")));
        EXPECT_EQ(s.Count("Logout"), 0);
    }
}
