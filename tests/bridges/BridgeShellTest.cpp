// The bridges' shell: the command line, the link to orvix (identify, dispatch, the end of the
// program, logout) and the password that never comes from the command line.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bridges/common/BridgeShell.h"
#include "common/SecretPipe.h"
#include "common/TestWait.h"
#include "platform/MessageIds.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "tests/bridges/FakeOrvix.h"

namespace {

using Bridge = CBridgeCmdLineInfo::Bridge;

// Each row is parsed by a Tessaro or Quillon parser and all seven fields are compared, so a row
// also proves which fields its switches leave untouched. The Admin rows show that a slash, a dash
// or no prefix is accepted and that case does not matter.
TEST(BridgeCmdLine, SwitchesByCase)
{
    const struct {
        Bridge bridge;
        QStringList args;
        bool admin;
        const char* user;
        const char* group;
        const char* vendorIp;
        // A port that does not start with a digit is expected as 0: "abc" and "x1" both give 0.
        int vendorPort;
        // Expected in capitals: "/Pid:trader1" must come out as "TRADER1", while the user name
        // "joe" keeps its case.
        const char* pid;
        const char* file;
    } cases[] = {
        {Bridge::Tessaro, {"/Admin"}, true, "", "", "", 0, "", ""},
        {Bridge::Tessaro, {"-admin"}, true, "", "", "", 0, "", ""},
        {Bridge::Tessaro, {"ADMIN"}, true, "", "", "", 0, "", ""},
        {Bridge::Tessaro, {"/VendorPort:abc"}, false, "", "", "", 0, "", ""},
        {Bridge::Tessaro,
         {"/Username:joe", "/UserGroup:G1", "/VendorIP:127.0.0.1", "/VendorPort:7001", "/Pid:trader1"},
         false,
         "joe",
         "G1",
         "127.0.0.1",
         7001,
         "TRADER1",
         ""},
        // The switches orvix gives: the outside service's address as "SungardIP:" and "SungardPort:".
        {Bridge::Tessaro,
         {"/Username:joe", "/UserGroup:G1", "/SungardIP:127.0.0.2", "/SungardPort:7002"},
         false,
         "joe",
         "G1",
         "127.0.0.2",
         7002,
         "",
         ""},
        {Bridge::Tessaro, {"/sungardport:x1"}, false, "", "", "", 0, "", ""},
        {Bridge::Tessaro, {"/Password:hunter2"}, false, "", "", "", 0, "", ""},
        {Bridge::Tessaro, {"desk.txt"}, false, "", "", "", 0, "", "desk.txt"},
        // Quillon has no vendor address switches: they go to the base (a file to open).
        {Bridge::Quillon, {"VendorIP:1.2.3.4"}, false, "", "", "", 0, "", "VendorIP:1.2.3.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // A new parser for each row, so no value of an earlier row can satisfy a later one.
        CBridgeCmdLineInfo cmd(c.bridge);
        cmd.ParseCommandLine(c.args);
        EXPECT_EQ(cmd.m_bAdmin, c.admin);
        EXPECT_EQ(cmd.m_strUsername, QLatin1String(c.user));
        EXPECT_EQ(cmd.m_strUserGroup, QLatin1String(c.group));
        EXPECT_EQ(cmd.m_strVendorIp, QLatin1String(c.vendorIp));
        EXPECT_EQ(cmd.m_nVendorPort, c.vendorPort);
        EXPECT_EQ(cmd.m_strPid, QLatin1String(c.pid));
        EXPECT_EQ(cmd.m_strFileName, QLatin1String(c.file));
    }
}

TEST(BridgeCmdLine, QuillonQuoteServerSwitches)
{
    CBridgeCmdLineInfo cmd(Bridge::Quillon);
    cmd.ParseCommandLine({"/QuoteServerIP:10.0.0.1", "/QuoteServerPort:99x", "/Password:secret"});
    EXPECT_EQ(cmd.m_strQuoteServerIp, QStringLiteral("10.0.0.1"));
    // The number is read up to the first character that is not a digit, so "99x" gives 99 and not
    // 0.
    EXPECT_EQ(cmd.m_nQuoteServerPort, 99);
    // The password switch is recognised and only flagged; it must not fall through to the base,
    // which would take it for a file to open.
    EXPECT_TRUE(cmd.m_bPasswordIgnored);
    EXPECT_TRUE(cmd.m_strFileName.isEmpty());
}

// A shell wired to a fake orvix, with each callback recorded for the tests to count. The folder is
// declared before the shell because the shell's initializer reads its path.
struct ShellFixture {
    QTemporaryDir dir;
    CFakeOrvix orvix;
    CBridgeShell shell{Bridge::Tessaro, dir.path()};
    QList<int> requests;
    int quits = 0;
    QStringList alerts;

    explicit ShellFixture(QStringList args = {"/Pid:trader1"})
    {
        // The callbacks are set before Start, so anything reported from there on is recorded.
        shell.onRequest = [this](CBaseMsg& m) { requests << m.GetType(); };
        shell.onQuit = [this] { ++quits; };
        shell.onAlert = [this](const QString& caption, const QString& text) { alerts << caption + u'|' + text; };
        shell.Start(args);
        shell.Log().Open();
    }
    bool Connect()
    {
        // True only once orvix has received the identify message, so tests may read that message
        // straight after. A refused connection returns false at once, without the wait.
        return shell.ConnectToMain(QStringLiteral("127.0.0.1"), orvix.Port()) &&
               WaitFor([&] { return orvix.Of(MsgTypes::IdentifyMsg) != nullptr; });
    }
};

TEST(BridgeShell, IdentifiesAs160WithItsPid)
{
    ShellFixture fx;
    ASSERT_TRUE(fx.Connect());
    // The received message is rebuilt as its own type, and Decode has to succeed before its fields
    // mean anything.
    CIdentifyMsg identify(*fx.orvix.Of(MsgTypes::IdentifyMsg));
    ASSERT_TRUE(identify.Decode());
    EXPECT_EQ(identify.m_ProcessType, 160);
    EXPECT_EQ(identify.m_Pid, QStringLiteral("TRADER1"));
    // Sending the identify message is not enough: the link stays Connected until orvix answers
    // with one of its own, and only then becomes Identified.
    EXPECT_EQ(fx.shell.LinkState(), CSatelliteLink::State::Connected);
    CIdentifyMsg answer;
    fx.orvix.Send(answer);
    ASSERT_TRUE(WaitFor([&] { return fx.shell.LinkState() == CSatelliteLink::State::Identified; }));
}

TEST(BridgeShell, PassesOnOrvixsRequestsAndIgnoresTheRest)
{
    ShellFixture fx;
    ASSERT_TRUE(fx.Connect());
    CQuoteRqstMsg quote;
    fx.orvix.Send(quote);
    CLogoutMsg other;
    fx.orvix.Send(other);
    // The second quote request is a fence. Messages on one link arrive in order, so once it is
    // seen the logout before it has been handled; had that been passed on, the list would hold it
    // between the two requests.
    CQuoteRqstMsg last;
    fx.orvix.Send(last);
    ASSERT_TRUE(WaitFor([&] { return fx.requests.size() == 2; }));
    EXPECT_EQ(fx.requests, (QList<int>{MsgTypes::QuoteRqstMsg, MsgTypes::QuoteRqstMsg}));
}

TEST(BridgeShell, QuitsWhenTheLinkEndsOrOrvixSaysSo)
{
    // Actions 1 and 8 are sent in a general message; 0 stands for no message at all, just the
    // connection dropped.
    for (const int action : {1, 8, 0}) {
        SCOPED_TRACE(action);
        ShellFixture fx;
        ASSERT_TRUE(fx.Connect());
        if (action) {
            CGeneralMsg general;
            general.m_Action = action;
            fx.orvix.Send(general);
        } else {
            fx.orvix.DropClient();
        }
        ASSERT_TRUE(WaitFor([&] { return fx.quits == 1; }));
    }
}

// orvix's end closed the link while the bridge had quotes to send: the send that finds it gone
// ends the bridge, whether it was a message or bytes already encoded (before the close is read).
TEST(BridgeShell, QuitsWhenASendFindsTheLinkGone)
{
    for (const bool encoded : {false, true}) {
        SCOPED_TRACE(encoded);
        ShellFixture fx;
        ASSERT_TRUE(fx.Connect());
        fx.orvix.DropClient();
        QByteArray bytes;
        CQuoteRplyMsg reply;
        ASSERT_TRUE(reply.Encode(bytes));
        bool sent = true;
        // The first writes after the other end closes can still succeed, as the system accepts the
        // bytes before it learns of the close. The loop therefore repeats until a send fails, with
        // 100 tries as its bound.
        for (int i = 0; sent && i < 100; ++i)
            sent = encoded ? fx.shell.SendData(bytes.constData(), int(bytes.size())) : fx.shell.SendMsg(reply);
        ASSERT_FALSE(sent);
        ASSERT_TRUE(WaitFor([&] { return fx.quits == 1; }));
    }
}

TEST(BridgeShell, LogsOutOnCloseAndSendsNothingWithoutALink)
{
    ShellFixture fx;
    // A logout before there is any link must do no harm, and the connect that follows must still
    // work.
    fx.shell.Logout();
    ASSERT_TRUE(fx.Connect());
    fx.shell.Logout();
    ASSERT_TRUE(WaitFor([&] { return fx.orvix.Of(MsgTypes::LogoutMsg) != nullptr; }));
    CQuoteRplyMsg reply;
    // After the logout the shell refuses further messages, although the test's orvix has not
    // dropped the connection.
    EXPECT_FALSE(fx.shell.SendMsg(reply));
}

TEST(BridgeShell, FailedConnectShowsTheMessageAndKeepsRunning)
{
    ShellFixture fx;
    // The port is taken while orvix still listens, then used as an address where nothing answers.
    const int port = fx.orvix.Port();
    fx.orvix.StopListening();
    EXPECT_FALSE(fx.shell.ConnectToMain(QStringLiteral("127.0.0.1"), port));
    // Asserted rather than expected, because the next check indexes the first alert.
    ASSERT_EQ(fx.alerts.size(), 1);
    EXPECT_EQ(fx.alerts[0],
              QStringLiteral("Tessaro|Data socket cannot connect to Base:\nIp=127.0.0.1, Port=%1").arg(port));
    EXPECT_FALSE(fx.shell.HasLink());
    EXPECT_EQ(fx.quits, 0);
}

TEST(BridgeShell, PasswordComesOnlyFromTheDescriptor)
{
    // The secret has to be waiting before the fixture is built, since the shell has read it by the
    // time the constructor ends.
    ASSERT_GE(PassSecretOnDescriptor("s3cret-pw"), 0);
    ShellFixture fx({"/Pid:x", "/Password:from-the-command-line"});
    EXPECT_EQ(fx.shell.Password(), QByteArray("s3cret-pw"));
    EXPECT_TRUE(fx.shell.Cmd().m_bPasswordIgnored);

    // The first shell used up the secret, so a second one in the same process gets an empty
    // password, and the switch does not fill the gap.
    ShellFixture without({"/Password:from-the-command-line"});
    EXPECT_TRUE(without.shell.Password().isEmpty());
}

} // namespace
