// The handlers of registrations, identification, general messages, mail, the
// destination list, general events and redirections.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <tuple>

#include "platform/Resources.h"

#include "common/CoreTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/PropDestItemEx.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Puts the station between a data server (`server`) and two clients (`client`, `other`). A test
// hands a message to the handler under a chosen link, then checks what went out on the links, what
// the fake `host` was asked to do and what the log holds. Which link a message arrives on often
// decides whether it is obeyed.
struct SessionMsgs : CoreFixture, ::testing::Test {
    SocketPair server;
    SocketPair client{5001};
    SocketPair other{5002};
    TempCwd cwd;
    QStringList log;
    SessionMsgs()
    {
        UseDataSocket(server);
        // The server link must count as up before a test runs, since most tests look for what is
        // forwarded to it. The client links get no such state here, so a test that needs one sets
        // it itself.
        server.raw->m_state = SocketStates::Ok;
        AddClient(client);
        AddClient(other);
        g.m_cmdInfo.m_strPid = "TRADER1";
        // The lines are kept so that a test can prove a message was refused or a link dropped by
        // looking for its log text.
        g.SetLogSink([this](const QString& line) { log << line; });
    }
    // Goes straight to the handler on this thread, so its effects can be checked as soon as the
    // call returns.
    void From(CBaseMsg& msg, CDataSocket* link) { HandleReceived(msg, link); }
    // The message as a quote connection hands it over: built into its class on the worker's way, then
    // handled for that link.
    void Queued(CBaseMsg& msg, CSocketThread* link)
    {
        auto typed = Typed(msg);
        // A failing ASSERT leaves only this helper, not the test that called it. A caller that
        // must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(typed);
        handler().HandleQueuedMessage(typed.get(), link);
    }
    void General(int action, const QString& value, CDataSocket* link)
    {
        CGeneralMsg msg;
        msg.m_Action = action;
        msg.m_Value = value;
        // A fixed sender id, which AnswersGoBackToTheSender expects to find again as the
        // destination thread of each answer.
        msg.m_SourceThreadId = 777;
        From(msg, link);
    }
    void Register(CDataSocket* link, bool registering, const QString& key, QList<int> types)
    {
        CRegisterMsg msg;
        msg.m_Registering = registering;
        msg.AddObject(key);
        for (int t : types)
            msg.AddMsgType(t);
        From(msg, link);
    }
    // Returns plain pointers into `keep`, so they live only as long as `keep` does and are lost
    // when it is filled again. The call also clears all frames of the pair, not just the general
    // messages, so any check on raw frames has to come before it.
    std::vector<CGeneralMsg*> Generals(SocketPair& pair, std::vector<std::unique_ptr<CBaseMsg>>& keep)
    {
        keep = pair.Sent(MsgTypes::GeneralMsg);
        pair.frames.clear();
        std::vector<CGeneralMsg*> out;
        for (auto& m : keep)
            out.push_back(static_cast<CGeneralMsg*>(m.get()));
        return out;
    }
};

// ---------------------------------------------------------------- registrations

TEST_F(SessionMsgs, ClientRegistrationsReachTheServerOncePerKeyAndType)
{
    // Two types under one key travel in a single message.
    Register(client.raw, true, "IBM@N", {13, 187});
    auto sent = server.Sent(MsgTypes::RegisterMsg);
    server.frames.clear();
    ASSERT_EQ(sent.size(), 1u);
    auto* reg = static_cast<CRegisterMsg*>(sent[0].get());
    EXPECT_EQ(reg->m_RegisterObject, QStringList{"IBM@N"});
    EXPECT_EQ(reg->m_RegisterMsgType, (QList<int>{13, 187}));
    EXPECT_TRUE(reg->m_Registering);

    // The key and both types are already held for the first client, so the server hears nothing
    // new.
    Register(other.raw, true, "IBM@N", {13, 187});
    EXPECT_TRUE(server.Sent(MsgTypes::RegisterMsg).empty());

    // The server is told to stop only when the last holder goes: the first client leaves while
    // `other` still holds the key, then `other` leaves and one unregistration is sent.
    Register(client.raw, false, "IBM@N", {13, 187});
    EXPECT_TRUE(server.Sent(MsgTypes::RegisterMsg).empty());
    Register(other.raw, false, "IBM@N", {13, 187});
    sent = server.Sent(MsgTypes::RegisterMsg);
    server.frames.clear();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(static_cast<CRegisterMsg*>(sent[0].get())->m_Registering);
}

TEST_F(SessionMsgs, UnregistrationKeepsAKeyThatAWindowHolds)
{
    TestReceiver window(9);
    // The window holds the same key and type as the client, so the key is still in use after the
    // client gives it up.
    g.GetRegTable().Register("IBM@N", 13, &window);
    Register(client.raw, true, "IBM@N", {13});
    server.frames.clear();
    // The result is dropped on purpose. Frames are cleared on both sides of the call so that
    // nothing from the registration is counted by the expectation below.
    server.Sent(MsgTypes::RegisterMsg);
    server.frames.clear();
    Register(client.raw, false, "IBM@N", {13});
    EXPECT_TRUE(server.Sent(MsgTypes::RegisterMsg).empty());
    // The table was given the address of a local object, so the entry has to go before `window`
    // does.
    g.GetRegTable().UnregisterReceiver(&window);
}

TEST_F(SessionMsgs, NotLoggedInTheClientIsRecordedButNothingSent)
{
    // State 0 stands for not logged in. The key must still be recorded, because only the sending
    // is held back.
    g.m_loginState = 0;
    Register(client.raw, true, "IBM@N", {13});
    EXPECT_TRUE(server.Sent(MsgTypes::RegisterMsg).empty());
    EXPECT_TRUE(g.GetOldRegistration().HoldsKey(u"IBM@N"));
}

TEST_F(SessionMsgs, RegistrationFromTheDataServerIsIgnored)
{
    // Only the link differs from a client's registration. The key is not recorded and the log gets
    // one line about it.
    Register(server.raw, true, "IBM@N", {13});
    EXPECT_FALSE(g.GetOldRegistration().HoldsKey(u"IBM@N"));
    EXPECT_EQ(log.filter("RegisterMsg from").size(), 1);
}

TEST_F(SessionMsgs, NewsRegistrationsAlwaysGoToTheQuoteServers)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    g.GetCache().AddRegisteredConnection("-NEWS-", quote.link); // the server announced the news feed
    // Unlike an ordinary key, which is forwarded for its first holder only, this one is passed on
    // for each client: two registrations give two frames at the quote server and none at the data
    // server.
    Register(client.raw, true, "-NEWS-", {200});
    Register(other.raw, true, "-NEWS-", {200});
    int registers = 0;
    // Counts on the raw frames: `contains` adds 1 for a frame with the registration's type field
    // and 0 for any other, so other traffic on the link does not disturb the count.
    for (const QByteArray& f : quote.Frames(2))
        registers += f.contains("~2=0003~");
    EXPECT_EQ(registers, 2);
    EXPECT_TRUE(server.Sent(MsgTypes::RegisterMsg).empty());
}

TEST_F(SessionMsgs, QuoteServersAnnounceKeysAndTheLastOneReregistersTheWindows)
{
    QuotePeer a(g), b(g), c(g);
    ASSERT_TRUE(a.Open() && b.Open() && c.Open());
    // The list has three entries, so the windows are due for re-registration at the third
    // announcement and not before.
    for (int i = 0; i < 3; ++i)
        g.m_quoteServers.append(SOCKETINFO{QStringLiteral("127.0.0.1"), 9000 + i, {}, 0, {}, false});
    int n = 0;
    for (QuotePeer* peer : {&a, &b, &c}) {
        CRegisterMsg announce;
        announce.AddObject("-QUOTES-");
        // Each server announces the shared key and one of its own: -BOOK0-, -BOOK1- and -BOOK2-.
        // The increment here makes `n` the number of servers announced so far, which the
        // expectation below relies on.
        announce.AddObject(QStringLiteral("-BOOK%1-").arg(n++));
        ASSERT_NO_FATAL_FAILURE(Queued(announce, peer->link));
        EXPECT_EQ(host.registrations, n == 3 ? 1 : 0);
    }
    // A key announced by several servers keeps all their links, while -BOOK1- leads to the second
    // server alone.
    const QList<CSocketThread*>* quotes = cache().RegisteredConnections(u"-QUOTES-");
    ASSERT_TRUE(quotes);
    EXPECT_EQ(quotes->size(), 3);
    ASSERT_TRUE(cache().RegisteredConnections(u"-BOOK1-"));
    EXPECT_EQ(cache().RegisteredConnections(u"-BOOK1-")->first(), b.link);
    EXPECT_EQ(handler().QuoteRegisterCount(), 3);
}

// With a server of the list not there, a server that comes back once the quote timer has tried the
// servers again re-registers the windows on it.
TEST_F(SessionMsgs, AServerBackAfterTheReconnectPassReregistersTheWindows)
{
    QuotePeer a(g);
    ASSERT_TRUE(a.Open());
    // Three servers are listed but only one is connected, so the count of announcements cannot
    // reach the list's size in this test.
    for (int i = 0; i < 3; ++i)
        g.m_quoteServers.append(SOCKETINFO{QStringLiteral("127.0.0.1"), 9000 + i, {}, 0, {}, false});
    CRegisterMsg announce;
    announce.AddObject("-QUOTES-");
    ASSERT_NO_FATAL_FAILURE(Queued(announce, a.link));
    EXPECT_EQ(host.registrations, 0);
    // The second announcement brings the count to 2 of 3, still short of the full list. It is this
    // flag that lets the windows register again anyway.
    g.m_reconnectPass = true; // the quote timer's pass
    ASSERT_NO_FATAL_FAILURE(Queued(announce, a.link));
    EXPECT_EQ(host.registrations, 1);
    EXPECT_EQ(handler().QuoteRegisterCount(), 2);
}

// ---------------------------------------------------------------- identify

TEST_F(SessionMsgs, ClientIdentifiesAndGetsTheConfigurationWithoutPasswords)
{
    CStationConfigMsg config;
    config.m_EqpPassword = "feed-secret";
    // One harmless item and two password items, besides the password field of the message itself.
    // All the secrets contain the text "secret", so one search finds any of them.
    config.m_items.append(new CStationConfigItem("Acct", "ACC1"));
    config.m_items.append(new CStationConfigItem("Password", "secret"));
    config.m_items.append(new CStationConfigItem("EqpPassword", "secret2"));
    // The client has to be up when the configuration arrives, so that the frames checked next
    // include what was passed on to it.
    client.raw->m_state = SocketStates::Ok;
    From(config, server.raw);
    // What the clients heard of the configuration carries no password.
    for (const QByteArray& frame : client.Frames())
        EXPECT_FALSE(frame.contains("secret")) << frame.constData();
    client.frames.clear();

    // Back to connected but not identified, so that the identify below is what moves the link to
    // Ok.
    client.raw->m_state = SocketStates::Connected;
    CIdentifyMsg id;
    id.m_Pid = "CHARTS";
    id.m_ProcessType = 'c';
    id.m_ThreadId = 9191;
    id.m_LocalHostName = "host1";
    id.m_LocalIp = "127.0.0.1";
    id.m_LocalPort = 4000;
    From(id, client.raw);
    EXPECT_EQ(client.raw->m_state, SocketStates::Ok);
    EXPECT_EQ(client.raw->m_peerThreadId, 9191);
    EXPECT_EQ(client.raw->m_peerProcessType, 'c');
    EXPECT_EQ(client.raw->m_peerPid, "CHARTS");
    EXPECT_EQ(client.raw->m_peerAddressPort, 4000);

    // The configuration that came from the server earlier is sent again to the newly identified
    // client, with the password field empty and only the "Acct" item left of the three.
    auto configs = client.Sent(MsgTypes::StationConfigMsg);
    ASSERT_EQ(configs.size(), 1u);
    auto* sent = static_cast<CStationConfigMsg*>(configs[0].get());
    EXPECT_TRUE(sent->m_EqpPassword.isEmpty());
    ASSERT_EQ(sent->m_items.size(), 1);
    EXPECT_EQ(sent->m_items[0]->m_Key, "Acct");
    // The raw frames are searched too, since a password sent in a field the parsed checks do not
    // look at would go unnoticed.
    for (const QByteArray& frame : client.Frames())
        EXPECT_FALSE(frame.contains("secret"));
    std::vector<std::unique_ptr<CBaseMsg>> keep;
    auto generals = Generals(client, keep);
    ASSERT_FALSE(generals.empty());
    EXPECT_EQ(generals.back()->m_Action, 26);
    EXPECT_EQ(generals.back()->m_Value, "1");
    // The data server hears that a program of that kind opened.
    std::vector<std::unique_ptr<CBaseMsg>> keep2;
    auto toServer = Generals(server, keep2);
    ASSERT_FALSE(toServer.empty());
    EXPECT_EQ(toServer.back()->m_Action, 80);
    // The process type travels as a decimal number, not as a letter: 'c' becomes "99".
    EXPECT_EQ(toServer.back()->m_Value, QString::number('c'));
}

// A program that identifies while Link Windows is on is given its group (a free one when none is
// set yet); otherwise it hears nothing of groups.
TEST_F(SessionMsgs, AClientIdentifyingDuringLinkWindowsJoinsItsGroup)
{
    // -1 means Link Windows is off, 0 that it is on with no group set, and 7 a group already set.
    // With 7 and the texts "IBM" and "Level I", action 19 carries "7,IBM, Level I" and action 22
    // the group alone. With 0 the client gets group 5 instead. The comparison is ordered, so 26
    // must come first.
    const struct {
        int group;
        std::vector<std::pair<int, QString>> want;
    } cases[] = {
        {-1, {{26, "1"}}},
        {7, {{26, "1"}, {19, "7,IBM, Level I"}, {22, "7"}}},
        {0, {{26, "1"}, {19, "5,IBM, Level I"}, {22, "5"}}},
    };
    for (const auto& c : cases) {
        host.linkGroup = c.group;
        host.linkText1 = "IBM";
        host.linkText2 = "Level I";
        // The same link serves all cases, so its old frames are dropped and its state set back
        // before it identifies again.
        client.frames.clear();
        client.raw->m_state = SocketStates::Connected;
        CIdentifyMsg id;
        id.m_Pid = "CHARTS";
        id.m_ProcessType = 'c';
        id.m_ThreadId = 9191;
        From(id, client.raw);
        std::vector<std::unique_ptr<CBaseMsg>> keep;
        std::vector<std::pair<int, QString>> got;
        for (const CGeneralMsg* m : Generals(client, keep))
            got.emplace_back(m->m_Action, m->m_Value);
        EXPECT_EQ(got, c.want) << c.group;
    }
}

TEST_F(SessionMsgs, QuoteServerIdentifies)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    CIdentifyMsg id;
    id.m_Pid = "QS1";
    id.m_LocalHostName = "qhost";
    id.m_QuoteProvider = 'S';
    ASSERT_NO_FATAL_FAILURE(Queued(id, quote.link));
    EXPECT_EQ(quote.link->GetState(), CSocketThread::Identified);
    // The provider is kept for the running program and also written to the ini file, where 'S'
    // sets the SolidState value to "1" as well.
    EXPECT_EQ(g.m_quoteProvider, 'S');
    EXPECT_EQ(Ini::ReadString("SpecialValues", "SolidState", "", "$JuxValues.ini"), "1");
    EXPECT_EQ(Ini::ReadString("SpecialValues", "QuoteProvider", "", "$JuxValues.ini"), "S");
}

// The login names a quote server as it identified itself, and only once it has: the first
// resubscribe pass (which logs in to the data server) waits a few ticks for a server that has
// connected but not yet answered, and goes on once it has, or when the waits are used up.
TEST_F(SessionMsgs, TheLoginNamesTheQuoteServersAsTheyIdentified)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    // Connected but not identified: such a server is left out of the text for the login.
    quote.link->SetState(CSocketThread::Connected);
    EXPECT_TRUE(g.GetQuoteServersText().isEmpty());
    // Kept to show that the identify, which brings the server's host name, does not overwrite the
    // name this link uses for itself.
    const QString own = quote.link->m_computerName;

    g.m_resubscribePending = true;
    g.m_freshLoginPending = true;
    g.m_freshLoginWaits = 0;
    g.OnQuoteTimer(); // the server's identify has not come: the login waits
    EXPECT_TRUE(g.m_freshLoginPending);
    EXPECT_TRUE(g.m_resubscribePending);

    CIdentifyMsg id;
    id.m_Pid = "QCS1";
    id.m_LocalHostName = "qhost";
    id.m_LocalIp = "127.0.0.1";
    ASSERT_NO_FATAL_FAILURE(Queued(id, quote.link));
    // The text is built as name(address:port). The name and address come from the identify, the
    // port from the link, since the message sets none.
    EXPECT_EQ(g.GetQuoteServersText(), QStringLiteral("QCS1(127.0.0.1:%1)").arg(quote.link->m_serverPort));
    EXPECT_EQ(quote.link->m_computerName, own) << "what the link sends still comes from this computer";
    g.OnQuoteTimer();
    EXPECT_FALSE(g.m_freshLoginPending);
    EXPECT_FALSE(g.m_resubscribePending);

    // A server that never answers holds the login back only for the few ticks.
    quote.link->SetState(CSocketThread::Connected);
    g.m_resubscribePending = true;
    g.m_freshLoginPending = true;
    g.m_freshLoginWaits = 0;
    // Each of these ticks uses up one wait and leaves the login pending. The tick after the loop
    // finds none left and goes on without the server.
    for (int i = 0; i < CGlobal::kFreshLoginMaxWaits; ++i)
        g.OnQuoteTimer();
    EXPECT_TRUE(g.m_freshLoginPending);
    g.OnQuoteTimer();
    EXPECT_FALSE(g.m_freshLoginPending);
}

// The workstation's identify on a quote connection: binary frames asked for, the one
// reason PropagateRegistration, compression offered.
TEST_F(SessionMsgs, TheWorkstationIdentifiesOnAQuoteConnection)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    // Calling the connect handler directly makes the workstation send its identify.
    g.OnSocketConnected(quote.link, 0);
    QByteArray identify;
    for (const QByteArray& f : quote.Frames(1))
        if (f.contains("~2=0005~")) identify = f;
    ASSERT_FALSE(identify.isEmpty());
    // This field closes the header, so the header and body can be checked apart.
    const qsizetype end = identify.indexOf("~12=1~");
    ASSERT_GT(end, 0);
    // `end + 1` keeps the tilde that closes the last header field, so the searched field would be
    // found there too.
    EXPECT_TRUE(identify.left(end + 1).contains("~487=2~")) << identify.constData();
    // Skips the six characters of "~12=1~", so the body starts with its first field number.
    const QString body = QString::fromLatin1(identify.mid(end + 6));
    // Anchored at both ends, so a field added, dropped or moved fails the test. The digits and the
    // host name are left open because they differ between runs and computers.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("\\A27=2~13=TRADER1~15=8~33=\\d+~16=[^~]+~17=127.0.0.1~18=\\d+~268=\\d+~543=1~\\z"))
                    .match(body)
                    .hasMatch())
        << qPrintable(body);
}

TEST_F(SessionMsgs, BridgesIdentify)
{
    // These links are local objects and never connect. The handler tells the bridges apart by
    // comparing the link with the two pointers in `g`, which have to be null again before the
    // objects go.
    CSocketThread sungard(0, &g), esignal(0, &g);
    g.m_pSungardConn = &sungard;
    g.m_pEsignalConn = &esignal;
    CIdentifyMsg id;
    id.m_Pid = "BRIDGE";
    auto typed = Typed(id);
    ASSERT_TRUE(typed);
    // The first bridge to identify ends the start-up once the positions are in.
    cache().Lists().m_positionListComplete = true;
    handler().HandleQueuedMessage(typed.get(), &sungard);
    EXPECT_EQ(host.startups, 1);
    EXPECT_EQ(host.registrations, 0);
    EXPECT_TRUE(handler().BridgeIdentified());
    // Later: the windows register their subscriptions again, and the cache its own (the desk's
    // symbols among them).
    g.m_dataReady = true;
    auto staged = std::make_unique<CDeskStageOrder>();
    staged->m_ParentRecordId = 7;
    staged->m_Qty = 100;
    staged->m_Sym = "ABC";
    ASSERT_TRUE(cache().AddDeskStageOrder(std::move(staged)));
    // Drops what adding the order may have asked for, so that only the requests of the two
    // identifies are counted: one for ABC each, 2 in all.
    host.quoteRequests.clear();
    handler().HandleQueuedMessage(typed.get(), &sungard);
    handler().HandleQueuedMessage(typed.get(), &esignal);
    EXPECT_EQ(host.startups, 1);
    EXPECT_EQ(host.registrations, 2);
    EXPECT_EQ(host.cacheRegistrations, 0) << "the desk file is reloaded here, not a second time by the windows' pass";
    int deskRequests = 0;
    for (const QStringList& symbols : host.quoteRequests)
        deskRequests += symbols.filter(QStringLiteral("ABC")).size();
    EXPECT_EQ(deskRequests, 2) << host.quoteRequests.size();
    g.m_pSungardConn = g.m_pEsignalConn = nullptr;
}

// A station of the Tessaro feed waits for the bridge's first identify: the identify stops the wait;
// a wait that runs out ends the start-up when the positions are in, once in the run.
TEST_F(SessionMsgs, TheWaitForTheTessaroBridgeEndsTheStartupOnceWhenThePositionsAreIn)
{
    // The destructor puts the install directory back even when an ASSERT leaves the test early, so
    // later tests do not inherit the temporary one.
    struct NoPrograms {
        explicit NoPrograms(const QString& dir) { SetInstallDirectory(dir); }
        ~NoPrograms() { SetInstallDirectory(QString()); }
    } noPrograms(cwd.dir.path());
    g.m_stationCfg.m_features[3] = 0x01; // a market of the Tessaro feed
    g.StartSungardFeed();
    ASSERT_TRUE(g.IsSungardWaitActive());
    EXPECT_EQ(g.m_sungardWaitTimer->interval(), CGlobal::SungardWaitMs);
    EXPECT_EQ(CGlobal::SungardWaitMs, 10000);
    CSocketThread sungard(0, &g);
    g.m_pSungardConn = &sungard;
    CIdentifyMsg id;
    id.m_Pid = "BRIDGE";
    // The identify ends the wait but not the start-up, because the position list is not complete
    // yet.
    Queued(id, &sungard);
    EXPECT_FALSE(g.IsSungardWaitActive());
    EXPECT_EQ(host.startups, 0); // the positions are not in
    g.m_pSungardConn = nullptr;

    // The next configuration waits again; this time nothing identifies.
    g.m_sungardWaitMs = 20;
    cache().Lists().m_positionListComplete = true;
    g.StartSungardFeed();
    ASSERT_TRUE(WaitFor([&] { return host.startups == 1; }));
    // A second wait runs out under the same conditions. The start-up count stays at 1, so it is
    // ended once only.
    g.StartSungardFeed();
    ASSERT_TRUE(WaitFor([&] { return !g.IsSungardWaitActive(); }));
    EXPECT_EQ(host.startups, 1);
    g.m_stationCfg.m_features[3] = 0;
}

// ---------------------------------------------------------------- general messages

TEST_F(SessionMsgs, AnswersGoBackToTheSender)
{
    // The positions come from the data server into the cache.
    for (const char* acct : {"ACC1", "ACC2"})
        AddAccountTo(cache(), QString::fromLatin1(acct));
    cache().Lists().m_positionListComplete = true;
    for (const auto& [acct, sym, opening] : {std::tuple{"ACC1", "IBM", 300}, {"ACC2", "MSFT", -40}}) {
        CPositionMsg position;
        FillPosition(position, acct, sym, opening);
        From(position, server.raw);
    }
    // The text the fake host gives for the actions it answers itself, 23 and 47.
    host.generalAnswer = "1 4 ";
    // A null answer means that none may be sent. Action 6 asks for account, symbol and instrument
    // and gets them back with two numbers added: "ACC1,IBM,E" gives "ACC1,IBM,E,300,0". A pair
    // with no position, or the wrong instrument, still gets an answer with zeros, but a request of
    // two fields gets none. 90004 returns its text under 90005.
    const struct {
        int action;
        const char* value;
        int answerAction;
        const char* answer;
    } cases[] = {
        {6, "ACC1,IBM,E", 6, "ACC1,IBM,E,300,0"},
        {6, "ACC2,MSFT,E", 6, "ACC2,MSFT,E,-40,0"},
        {6, "ACC1,MSFT,E", 6, "ACC1,MSFT,E,0,0"},
        {6, "ACC1,IBM,O", 6, "ACC1,IBM,O,0,0"},
        {6, "ACC1,IBM", 0, nullptr},
        {90004, "ping-text", 90005, "ping-text"},
        {23, "", 23, "1 4 "},
        {47, "IBM", 47, "1 4 "},
    };
    for (const auto& c : cases) {
        General(c.action, c.value, client.raw);
        std::vector<std::unique_ptr<CBaseMsg>> keep;
        auto answers = Generals(client, keep);
        if (!c.answer) {
            EXPECT_TRUE(answers.empty()) << c.action;
            continue;
        }
        ASSERT_EQ(answers.size(), 1u) << c.action;
        EXPECT_EQ(answers[0]->m_Action, c.answerAction);
        EXPECT_EQ(answers[0]->m_Value, c.answer);
        EXPECT_EQ(answers[0]->m_DestThreadId, 777);
    }
}

TEST_F(SessionMsgs, WindowActionsGoToTheWindowLayer)
{
    // A single field is enough for this action, which goes to the window layer as it stands.
    General(24, "IBM", client.raw);
    General(21, "IBM,x", client.raw); // all three fields are needed
    General(21, "IBM,x,3", client.raw);
    General(999, "", client.raw); // not an action: ignored
    // A satellite's drop: a link group, a symbol and a text.
    General(38, "7,MSFT,x", client.raw);
    // Both of these are dropped: the first lacks the text, the second has a group that is not a
    // number.
    General(38, "7,MSFT", client.raw);
    General(38, "a,MSFT,x", client.raw);
    EXPECT_EQ(host.generalActions, (QStringList{"24:IBM", "21:IBM,x,3", "38:7,MSFT,x"}));
}

TEST_F(SessionMsgs, BroadcastsSkipTheSenderWhereAsked)
{
    // Both clients must be up to receive a broadcast.
    client.raw->m_state = other.raw->m_state = SocketStates::Ok;
    // Action 44 leaves out its sender, while 18 further down reaches the sender too.
    General(44, "x", client.raw);
    EXPECT_TRUE(client.Sent(MsgTypes::GeneralMsg).empty());
    EXPECT_EQ(other.Sent(MsgTypes::GeneralMsg).size(), 1u);
    // Without this the frame of the first broadcast would be counted again with the second.
    other.frames.clear();
    General(18, "y", client.raw);
    EXPECT_EQ(client.Sent(MsgTypes::GeneralMsg).size(), 1u);
    EXPECT_EQ(other.Sent(MsgTypes::GeneralMsg).size(), 1u);
}

TEST_F(SessionMsgs, ClockOffsetsComeFromTheDataServerOnly)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The same message is sent first by a client, which must change nothing, and then by the
    // server.
    General(90000, QString::number(now + 3600), client.raw);
    EXPECT_EQ(g.m_serverTimeOffset, 0);
    General(90000, QString::number(now + 3600), server.raw);
    // The offset is the server's time less the local time, here 3600 seconds. Two seconds are
    // allowed because the clock may move on between reading it and handling the message.
    EXPECT_NEAR(double(g.m_serverTimeOffset), 3600.0, 2.0);
    // The value is in hours and is kept in seconds: "-5" becomes -18000.
    General(90016, "-5", server.raw);
    EXPECT_EQ(handler().TimeZoneOffset(), -5 * 3600);
    General(90002, "", server.raw);
    EXPECT_TRUE(handler().ServerNotice());
    General(90003, "", server.raw);
    EXPECT_FALSE(handler().ServerNotice());
    // A client cannot end the program with action 1, but the data server can.
    General(1, "", client.raw);
    EXPECT_TRUE(host.exits.isEmpty());
    General(1, "", server.raw);
    EXPECT_EQ(host.exits.size(), 1);
}

TEST_F(SessionMsgs, ServerTextGoesToTheTraderAndRefusalDropsTheQuoteLink)
{
    General(90001, "Maintenance at 17:00", server.raw);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].text, "Maintenance at 17:00");
    EXPECT_EQ(host.notices[0].title, g.m_productTitle); // the program's title, not the process name

    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    // The same action as the server's text above, but on a quote link this refusal closes the
    // connection.
    CGeneralMsg refused;
    refused.m_Action = 90001;
    refused.m_Value = "QCS is not accepting new connections";
    // The handler deletes the link, so this copy of the pointer may only be compared afterwards,
    // not followed.
    CSocketThread* link = quote.link;
    ASSERT_NO_FATAL_FAILURE(Queued(refused, link));
    EXPECT_FALSE(g.m_quoteConns.contains(link));
    EXPECT_EQ(log.filter("Access denied to QCS(").size(), 1);
    quote.link = nullptr; // removed and deleted by the handler
}

// ---------------------------------------------------------------- mail

TEST_F(SessionMsgs, MailNotices)
{
    // Flag 1 gives a report. Flag 0 gives a notice with a beep and the mail indicator. Mail from
    // the trader's own name, TRADER1, gives nothing under either flag, nor does flagged mail with
    // no text.
    const struct {
        qint32 flags;
        const char* text;
        const char* from;
        int reports, notices, beeps;
        bool indicator;
    } cases[] = {
        {1, "", "BOSS", 0, 0, 0, false},        {1, "Call me", "TRADER1", 0, 0, 0, false},
        {1, "Call me", "BOSS", 1, 0, 0, false}, {0, "Hello", "TRADER1", 0, 0, 0, false},
        {0, "Hello", "BOSS", 0, 1, 1, true},
    };
    // Both settings are on, so a case without a beep or notice owes it to the mail and not to the
    // settings.
    host.settings["General/MailBeep"] = 1;
    host.settings["General/MailPopup"] = 1;
    for (const auto& c : cases) {
        // The fake host collects over the whole test, so each case starts from empty.
        host.reports.clear();
        host.notices.clear();
        host.beeps = 0;
        host.mailIndicator = false;
        CMailMsg mail;
        mail.m_Flags = c.flags;
        mail.m_Text = c.text;
        mail.m_OriginPid = c.from;
        From(mail, server.raw);
        EXPECT_EQ(int(host.reports.size()), c.reports) << c.text << c.from;
        EXPECT_EQ(int(host.notices.size()), c.notices) << c.text << c.from;
        EXPECT_EQ(host.beeps, c.beeps);
        EXPECT_EQ(host.mailIndicator, c.indicator);
        for (const CReportNotice& n : host.notices) EXPECT_EQ(n.title, g.m_productTitle);
    }
    // The last case of the loop left no reports, so this mail accounts for the single one
    // expected.
    CMailMsg mail;
    mail.m_Flags = 1;
    mail.m_Text = "Call me";
    mail.m_OriginPid = "BOSS";
    From(mail, server.raw);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].title, "Message From BOSS");
}

TEST_F(SessionMsgs, ClientMailGoesOutInTheTradersName)
{
    server.raw->m_localHostName = "wshost";
    server.raw->m_localIp = "10.0.0.5";
    CNewMailMsg mail;
    mail.m_Text = "hi";
    // A client may claim any sender. The name sent on is the trader's, and the host name and
    // address are those of the server link.
    mail.m_OriginPid = "SOMEONE_ELSE";
    mail.m_Station = QStringList{"BOSS"};
    From(mail, client.raw);
    auto sent = server.Sent(MsgTypes::NewMailMsg);
    ASSERT_EQ(sent.size(), 1u);
    auto* out = static_cast<CNewMailMsg*>(sent[0].get());
    EXPECT_EQ(out->m_OriginPid, "TRADER1");
    EXPECT_EQ(out->m_OriginHostName, "wshost");
    EXPECT_EQ(out->m_OriginIp, "10.0.0.5");
    EXPECT_EQ(out->m_Text, "hi");
}

// ---------------------------------------------------------------- destinations, events

TEST_F(SessionMsgs, DestinationListIsSortedAndGetsItsAnyEntries)
{
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); // instrument names
    CPropDestListRplyMsg reply;
    // A list for another station changes nothing in the cache and announces nothing.
    reply.m_Station = "OTHER";
    CPropDestItem a;
    a.m_Dest = "NSDQ";
    a.m_Instrument = 'E';
    reply.m_Dests.append(a);
    From(reply, server.raw);
    EXPECT_TRUE(cache().m_destProperties.empty());
    EXPECT_EQ(host.destLists, 0);

    reply.m_Station = "TRADER1";
    CPropDestItem b;
    b.m_Dest = "ARCA";
    b.m_Instrument = 'O';
    CPropDestItem c = a;
    c.m_Instrument = 'E';
    c.m_Flags = 5; // the same destination again: the later values win
    // The server's own entry for any destination is kept for its instrument, with its description.
    // Only the instruments without one get an entry made here.
    CPropDestItem any;
    any.m_Dest = "*";
    any.m_Instrument = 'O';
    any.m_Description = "server's any";
    reply.m_Dests.append(b);
    reply.m_Dests.append(c);
    reply.m_Dests.append(any);
    From(reply, server.raw);
    // Four items came in. The two NSDQ ones become one, and three "*" entries are added for the
    // instruments the server gave none for: 4 - 1 + 3 = 6. "*" sorts before the letters, so these
    // entries lead the list.
    QStringList order;
    for (const auto& d : cache().m_destProperties)
        order << d->m_Dest + QLatin1Char(d->m_Instrument);
    // By code, then by instrument name: Equity, Forex, Futures, Options.
    EXPECT_EQ(order, (QStringList{"*E", "*X", "*F", "*O", "ARCAO", "NSDQE"}));
    // Index 3 is "*O", the entry from the server. Index 0 is "*E", one of those added here, which
    // has a single space as its first text.
    EXPECT_EQ(cache().m_destProperties[3]->m_Description, "server's any");
    EXPECT_EQ(cache().m_destProperties[0]->m_Text1, " ");
    EXPECT_EQ(cache().m_destProperties[5]->m_Flags, 5);
    EXPECT_EQ(host.destLists, 1);
}

TEST_F(SessionMsgs, GeneralEventStoresTheTriggerPriceWhenValid)
{
    COrderUpdateMsg u;
    u.m_RecordId = 31;
    u.m_Sym = "IBM";
    u.m_LvsQty = 100;
    u.m_Action = 'C';
    COrderUpdateItem* order = cache().UpdateOrder(u, 'E');
    ASSERT_TRUE(order);
    TestReceiver window(3);
    // Registered under the account, which is the object the event names, so the window hears the
    // event whatever the order does with it.
    g.GetRegTable().Register("ACC1", MsgTypes::GeneralEventMsg, &window);
    // Bit 0x1 says that the trigger price is valid. 0x2 comes first and must leave the price at 0;
    // the other way round, the 12.5 already stored would hide a mistake.
    for (qint32 valid : {0x2, 0x3}) {
        CGeneralEventMsg event;
        event.m_Object = "ACC1";
        event.m_Event = 1;
        event.m_OrderRecordId = 31;
        event.m_TriggerPrice = 12.5;
        event.m_ValidFields = valid;
        From(event, server.raw);
        EXPECT_DOUBLE_EQ(order->m_TriggerPrice, valid == 0x3 ? 12.5 : 0);
    }
    // The window gets both events, including the one whose price was not taken.
    EXPECT_EQ(window.messages.size(), 2u);
    g.GetRegTable().UnregisterReceiver(&window);
}

TEST_F(SessionMsgs, QuoteRedirectMovesTheServerListEntry)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    // The entry carries the address and port of the link, by which the redirect can find it in the
    // list.
    g.m_quoteServers.append(SOCKETINFO{quote.link->m_serverAddress, quote.link->m_serverPort, {}, 0, {}, false});
    CConnectInfoMsg info;
    info.m_QcsIp = "127.0.0.1";
    info.m_QcsPort = 1; // nothing listens there
    CSocketThread* old = quote.link;
    ASSERT_NO_FATAL_FAILURE(Queued(info, old));
    EXPECT_FALSE(g.m_quoteConns.contains(old));
    quote.link = nullptr;
    // The new address is stored beside the original one in the entry.
    EXPECT_EQ(g.m_quoteServers[0].redirectHost, "127.0.0.1");
    EXPECT_EQ(g.m_quoteServers[0].redirectPort, 1);
    EXPECT_EQ(log.filter("ConnectInfoMsg-QCS(").size(), 1);
    // The redirect opens a new link to the given port. Nothing else in the test owns it, so it is
    // deleted here and the list cleared so that no dead pointers stay in it.
    for (CSocketThread* link : g.m_quoteConns)
        delete link;
    g.m_quoteConns.clear();
}

TEST_F(SessionMsgs, QuoteRedirectFreesTheEntryUntilTheNewConnectionConnects)
{
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    // The same entry as in the test before, except that the last field marks it as in use.
    g.m_quoteServers.append(SOCKETINFO{quote.link->m_serverAddress, quote.link->m_serverPort, {}, 0, {}, true});
    CConnectInfoMsg info;
    info.m_QcsIp = "127.0.0.1";
    info.m_QcsPort = 1; // nothing listens there
    ASSERT_NO_FATAL_FAILURE(Queued(info, quote.link));
    // The handler has already removed the link, so the peer must not touch it when it is
    // destroyed.
    quote.link = nullptr;
    // Still marked in use, the entry would never be tried again by the reconnect timer.
    EXPECT_FALSE(g.m_quoteServers[0].inUse);
    for (CSocketThread* link : g.m_quoteConns)
        delete link;
    g.m_quoteConns.clear();
}

} // namespace
