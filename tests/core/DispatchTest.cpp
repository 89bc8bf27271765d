// The message handler's two entry points: replies by DestThreadId against the types
// handled first, distribution of types without a handler, session messages taken
// from the data-server connection only, bad frames of quote links, batches of the
// received list, and notices of connections that are gone.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "common/SimClient.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/session/SocketThread.h"
#include "platform/MessageIds.h"
#include "platform/Net.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Gives a test two senders to choose from: server is installed as the data socket and client is
// added as an ordinary one. Single takes the sender as its link, so the same message can be tried
// from either.
struct Dispatch : CoreFixture {
    SocketPair server;
    SocketPair client{77};
    QStringList log;
    TempCwd cwd;
    Dispatch()
    {
        // The session starts logged out, so a test that later finds IsLoggedIn() true knows that a
        // login reply was handled.
        UseDataSocket(server, false);
        AddClient(client);
        g.SetLogSink([this](const QString& line) { log << line; });
    }
    void Single(CBaseMsg& msg, CDataSocket* link) { HandleReceived(msg, link); }
    // Takes the quote links' entry point. The message goes through Typed first, and the handler
    // gets that result, not the caller's object. If Typed returns null, the assertion leaves only
    // this helper and the test goes on.
    void Queued(CBaseMsg& msg, CSocketThread* link = nullptr)
    {
        std::unique_ptr<CBaseMsg> r = Typed(msg);
        ASSERT_TRUE(r);
        handler().HandleQueuedMessage(r.get(), link);
    }
    // Searches every line logged since the fixture was built. The log is not cleared in between,
    // so a test that asks this for several messages needs a new Dispatch for each one.
    bool Dropped() const { return !log.filter(QStringLiteral("dropped")).isEmpty(); }
};

// Encodes a bare message and reads the bytes back, so the handler gets what a received frame would
// give. The fields must be set before Encode.
std::unique_ptr<CBaseMsg> Plain(int type, const QString& key, qint32 dest = 0)
{
    CBaseMsg m(type);
    m.m_Object = key;
    m.m_DestThreadId = dest;
    QByteArray bytes;
    m.Encode(bytes);
    m.FinishEncode(bytes);
    return MakeReceivedMsg(bytes);
}

// The item's symbol and exchange make up the key the tests look for: IBM and N give IBM@N.
std::unique_ptr<CQuoteRplyMsg> QuoteReply(qint32 dest)
{
    auto reply = std::make_unique<CQuoteRplyMsg>();
    reply->m_DestThreadId = dest;
    reply->m_Registering = true;
    CQuoteItem& item = reply->AddItem();
    item.m_Symbol = "IBM";
    item.m_Exch = 'N';
    item.m_ValidFlags[0] = QuoteValid::Bid;
    item.m_BidPrice = 100;
    return reply;
}

std::unique_ptr<CGeneralMsg> General(int action)
{
    auto m = std::make_unique<CGeneralMsg>();
    m->m_Action = action;
    m->m_Value = "0";
    return m;
}

} // namespace

TEST(MsgDispatch, RepliesAndTypesHandledFirst)
{
    Dispatch d;
    TestReceiver window(7);
    d.host.windows = {&window};
    // The window can be reached in two ways: distribution by key adds to its messages, an answer
    // by DestThreadId 7 adds to its replies. The registration is there so that a wrong
    // distribution would show.
    d.g.GetRegTable().Register("LOGS", MsgTypes::LogListRplyMsg, &window);

    CLogListRplyMsg logs;
    logs.m_Object = "LOGS";
    d.Single(logs, d.server.raw);
    EXPECT_TRUE(window.messages.empty()); // dropped: neither cached nor distributed
    logs.m_DestThreadId = 7;
    d.Single(logs, d.server.raw);
    EXPECT_EQ(window.replies, std::vector<int>{MsgTypes::LogListRplyMsg});

    // A login reply with a DestThreadId is still the login reply.
    CLoginMsg login;
    login.m_DestThreadId = 7;
    d.Single(login, d.server.raw);
    EXPECT_TRUE(d.g.IsLoggedIn());
    EXPECT_EQ(window.replies.size(), 1u);

    // A quote reply with a DestThreadId: on a quote link its handler registers the
    // requester; from the data server it only goes to the requester.
    auto fromServer = QuoteReply(7);
    d.Single(*fromServer, d.server.raw);
    EXPECT_EQ(window.replies.size(), 2u);
    EXPECT_FALSE(d.g.GetRegTable().Holds(QStringLiteral("IBM@N"), 13, &window));
    auto fromQuotes = QuoteReply(7);
    d.Queued(*fromQuotes);
    EXPECT_EQ(window.replies.size(), 3u);
    // The same reply now leaves a registration behind, which the data server's did not. The
    // replies so far are one log list, one quote reply from the server and this one.
    EXPECT_TRUE(d.g.GetRegTable().Holds(QStringLiteral("IBM@N"), 13, &window));
    EXPECT_NE(d.cache().FindQuoteInfo(u"IBM", u'N'), nullptr);
}

TEST(MsgDispatch, TypesWithoutAHandlerGoByTheirKey)
{
    Dispatch d;
    TestReceiver window(7);
    for (int type : {0, 199, int(MsgTypes::QuoteMsg)})
        d.g.GetRegTable().Register("K", type, &window);
    // The reached value is a running total, as the window is not cleared between cases. The third
    // case has no key, so the total stays at 2, and the queued one then brings it to 3.
    struct Case {
        int type;
        const char* key;
        bool queued;
        size_t reached;
    } cases[] = {
        {0, "K", false, 1},
        {199, "K", false, 2},
        {0, "", false, 2},
        {199, "K", true, 3},
    };
    for (const Case& c : cases) {
        auto msg = Plain(c.type, c.key);
        if (c.queued)
            d.handler().HandleQueuedMessage(msg.get(), nullptr);
        else
            d.handler().HandleMessage(msg.get(), d.server.raw);
        EXPECT_EQ(window.messages.size(), c.reached) << c.type << " " << c.key;
    }
    // A quote from the data server is only distributed by its key.
    CQuoteMsg quote;
    // The key is what takes the quote to the window registered for QuoteMsg under K, raising the
    // total from 3 to 4.
    quote.m_Object = "K";
    quote.m_Symbol = "K";
    d.Single(quote, d.server.raw);
    EXPECT_EQ(window.messages.size(), 4u);
}

TEST(MsgDispatch, SessionMessagesOnlyFromTheDataServer)
{
    struct Case {
        const char* what;
        // A factory, because each case needs a message of its own that the test can own and
        // change.
        std::function<std::unique_ptr<CBaseMsg>()> make;
        bool queued;
        bool dropped;
    } cases[] = {
        {"login reply from a client", [] { return std::make_unique<CLoginMsg>(); }, false, true},
        {"station configuration from a client", [] { return std::make_unique<CStationConfigMsg>(); }, false, true},
        {"account update from a client",
         [] {
             auto m = std::make_unique<CAcctMaintRqstMsg>();
             // The request class also carries account updates, so only the type is changed here.
             m->m_type = MsgTypes::AcctUpdateMsg;
             return m;
         },
         false, true},
        {"exit from a client", [] { return General(1); }, false, true},
        {"cancel-all from a client", [] { return General(73); }, false, true},
        {"clock offset from a client", [] { return General(90000); }, false, true},
        {"time zone from a client", [] { return General(90016); }, false, true},
        {"ordinary general message from a client", [] { return General(18); }, false, false},
        {"login reply from a quote link", [] { return std::make_unique<CLoginMsg>(); }, true, true},
        {"station configuration from a quote link", [] { return std::make_unique<CStationConfigMsg>(); }, true, true},
        {"exit from a quote link", [] { return General(1); }, true, true},
        {"data-server redirect from a quote link",
         [] {
             auto m = std::make_unique<CConnectInfoMsg>();
             // This redirect names the data server through the Cs fields and is refused from a
             // quote link. The last case fills the Qcs fields instead and is let through.
             m->m_CsIp = "10.0.0.9";
             m->m_CsPort = 19000;
             return m;
         },
         true, true},
        {"quote-server redirect of the link itself",
         [] {
             auto m = std::make_unique<CConnectInfoMsg>();
             m->m_QcsIp = "10.0.0.9";
             m->m_QcsPort = 19001;
             return m;
         },
         true, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the log, the login state and the station configuration
        // of one case out of the next.
        Dispatch d;
        TestReceiver window(7);
        // Shows whether a dropped configuration is still distributed to windows that asked for its
        // type.
        d.g.GetRegTable().Register("", MsgTypes::StationConfigMsg, &window);
        auto msg = c.make();
        if (c.queued)
            d.Queued(*msg);
        else
            d.Single(*msg, d.client.socket.get());
        EXPECT_EQ(d.Dropped(), c.dropped) << c.what;
        if (c.dropped) {
            // A dropped message must leave nothing behind, whatever its type: no login, no symbol
            // limit, no cached configuration and nothing passed to a window.
            EXPECT_FALSE(d.g.IsLoggedIn()) << c.what;
            EXPECT_EQ(d.g.m_stationCfg.m_symbolLimit, 0) << c.what;
            EXPECT_EQ(d.cache().StationConfig(), nullptr) << c.what;
            EXPECT_TRUE(window.messages.empty()) << c.what;
        }
    }
    // The same from the data server is taken.
    Dispatch d;
    CStationConfigMsg config;
    config.m_SymbolLimit = 300;
    d.Single(config, d.server.raw);
    EXPECT_FALSE(d.Dropped());
    EXPECT_EQ(d.g.m_stationCfg.m_symbolLimit, 300);
    EXPECT_NE(d.cache().StationConfig(), nullptr);
    CLoginMsg login;
    d.Single(login, d.server.raw);
    EXPECT_TRUE(d.g.IsLoggedIn());
}

TEST(MsgDispatch, BadQuoteFrameIsDroppedNotTheSession)
{
    Dispatch d;
    // Logged in from the start, so the check after the bad frame can tell whether the session was
    // ended.
    d.g.m_loginState = 1;
    // Port 0 lets the system pick a free port, which LocalAddress then reads back for the link to
    // connect to.
    int listenFd = Net::ListenLoopback(0, 1);
    QString ip;
    int port = 0;
    Net::LocalAddress(listenFd, ip, port);
    Recorder owner;
    CSocketThread link(owner.GetSafeHwnd(), &d.g);
    ASSERT_TRUE(link.Connect("127.0.0.1", port));
    int peer = -1;
    ASSERT_TRUE(WaitFor([&] { return (peer = Net::AcceptOne(listenFd)) >= 0; }));

    CQuoteMsg good;
    good.m_Symbol = "IBM";
    good.m_Exch = 'N';
    good.m_ValidFlags[0] = 0x02;
    good.m_BidPrice = 10;
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = good.EncodeFrame(area);
    // A binary quote without a key cannot be decoded; the good one after it can.
    const QByteArray bytes = QByteArray("2\0\x0d", 3) + QByteArray(reinterpret_cast<const char*>(area), n);
    ASSERT_EQ(::send(peer, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
    // Both frames are counted, the bad one too: it is queued like the other, and its decode error
    // is looked for after the drain.
    ASSERT_TRUE(WaitFor([&] { return d.g.ReceivedCount() == 2; }));

    TestReceiver window(7);
    d.g.GetRegTable().Register("IBM@N", MsgTypes::QuoteMsg, &window);
    d.g.DrainReceivedMsgs([&](CBaseMsg& m, CSocketThread* l) { d.handler().HandleQueuedMessage(&m, l); });
    EXPECT_TRUE(d.log.contains("Decode Error (QuoteMsg)."));
    EXPECT_TRUE(d.g.IsLoggedIn());
    EXPECT_EQ(d.g.m_pDataSocket, d.server.raw);
    EXPECT_TRUE(d.server.Sent(MsgTypes::LogoutMsg).empty());
    EXPECT_EQ(window.messages.size(), 1u);
    ::close(peer);
    ::close(listenFd);
}

TEST(MsgDispatch, ReceivedListInBatchesWithOtherMessagesBetween)
{
    Dispatch d;
    TestReceiver window(7);
    d.g.GetRegTable().Register("K", 0, &window);
    std::vector<size_t> atNotice;
    std::vector<size_t> atMarker;
    struct Main : CMsgProc {
        std::function<void(UINT, WPARAM, LPARAM)> on;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            on(m, w, l);
            return 0;
        }
    } main;
    // Each received notice drains one batch, and both handlers note how many messages the window
    // had by then. That shows where the marker falls between the batches.
    main.on = [&](UINT m, WPARAM w, LPARAM l) {
        if (m == SocketMsgs::Received) {
            atNotice.push_back(window.messages.size());
            d.g.OnQuoteMsgReceived(main.GetSafeHwnd(), [&](CBaseMsg& m, CSocketThread* from) {
                d.handler().HandleQueuedMessage(&m, from);
            });
        } else if (m == WM_APP + 0x300) {
            atMarker.push_back(window.messages.size());
        }
    };
    std::vector<CBaseMsg*> batch;
    for (int i = 0; i < 2500; ++i)
        batch.push_back(Plain(0, "K").release());
    d.g.QueueReceivedMsgs(batch, nullptr);
    PostMessage(main.GetSafeHwnd(), SocketMsgs::Received, 0, 0);
    PostMessage(main.GetSafeHwnd(), WM_APP + 0x300, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return window.messages.size() == 2500; }));
    // Keeps the message loop running for another 20 ms, so that a surplus notice would still be
    // counted below.
    WaitFor([] { return false; }, 20);
    // One notice handles 1001 messages and the rest wait for the next: 0, 1001 and 2002 are the
    // counts at each start, and the last batch has 498. The marker was posted behind the first
    // notice only, so it is handled before the second batch.
    EXPECT_EQ(atNotice, (std::vector<size_t>{0, 1001, 2002}));
    EXPECT_EQ(atMarker, std::vector<size_t>{1001});
    EXPECT_EQ(d.handler().TakeQueuedCount(), 2500);
}

TEST(MsgDispatch, NoticesOfConnectionsThatAreGone)
{
    Dispatch d;
    int listenFd = Net::ListenLoopback(0, 1);
    QString ip;
    int port = 0;
    Net::LocalAddress(listenFd, ip, port);
    Recorder owner;
    owner.quoteLink = false;
    auto link = std::make_unique<CSocketThread>(owner.GetSafeHwnd(), &d.g);
    ASSERT_TRUE(link->Connect("127.0.0.1", port));
    int peer = -1;
    ASSERT_TRUE(WaitFor([&] { return (peer = Net::AcceptOne(listenFd)) >= 0; }));
    ASSERT_TRUE(WaitFor([&] { return link->GetState() == CSocketThread::Connected; }));

    // The peer sends a quote and closes; the link queues the quote and posts its notices,
    // which are still waiting when the link is deleted.
    CQuoteMsg quote;
    quote.m_Symbol = "IBM";
    quote.m_Exch = 'N';
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = quote.EncodeFrame(area);
    ASSERT_EQ(::send(peer, area, size_t(n), 0), n);
    ::close(peer);
    // Sleeps instead of using WaitFor, which would run the message loop and deliver the notices
    // too early. It gives up after 500 rounds of 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && link->GetState() != CSocketThread::Bad; ++i)
        usleep(10000);
    ASSERT_EQ(link->GetState(), CSocketThread::Bad);
    // The link marks itself bad a moment before it posts its notices: let it post them.
    usleep(300000);
    // The address is kept as a plain number, because the notices carry it and it must still be
    // comparable once the link is deleted.
    const WPARAM stale = WPARAM(link.get());
    EXPECT_EQ(CSocketThread::FromNotice(stale), link.get());
    link.reset();
    EXPECT_EQ(d.g.ReceivedCount(), 0); // its queued messages went with it

    // Only now does the message loop run and hand the owner the notices posted before the
    // deletion.
    ASSERT_TRUE(WaitFor([&] { return owner.Count(SocketMsgs::Closed) == 1; }));
    EXPECT_EQ(owner.Count(SocketMsgs::Received), 1);
    for (const Posted& p : owner.posted) {
        EXPECT_EQ(p.wParam, stale);
        EXPECT_EQ(CSocketThread::FromNotice(p.wParam), nullptr);
    }
    // Its message-received notice drains safely.
    d.g.OnQuoteMsgReceived(owner.GetSafeHwnd(),
                           [&](CBaseMsg& m, CSocketThread* from) { d.handler().HandleQueuedMessage(&m, from); });
    // The quote went with its link, so the late notice found nothing to handle.
    EXPECT_EQ(d.handler().TakeQueuedCount(), 0);

    // A data socket's message that arrives after its socket was deleted is not handled.
    auto gone = std::make_unique<CDataSocket>();
    const WPARAM goneSocket = WPARAM(gone.get());
    gone.reset();
    // The pointer made from the number refers to a deleted socket: it may be looked up but not
    // dereferenced.
    EXPECT_FALSE(d.g.IsLiveSocket(reinterpret_cast<CDataSocket*>(goneSocket)));
    ::close(listenFd);
}
