// The login against a data server that the test drives: the login message, the
// gate before login, the answers to rejections and demanded password changes.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "platform/ResourceIds.h"
#include "protocol/orders/OrderMsgs.h"
#include "session/SessionTestUtil.h"

namespace {

// Leaves the reject reasons empty and names a station of type 'T', which is enough for the session
// to count as logged in. ManagersOnly gets the same reply and must refuse it.
void Accept(const CLoginMsg&, CLoginMsg& reply)
{
    reply.m_StationType = 'T';
}

auto Reject(QList<int> reasons, const QString& text = QString())
{
    // The captures are copies because the server calls the function later, when a login arrives,
    // and by then the parameters of Reject are gone.
    return [=](const CLoginMsg&, CLoginMsg& reply) {
        reply.m_rejectReasons = reasons;
        reply.m_Text1 = text;
    };
}

class LoginFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to listen first, since its port goes into the command line below.
        ASSERT_TRUE(server.Listen());
        g.SetLoginUi(&ui);
        g.SetSessionHost(&ui);
        // The data server is connected on the quote timer's first tick; the reconnect
        // timer stays out of the way.
        g.SetTimerPeriods(60000, 50);
        g.SetLogSink([this](const QString& line) { log.append(line); });
        // With the trader on the command line and the password in the environment, StartLogin has
        // all it needs and shows no dialog. Tests that expect credentialsAsked to be 0 rely on
        // this.
        qputenv("ORVIX_PASSWORD", "pw1");
        g.ParseCommandLine({"/Pid:ann", "/ServerParams", QString("/Cs:127.0.0.1:%1").arg(server.port)});
    }
    // Ends the session while ui, handler and log still exist. They are declared after g and so are
    // destroyed before it, although g refers to them.
    void TearDown() override { g.ShutdownSession(); }

    TempWorkDir dir;
    FakeDataServer server;
    CGlobal g;
    ScriptedSession ui;
    SessionHandler handler{g};
    QStringList log;
};

TEST_F(LoginFlow, HeadlessLoginMessage)
{
    // The replies are used in the order in which logins arrive, one for each, so a test lists as
    // many as the exchange has logins to answer.
    server.replies = {Accept};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }));
    EXPECT_EQ(ui.credentialsAsked, 0);
    EXPECT_TRUE(g.m_cmdInfo.m_strPassword.isEmpty()); // moved into the session
    ASSERT_EQ(server.logins.size(), 1u);
    const CLoginMsg& login = *server.logins[0];
    // The trader given as "ann" is sent in capitals, while the password goes out unchanged.
    EXPECT_EQ(login.m_Pid, "ANN");
    EXPECT_EQ(login.m_Password, "pw1");
    EXPECT_EQ(login.m_ProcessType, 8);
    EXPECT_FALSE(login.m_LocalHostName.isEmpty());
    EXPECT_EQ(login.m_LocalIp, "127.0.0.1");
    EXPECT_GT(login.m_LocalPort, 0);
    EXPECT_EQ(login.m_Version, 10100100);
    // The flags of a plain login. ScsdAndEsignalFlags shows which bits the two modes and a new
    // password add to them.
    EXPECT_EQ(login.m_LoginFlags, 0x82);
    EXPECT_EQ(login.m_Brand, "Brevant_ENG");
    EXPECT_FALSE(login.m_ReplaceLogin);
    EXPECT_TRUE(login.m_QcsIp.isEmpty());
    EXPECT_TRUE(login.m_Compressed);
    EXPECT_EQ(login.m_SourceIp, "127.0.0.1");

    // The account request follows the station configuration.
    EXPECT_EQ(server.Count(MsgTypes::AcctRqstMsg), 0);
    CStationConfigMsg config;
    server.Send(config);
    ASSERT_TRUE(WaitFor([&] { return server.Count(MsgTypes::AcctRqstMsg) == 1; }));
    // The request is the newest message the server has, so it is taken from the end of the list.
    std::unique_ptr<CBaseMsg> msg = server.Received(int(server.received.size()) - 1);
    auto* rqst = dynamic_cast<CAcctRqstMsg*>(msg.get());
    ASSERT_TRUE(rqst);
    EXPECT_EQ(rqst->m_Station, "ANN");
    EXPECT_EQ(rqst->m_Flags, 1);

    EXPECT_EQ(handler.loggedIn, std::vector<bool>{false});
    EXPECT_TRUE(log.contains("--- StartLoginProcess ---"));
    EXPECT_TRUE(log.contains(QString("CS connected(127.0.0.1:%1)").arg(server.port)));
    EXPECT_TRUE(log.contains("Logged in to DBS"));
    EXPECT_EQ(ui.progressTitles.value(0), "Please wait... logging in to system.");
    // The progress line carries a time that is not known beforehand, so it is found by pattern.
    // Its index then serves for progressHighlighted, which runs parallel to the lines; -1 has to
    // be stopped by the assertion first.
    const qsizetype connected =
        ui.progressLines.indexOf(QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\]  CS connected$"));
    ASSERT_GE(connected, 0) << ui.progressLines.join('|');
    EXPECT_TRUE(ui.progressHighlighted[connected]);
    // The password may appear neither in what the trader is shown nor in the log.
    EXPECT_FALSE(ui.AllText().contains("pw1"));
    EXPECT_FALSE(log.join('\n').contains("pw1"));
}

// A session that was shut down leaves nothing to the next start in the same process: the
// new command line's servers replace the old ones, and the password is asked for again.
TEST_F(LoginFlow, ASecondStartBeginsAfresh)
{
    // The server outlives the shutdown and serves both sessions, so it needs an answer for each.
    server.replies = {Accept, Accept};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }));
    g.ShutdownSession();
    EXPECT_FALSE(g.IsLoggedIn());

    // The two parses differ only in the port of /Qcs. The lists must then hold the second server
    // alone, port 2 and not ports 1 and 2; a parse that appended would leave the earlier servers
    // in use.
    g.ParseCommandLine({"/Pid:ann", "/ServerParams", QString("/Cs:127.0.0.1:%1").arg(server.port),
                        "/Qcs:127.0.0.1:1"});
    g.ParseCommandLine({"/Pid:ann", "/ServerParams", QString("/Cs:127.0.0.1:%1").arg(server.port),
                        "/Qcs:127.0.0.1:2"});
    EXPECT_EQ(g.m_cmdInfo.m_quoteServerPorts, QList<int>{2});
    EXPECT_EQ(g.m_cmdInfo.m_quoteServerIps, QStringList{"127.0.0.1"});
    // ORVIX_PASSWORD was set once, in SetUp, and served the first start. It is not set again here,
    // so the second start has to get its password from the dialog.
    ui.password = "pw2";
    ASSERT_TRUE(g.StartLogin());
    EXPECT_EQ(ui.credentialsAsked, 1);
    ASSERT_TRUE(WaitFor([&] { return server.logins.size() == 2; }));
    EXPECT_EQ(server.logins[1]->m_Password, "pw2");
}

TEST_F(LoginFlow, OnlyLoginAndLogoutBeforeLogin)
{
    // No reply is scripted, so the session stays connected but not logged in, the state in which
    // the gate applies.
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return server.logins.size() == 1; }));
    COrderMsg order;
    order.m_Sym = "IBM";
    // SendToServer reports the refusal through its result; the caller still owns the order and
    // nothing is kept for later.
    EXPECT_FALSE(g.SendToServer(order));
    CLogoutMsg logout;
    logout.m_LogoutReason = 1;
    EXPECT_TRUE(g.SendToServer(logout));
    // The logout was sent after the order on the same connection. Once it has arrived, a count of
    // 0 orders means that the order was held back and is not merely late.
    ASSERT_TRUE(WaitFor([&] { return server.Count(MsgTypes::LogoutMsg) == 1; }));
    EXPECT_EQ(server.Count(MsgTypes::OrderMsg), 0);
}

TEST_F(LoginFlow, DuplicateLoginAsksAndReplaces)
{
    server.replies = {Reject({MsgRejectReasons::DupeLogin}), Accept};
    // The answer true stands for trying again and false for leaving; the next test uses false.
    ui.rejectAnswers = {true};
    ui.password = "pw2";
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return g.IsLoggedIn(); }));
    EXPECT_EQ(ui.rejections, QStringList{"Trader Already Logged In"});
    EXPECT_EQ(ui.rejectionExitOnly, QList<bool>{false});
    // The dialog comes after a rejection, with the trader fixed.
    EXPECT_EQ(ui.credentialsAsked, 1);
    EXPECT_FALSE(ui.traderWasEditable);
    EXPECT_EQ(ui.traderShown, "ANN");
    ASSERT_EQ(server.logins.size(), 2u);
    // The first login carries false here, as in HeadlessLoginMessage. After a DupeLogin rejection
    // that the trader answers with another try, the next one asks to take the place of the
    // existing login.
    EXPECT_TRUE(server.logins[1]->m_ReplaceLogin);
    EXPECT_EQ(server.logins[1]->m_Password, "pw2");
    // The logout between the two carries LoginInProgress.
    const int at = server.Count(MsgTypes::LoginMsg);
    ASSERT_EQ(at, 2);
    bool found = false;
    // The place of the logout among the received messages is not fixed, so all of them are decoded
    // and each logout found is checked.
    for (size_t i = 0; i < server.received.size(); ++i) {
        std::unique_ptr<CBaseMsg> m = server.Received(int(i));
        if (auto* logout = dynamic_cast<CLogoutMsg*>(m.get())) {
            EXPECT_EQ(logout->m_LogoutReason, CGlobal::LogoutLoginAgain);
            EXPECT_TRUE(logout->HasReason(MsgReasons::LoginInProgress));
            found = true;
        }
    }
    // The types serve only the failure text below, to show what did arrive when no logout was
    // found.
    QStringList types;
    for (const auto& m : server.received)
        types.append(QString::number(m->GetType()));
    EXPECT_TRUE(found) << types.join(',') << " " << log.join('|');
    EXPECT_EQ(ui.exits, 0);
}

TEST_F(LoginFlow, RejectionExitAndLastAttempt)
{
    server.replies = {Reject({MsgRejectReasons::InvalidPassword})};
    // The trader chooses to leave, so the program ends at once and the login dialog is not shown.
    ui.rejectAnswers = {false};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return ui.exits == 1; }));
    EXPECT_EQ(ui.rejections, QStringList{"Invalid Password"});
    EXPECT_FALSE(g.IsLoggedIn());
    EXPECT_EQ(ui.credentialsAsked, 0);
}

TEST_F(LoginFlow, TooManyFailuresLeaveOnlyExit)
{
    // MaxFailedLogins takes away the choice to try again, and the server's own text is shown in
    // place of "Invalid Password".
    server.replies = {Reject({MsgRejectReasons::InvalidPassword, MsgRejectReasons::MaxFailedLogins}, "Locked out")};
    ui.rejectAnswers = {true}; // "Login" cannot be chosen
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return ui.exits == 1; }));
    EXPECT_EQ(ui.rejections, QStringList{"Locked out"});
    EXPECT_EQ(ui.rejectionExitOnly, QList<bool>{true});
    // Although the scripted answer was to log in again, no second login may reach the server.
    EXPECT_EQ(server.logins.size(), 1u);
}

TEST_F(LoginFlow, CriticalAccessDeniedEndsTheProgram)
{
    // Critical turns the refusal of one server into the end of the program. The server's text is
    // shown as a message, in the progress window and in the log; without Critical, as in the next
    // test, the program stays.
    server.replies = {Reject({MsgRejectReasons::AccessDenied, MsgRejectReasons::Critical}, "Station disabled")};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return ui.exits == 1; }));
    EXPECT_TRUE(ui.messages.last().endsWith(": Station disabled"));
    EXPECT_TRUE(log.contains(QString("Station disabled(127.0.0.1:%1)").arg(server.port)));
    EXPECT_TRUE(ui.progressLines.last().endsWith("]  Station disabled"));
}

TEST_F(LoginFlow, AccessDeniedAvoidsTheServer)
{
    server.replies = {Reject({MsgRejectReasons::AccessDenied})};
    ASSERT_TRUE(g.StartLogin());
    // AccessDenied alone is no matter for the trader: no dialog and no exit. The session remembers
    // the address as one to avoid and drops its socket.
    ASSERT_TRUE(WaitFor([&] { return g.m_csToAvoid.IsSet(); }));
    EXPECT_EQ(g.m_csToAvoid, (CServerAddress{"127.0.0.1", server.port}));
    EXPECT_TRUE(ui.progressLines.last().endsWith("]  Access denied to CS"));
    // The reconnect period of 60000 ms from SetUp keeps a new connection from being made before
    // this check.
    EXPECT_EQ(g.m_pDataSocket, nullptr);
    EXPECT_TRUE(ui.rejections.isEmpty());
    EXPECT_EQ(ui.exits, 0);
}

TEST_F(LoginFlow, DemandedPasswordChange)
{
    // The first reply demands the change through m_Flags. The second has the PasswordChange bit in
    // m_LoginFlags and no reject reason, which is how the session knows that the new password was
    // taken.
    server.replies = {[](const CLoginMsg&, CLoginMsg& reply) {
                          reply.m_Flags = LoginReplyFlags::MustChangePassword;
                          reply.m_Text1 = "Password expired";
                          reply.m_msgReasons = {MsgReasons::LoginInProgress};
                      },
                      [](const CLoginMsg& rqst, CLoginMsg& reply) {
                          reply.m_LoginFlags = LoginFlagBits::PasswordChange;
                          reply.m_Password = rqst.m_Password;
                      }};
    ui.newPasswords = {"abcdefg1"};
    ASSERT_TRUE(g.StartLogin());
    // Both conditions are needed: the second login reaches the server before its reply has come
    // back and brought up the message.
    ASSERT_TRUE(WaitFor([&] { return server.logins.size() == 2 && ui.messages.size() == 1; }));
    EXPECT_EQ(ui.newPasswordReasons, QStringList{"Password expired"});
    const CLoginMsg& change = *server.logins[1];
    EXPECT_EQ(change.m_Password, "abcdefg1");
    // The change carries the PasswordChange bit alone, not the 0x82 of a plain login.
    EXPECT_EQ(change.m_LoginFlags, 0x04);
    // The request is built from the reply, so the demand in m_Flags has to be cleared or it would
    // be sent back to the server.
    EXPECT_EQ(change.m_Flags, 0);
    EXPECT_EQ(change.m_msgReasons, QList<int>{MsgReasons::LoginInProgress}); // a copy of the reply
    EXPECT_EQ(change.m_SourceThreadId, 0); // unaddressed, as the first login
    EXPECT_EQ(change.m_Pid, "ANN");
    EXPECT_EQ(ui.messages[0], "New Password: Password changed successfully.");
    EXPECT_FALSE(log.join('\n').contains("abcdefg1"));
}

TEST_F(LoginFlow, RefusedDemandedPasswordChangeAsksAgain)
{
    server.replies = {[](const CLoginMsg&, CLoginMsg& reply) {
                          reply.m_Flags = LoginReplyFlags::MustChangePassword;
                          reply.m_Text1 = "Password expired";
                      },
                      [](const CLoginMsg&, CLoginMsg& reply) {
                          // A reject reason together with the PasswordChange bit means that the
                          // change was refused, not the login. The session goes back to the new
                          // password dialog, with the server's text as the reason, and does not
                          // use the rejection dialog.
                          reply.m_LoginFlags = LoginFlagBits::PasswordChange;
                          reply.m_rejectReasons = {MsgRejectReasons::InvalidPassword};
                          reply.m_Text1 = "Password used before";
                      },
                      [](const CLoginMsg& rqst, CLoginMsg& reply) {
                          reply.m_LoginFlags = LoginFlagBits::PasswordChange;
                          reply.m_Password = rqst.m_Password;
                      }};
    ui.newPasswords = {"abcdefg1", "abcdefg2"};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return server.logins.size() == 3 && ui.messages.size() == 2; }));
    EXPECT_EQ(ui.newPasswordReasons, (QStringList{"Password expired", "Password used before"}));
    EXPECT_EQ(ui.messages[0], "New Password: Password used before");
    const CLoginMsg& again = *server.logins[2];
    EXPECT_EQ(again.m_Password, "abcdefg2");
    EXPECT_EQ(again.m_LoginFlags, 0x04);
    // This request is built from a refused reply, so the reject reasons must be emptied before it
    // is sent.
    EXPECT_TRUE(again.m_rejectReasons.isEmpty());
    EXPECT_EQ(ui.messages[1], "New Password: Password changed successfully.");
}

TEST_F(LoginFlow, CancelledPasswordChangeEndsTheProgram)
{
    // ui.newPasswords is left empty, so the dialog yields no password, which counts as cancelled.
    // The session must not go on with the old password: no second login is sent.
    server.replies = {[](const CLoginMsg&, CLoginMsg& reply) { reply.m_Flags = LoginReplyFlags::MustChangePassword; }};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return ui.exits == 1; }));
    EXPECT_EQ(ui.newPasswordReasons.size(), 1);
    EXPECT_EQ(server.logins.size(), 1u);
}

TEST_F(LoginFlow, NoPasswordAsksTheTrader)
{
    // Without ORVIX_PASSWORD the dialog asks; the trader edit is writable without a trader.
    CGlobal g2;
    // The fixture's own g already has a trader and is not started here; g2 gets a command line
    // without one and its own ui, but logs in to the fixture's server.
    ScriptedSession ui2;
    g2.SetLoginUi(&ui2);
    g2.SetSessionHost(&ui2);
    SessionHandler h2(g2);
    g2.SetTimerPeriods(60000, 50);
    // Removed before g2 parses its command line, because SetUp has put a password there.
    qunsetenv("ORVIX_PASSWORD");
    g2.ParseCommandLine({"/ServerParams", QString("/Cs:127.0.0.1:%1").arg(server.port)});
    server.replies = {Accept};
    ui2.trader = " bob ";
    ui2.password = " typed ";
    ASSERT_TRUE(g2.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return g2.IsLoggedIn(); }));
    EXPECT_TRUE(ui2.traderWasEditable);
    // The blanks around both entries are cut off. The typed trader is kept in its own case and
    // stored in both fields, as if it had come from the command line.
    EXPECT_EQ(g2.m_cmdInfo.m_strPid, "bob");
    EXPECT_EQ(g2.m_cmdInfo.m_strOriginPid, "bob");
    EXPECT_EQ(server.logins[0]->m_Password, "typed");

    // A cancelled dialog ends the program.
    CGlobal g3;
    ScriptedSession ui3;
    g3.SetLoginUi(&ui3);
    g3.SetSessionHost(&ui3);
    g3.ParseCommandLine({"/ServerParams", "/Cs:127.0.0.1:1"});
    ui3.confirmCredentials = false;
    // StartLogin returns true even when the dialog is cancelled. The end is requested through the
    // session host, and no connection is begun.
    EXPECT_TRUE(g3.StartLogin());
    EXPECT_EQ(ui3.exits, 1);
    EXPECT_EQ(g3.m_pDataSocket, nullptr);
    // TearDown shuts down only the fixture's g, so the session of g2 is ended here while its ui
    // and handler still exist.
    g2.ShutdownSession();
}

TEST(LoginFlowFlags, ScsdAndEsignalFlags)
{
    TempWorkDir dir;
    FakeDataServer server;
    ASSERT_TRUE(server.Listen());
    // The recorder receives the socket's window messages in place of a session, so the logins are
    // sent by SendLogin directly, without StartLogin and its dialogs.
    Recorder owner;
    CDataSocket socket(owner.GetSafeHwnd());
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.port));
    ASSERT_TRUE(WaitFor([&] { return owner.Count(SocketMsgs::Connect) == 1; }));
    CGlobal g;
    g.m_scsdMode = true;
    g.m_esignalMode = true;
    g.m_quoteProvider = 'E';
    // The second argument is the new password: without one this is an ordinary login, with one it
    // is a password change.
    g.SendLogin(&socket, QString());
    g.SendLogin(&socket, "newpass9");
    ASSERT_TRUE(WaitFor([&] { return server.logins.size() == 2; }));
    // Against the 0x82 of a plain login the two modes add 0x21, which gives 0xA3.
    EXPECT_EQ(server.logins[0]->m_LoginFlags, 0xA3);
    EXPECT_EQ(server.logins[0]->m_QuoteProvider, 'E');
    // The new password adds 0x44 to that: 0xA3 | 0x44 = 0xE7. The bits of the modes stay set,
    // unlike in a demanded change, which sends 0x04 alone.
    EXPECT_EQ(server.logins[1]->m_LoginFlags, 0xE7);
    EXPECT_EQ(server.logins[1]->m_Password, "newpass9");
}

TEST(LoginChecks, RejectTexts)
{
    // A text from the server wins over the built-in one. MaxFailedLogins has no text of its own,
    // so alone it reads "Unknown Reason", but it is the one reason here that leaves only the exit.
    const struct {
        QList<int> reasons;
        const char* text;
        const char* expected;
        bool exitOnly;
    } cases[] = {
        {{MsgRejectReasons::DupeLogin}, "", "Trader Already Logged In", false},
        {{MsgRejectReasons::UnknownPid}, "", "Unknown Trader", false},
        {{MsgRejectReasons::InvalidPassword}, "", "Invalid Password", false},
        {{MsgRejectReasons::AccessDenied}, "", "Access Denied", false},
        {{MsgRejectReasons::Version}, "", "Version Not Compatible, Upgrade Needed", false},
        {{999}, "", "Unknown Reason", false},
        {{MsgRejectReasons::InvalidPassword}, "Server says no", "Server says no", false},
        {{MsgRejectReasons::MaxFailedLogins}, "", "Unknown Reason", true},
    };
    for (const auto& c : cases) {
        CLoginMsg reply;
        reply.m_rejectReasons = c.reasons;
        reply.m_Text1 = c.text;
        // Set anew for each case, so a true from one case cannot pass for the result of another.
        bool exitOnly = false;
        EXPECT_EQ(CGlobal::LoginRejectText(reply, exitOnly), c.expected);
        EXPECT_EQ(exitOnly, c.exitOnly);
    }
}

TEST(LoginChecks, DialogEntries)
{
    // The functions return the id of the text to show, or 0 when the entries are good, and set
    // field to the entry at fault: 0 for the first, 1 for the second.
    int field = -1;
    // An entry of blanks counts as empty.
    EXPECT_EQ(CGlobal::CheckLoginEntries(" ", "x", field), IDS_LOGIN_TRADER_NEEDED);
    EXPECT_EQ(field, 0);
    EXPECT_EQ(CGlobal::CheckLoginEntries("ann", "  ", field), IDS_LOGIN_PASSWORD_NEEDED);
    EXPECT_EQ(field, 1);
    EXPECT_EQ(CGlobal::CheckLoginEntries("ann", "pw", field), 0);

    // Each refused password breaks one rule, as noted beside it. "abcdefg1" shows what passes:
    // eight characters with letters and a digit, and neither '~' nor '='. An empty second entry
    // asks to enter it again and is not reported as a mismatch.
    const struct {
        const char* first;
        const char* second;
        int text, field;
    } cases[] = {
        {"", "x", IDS_NEWPW_ENTER, 0},
        {"abcdefg1", "", IDS_NEWPW_REENTER, 1},
        {"abcdefgh", "abcdefgh", IDS_NEWPW_RULES, 0},   // no digit
        {"abcdefg~1", "abcdefg~1", IDS_NEWPW_RULES, 0}, // '~'
        {"ab=defg1", "ab=defg1", IDS_NEWPW_RULES, 0},   // '='
        {"abc1", "abc1", IDS_NEWPW_RULES, 0},           // short
        {"12345678", "12345678", IDS_NEWPW_RULES, 0},   // no letter
        {"abcdefg1", "abcdefg2", IDS_NEWPW_MISMATCH, 1},
        {"abcdefg1", "abcdefg1", 0, -1},
    };
    for (const auto& c : cases) {
        // Good entries must leave field alone, so it starts at -1, a value that names no entry.
        field = -1;
        EXPECT_EQ(CGlobal::CheckNewPasswordEntries(c.first, c.second, field), c.text) << c.first;
        EXPECT_EQ(field, c.field) << c.first;
    }
}

// A manager's program refuses a trader's station ('T'): it says so and ends, never logged in.
TEST_F(LoginFlow, ManagersOnly)
{
    // Set after SetUp has parsed the command line and before the login, because the station type
    // is judged when the reply arrives.
    g.m_cmdInfo.m_bMgr = true;
    server.replies = {Accept};
    ASSERT_TRUE(g.StartLogin());
    ASSERT_TRUE(WaitFor([&] { return ui.exits == 1; }));
    EXPECT_TRUE(ui.messages.join('|').contains("Access denied. Managers only.")) << ui.messages.join('|').toStdString();
    // The refusal has to come before the session counts as logged in: no log line says so and no
    // account request goes out.
    EXPECT_FALSE(g.IsLoggedIn());
    EXPECT_FALSE(log.contains("Logged in to DBS"));
    EXPECT_EQ(server.Count(MsgTypes::AcctRqstMsg), 0);
}

// The server clock's offset from the login reply's second stamp: equal clocks give 0 whenever in
// the second the reply is read, up to a reply a second late; a clock truly apart gives
// its whole seconds.
TEST(ServerClockOffset, EqualClocksGiveZeroWhereverInTheSecondTheReplyIsRead)
{
    // The stamp has whole seconds only, so the server may have written it up to 999 ms into that
    // second. A small delay therefore says nothing about the clocks.
    const QDateTime stamp(QDate(2027, 1, 15), QTime(10, 30, 0));
    const struct {
        const char* name;
        qint64 readAfterMs; // the local clock, from the stamp
        // The offset is the server's clock minus the local one. Read 2100 ms after the stamp it is
        // -2, since up to a second of the delay is allowed for; a local clock 3599.8 s before the
        // stamp gives 3600.
        qint64 offset;
    } cases[] = {
        {"read in the stamp's first millisecond", 0, 0},
        {"read a millisecond later", 1, 0},
        {"read at the end of the second", 999, 0},
        {"read a second late", 1000, 0},
        {"read 1.1 s late", 1100, -1},
        {"the local clock 0.8 s behind", -800, 1},
        {"the server an hour ahead", -3600 * 1000 + 200, 3600},
        {"the server two seconds behind", 2100, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::ServerClockOffset(stamp, stamp.addMSecs(c.readAfterMs)), c.offset) << c.name;
}

} // namespace
