// The local clients' registry and the distribution of handled messages: replies to
// their requester, keyed messages to clients then windows, broadcasts.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/MsgType.h"

namespace {

// Builds a text message that is routed by its key, by the id of its requester, or by neither when
// both are left empty. The action and value are just filler that the tests do not look at.
std::unique_ptr<CGeneralMsg> General(const QString& key, qint32 dest = 0)
{
    auto m = std::make_unique<CGeneralMsg>();
    m->m_Object = key;
    m->m_DestThreadId = dest;
    m->m_Action = 18;
    m->m_Value = "v";
    return m;
}

// Counts the text frames in what a client has received, which may be several joined together or
// none.
int FramesIn(const QByteArray& bytes)
{
    int n = 0;
    // A frame starts with "1=" at the very beginning or after a '~', so the end of a tag such as
    // "11=" is not taken for one. The next field must then begin 9 characters on: in
    // "1=000100~2=0032~" the "2=" stands at offset 9. A cut-off tail gives a shorter piece and is
    // not counted.
    for (qsizetype at = 0; (at = bytes.indexOf("1=", at)) >= 0; at += 2)
        if (at == 0 || bytes[at - 1] == '~') n += bytes.mid(at + 9, 2) == "2=";
    return n;
}

} // namespace

TEST(OldRegistration, SubscriptionsAndForwarding)
{
    CoreFixture f;
    COldRegistration& reg = f.g.GetOldRegistration();
    SocketPair one(1), two(2);
    // As in the window table, true means the first subscriber of that key and type.
    EXPECT_TRUE(reg.AddSubscription("IBM@N", 13, one.socket.get()));
    EXPECT_FALSE(reg.AddSubscription("IBM@N", 13, two.socket.get()));
    EXPECT_FALSE(reg.AddSubscription("NEWKEY", MsgTypes::OrderMsg, one.socket.get()));
    EXPECT_FALSE(reg.AddSubscription("NEWKEY2", MsgTypes::BasketOrderMsg, one.socket.get()));
    // The two order keys were answered with false but are subscribed all the same: IBM@N, NEWKEY
    // and NEWKEY2 make three.
    EXPECT_EQ(one.socket->m_registrations.size(), 3);

    CQuoteMsg quote;
    quote.m_Symbol = "IBM";
    quote.m_Exch = 'N';
    quote.m_ValidFlags[0] = 0x02;
    quote.m_BidPrice = 141.5;
    auto received = ReceivedQuote(quote);
    ASSERT_TRUE(received);
    // The key is formed from the symbol and the exchange, IBM and N, so both subscribers of IBM@N
    // are reached.
    EXPECT_EQ(reg.SendToSubscribers(*received), 2);
    // A binary quote goes on in binary form.
    EXPECT_EQ(one.Read().left(1), QByteArray("2"));
    EXPECT_EQ(two.Read().left(1), QByteArray("2"));

    // Other binary messages are not forwarded; the text form of a keyed message is.
    CBaseMsg binary(MsgTypes::TopTenMsg);
    binary.m_Encoding = MsgEncodings::Binary;
    binary.m_Object = "TOP";
    reg.AddSubscription("TOP", MsgTypes::TopTenMsg, one.socket.get());
    // There is a subscriber, yet the count is 0: the encoding decides, not the lack of a listener.
    EXPECT_EQ(reg.SendToSubscribers(binary), 0);
    auto text = General("GEN");
    reg.AddSubscription("GEN", MsgTypes::GeneralMsg, one.socket.get());
    EXPECT_EQ(reg.SendToSubscribers(*text), 1);
    EXPECT_EQ(FramesIn(one.Read()), 1);

    // False while somebody still holds the key and type, and also for a type that was not
    // subscribed under a known key. True comes for the last one leaving and for an unknown key.
    EXPECT_FALSE(reg.RemoveSubscription("IBM@N", 13, one.socket.get()));
    EXPECT_FALSE(reg.RemoveSubscription("IBM@N", 14, two.socket.get()));
    EXPECT_TRUE(reg.RemoveSubscription("IBM@N", 13, two.socket.get()));
    EXPECT_TRUE(reg.RemoveSubscription("UNKNOWN", 13, two.socket.get()));
    EXPECT_FALSE(reg.HoldsKey(QStringLiteral("IBM@N")));
}

TEST(OldRegistration, DepartingClientUnsubscribesWhatNobodyHolds)
{
    CoreFixture f;
    COldRegistration& reg = f.g.GetOldRegistration();
    SocketPair client(1), other(2);
    QuotePeer quotes(f.g);
    ASSERT_TRUE(quotes.Open());
    // Without a server that announces this key the unsubscription would have nowhere to go.
    f.cache().AddRegisteredConnection("-QUOTES-", quotes.link);
    TestReceiver window(50);
    reg.AddSubscription("IBM@N", 13, client.socket.get());
    reg.AddSubscription("MSFT@Q", 13, client.socket.get());
    reg.AddSubscription("DELL@Q", 13, client.socket.get());
    reg.AddSubscription("DELL@Q", 13, other.socket.get());
    reg.AddSubscription("-NEWS-", 76, client.socket.get());
    // The window's hold is in the other table, so the departing client's clean-up has to look in
    // both.
    f.g.GetRegTable().Register("MSFT@Q", 13, &window);

    // Drops all the client's subscriptions at once and gathers the symbols to give up in one
    // request.
    reg.RemoveSocket(client.socket.get());
    ASSERT_EQ(quotes.Frames(1).size(), 1);
    std::unique_ptr<CBaseMsg> sent = MakeReceivedMsg(quotes.frames[0]);
    CQuoteRqstMsg rqst(*sent);
    ASSERT_TRUE(rqst.Decode());
    EXPECT_FALSE(rqst.m_Registering);
    EXPECT_FALSE(rqst.m_SnapQuote);
    EXPECT_EQ(rqst.m_Sym, QStringList{"IBM@N"}); // MSFT@Q: a window; DELL@Q: another client
    EXPECT_FALSE(reg.HoldsKey(QStringLiteral("IBM@N")));
    // The key leaves this registry even though no unsubscription was sent for it; the window's
    // table now keeps it alone.
    EXPECT_FALSE(reg.HoldsKey(QStringLiteral("MSFT@Q")));
    EXPECT_FALSE(reg.HoldsKey(QStringLiteral("-NEWS-")));
    EXPECT_TRUE(reg.HoldsKey(QStringLiteral("DELL@Q")));
    // The links are cleared on the socket's side as well, so nothing there refers to the removed
    // entries.
    EXPECT_TRUE(client.socket->m_registrations.isEmpty());
}

TEST(OldRegistration, ClientGoneWithoutLeavingIsSkipped)
{
    CoreFixture f;
    COldRegistration& reg = f.g.GetOldRegistration();
    // Held by pointer so that the client can be destroyed while it is still subscribed. It is
    // registered first, so the delivery has to get past it to reach the other.
    auto gone = std::make_unique<SocketPair>(1);
    SocketPair stays(2);
    reg.AddSubscription("K", MsgTypes::GeneralMsg, gone->socket.get());
    reg.AddSubscription("K", MsgTypes::GeneralMsg, stays.socket.get());
    gone.reset();
    auto msg = General("K");
    EXPECT_EQ(reg.SendToSubscribers(*msg), 1);
    EXPECT_EQ(FramesIn(stays.Read()), 1);
}

TEST(Routing, ReplyGoesToItsRequesterOnly)
{
    CoreFixture f;
    SocketPair client(42);
    f.AddClient(client);
    // sameId shares the number 42 with the client to show that clients are searched before
    // windows, and that the search ends at the first match.
    TestReceiver sameId(42), window(7), main(151);
    f.host.windows = {&sameId, &window};
    f.host.mainWindow = &main;

    auto toClient = General("", 42);
    // The result tells who was found through its client or its window pointer, and it counts as
    // false when there was nobody.
    const CGlobal::CRequester a = f.g.RouteReplyToRequester(*toClient);
    EXPECT_EQ(a.client, client.socket.get());
    EXPECT_TRUE(sameId.replies.empty());
    EXPECT_EQ(FramesIn(client.Read()), 1);

    auto toWindow = General("", 7);
    EXPECT_EQ(f.g.RouteReplyToRequester(*toWindow).window, &window);
    EXPECT_EQ(window.replies.size(), 1u);

    auto toMain = General("", 151);
    // The main window is found but not called: the result names it and the caller has to deliver
    // the reply.
    EXPECT_EQ(f.g.RouteReplyToRequester(*toMain).window, &main);
    EXPECT_TRUE(main.replies.empty()); // the main window's replies are its caller's

    auto toNobody = General("", 999);
    EXPECT_FALSE(f.g.RouteReplyToRequester(*toNobody));
}

TEST(Routing, UnreachableRequesterIsDropped)
{
    CoreFixture f;
    SocketPair client(42);
    f.AddClient(client);
    f.g.GetOldRegistration().AddSubscription("IBM@N", 13, client.socket.get());
    client.socket->m_state = SocketStates::Bad; // its sends fail
    // Gives up the pair's ownership; otherwise the socket would be deleted a second time when the
    // pair goes.
    client.Release();                           // the routing deletes it

    auto reply = General("", 42);
    // A failed send counts as no requester. The client is taken out of the list and its
    // subscriptions are removed in the same step.
    EXPECT_FALSE(f.g.RouteReplyToRequester(*reply));
    EXPECT_TRUE(f.g.m_localClients.isEmpty());
    EXPECT_FALSE(f.g.GetOldRegistration().HoldsKey(QStringLiteral("IBM@N")));
    // No event loop runs in the test, so the postponed deletion is carried out by hand. The second
    // reply then shows that nothing still leads to the deleted client.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.g.RouteReplyToRequester(*reply));
}

TEST(Routing, KeyedMessagesReachClientsBeforeWindows)
{
    CoreFixture f;
    SocketPair client(1);
    TestReceiver window(5);
    f.g.GetOldRegistration().AddSubscription("-NEWS-", MsgTypes::GeneralMsg, client.socket.get());
    f.g.GetRegTable().Register("-NEWS-", MsgTypes::GeneralMsg, &window);
    bool clientFirst = false;
    // Reads the client's socket from inside the window's call: a frame that is already there
    // proves the client was served first.
    window.onMessage = [&](CBaseMsg&, void*) { clientFirst = FramesIn(client.Read()) == 1; };
    auto msg = General("-NEWS-");
    int item = 0;
    // One client and one window were reached but the result is 1, so only the windows are counted.
    EXPECT_EQ(f.g.DistributeToSubscribers(*msg, &item), 1);
    EXPECT_TRUE(clientFirst);
    // The very pointer is handed through to the receiver, not a copy of the item.
    EXPECT_EQ(window.messages[0].item, &item);

    // An empty key reaches no one, and neither does a key without subscribers.
    auto unkeyed = General("");
    EXPECT_EQ(f.g.DistributeToSubscribers(*unkeyed), 0);
    auto nobody = General("-ALERT-");
    EXPECT_EQ(f.g.DistributeToSubscribers(*nobody), 0);
}

TEST(Routing, BroadcastsSkipTheirOriginAndIdleClients)
{
    CoreFixture f;
    SocketPair origin(1), ok(2), idle(3, SocketStates::Connected), monitorClient(4);
    // Gives the client the same type as the monitor window, which the dispatch by type below
    // relies on.
    monitorClient.socket->m_peerProcessType = 156;
    for (SocketPair* p : {&origin, &ok, &idle, &monitorClient})
        f.g.m_localClients.append(p->raw);
    TestReceiver w1(10, 101), monitor(11, 156), closes(12, 101);
    // The order matters: w1 comes before closes, so its hook removes that window before its turn,
    // and monitor after it must still be reached.
    f.host.windows = {&w1, &closes, &monitor};
    // A window closed by an earlier window's hook is not called.
    w1.onMessage = [&](CBaseMsg&, void*) { f.host.windows.removeAll(&closes); };

    auto msg = General("X");
    f.g.BroadcastMessage(*msg, origin.socket.get());
    EXPECT_EQ(FramesIn(origin.Read()), 0);
    EXPECT_EQ(FramesIn(ok.Read()), 1);
    EXPECT_EQ(FramesIn(idle.Read()), 0);
    EXPECT_EQ(FramesIn(monitorClient.Read()), 1);
    EXPECT_EQ(w1.messages.size(), 1u);
    EXPECT_EQ(monitor.messages.size(), 1u);
    EXPECT_TRUE(closes.messages.empty());

    f.host.windows = {&w1, &monitor};
    // The origin may be a window as well as a socket. w1 is skipped this time and stays at one
    // message.
    f.g.BroadcastMessage(*msg, &w1);
    EXPECT_EQ(w1.messages.size(), 1u);
    EXPECT_EQ(monitor.messages.size(), 2u);
    EXPECT_EQ(FramesIn(ok.Read()), 1);

    f.g.DispatchToType(*msg, 156);
    EXPECT_EQ(monitor.messages.size(), 3u);
    EXPECT_EQ(w1.messages.size(), 1u);
    // Two frames, because the one from the second broadcast had not been read yet. The other
    // client's was read above, so it has 0 here.
    EXPECT_EQ(FramesIn(monitorClient.Read()), 2);
    EXPECT_EQ(FramesIn(ok.Read()), 0);
}

// A market-data request goes only to the quote servers that announced its key; a key that no
// server announced is refused and sent nowhere.
TEST(Routing, QuoteRequestGoesOnlyToTheServersOfItsKey)
{
    CoreFixture f;
    QuotePeer a(f.g), b(f.g);
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(b.Open());
    // a serves one key and b serves two, so a request can be meant for nobody, for b alone or for
    // both.
    f.cache().AddRegisteredConnection("-QUOTES-", a.link);
    f.cache().AddRegisteredConnection("-QUOTES-", b.link);
    f.cache().AddRegisteredConnection("-CMEFL2-", b.link);

    struct Case {
        const char* key;
        bool sent, toA, toB;
    };
    const Case cases[] = {
        {"-CMEFL1-", false, false, false}, // announced by nobody
        {"-BOOKISLD-", false, false, false},
        {"-CMEFL2-", true, false, true},
        {"-QUOTES-", true, true, true},
    };
    // The frames are counted up during the loop and read only afterwards, so one sent for a
    // refused key would show up in the wrong place: a expects 1 and b expects 2.
    int framesA = 0, framesB = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CQuoteRqstMsg rqst;
        rqst.m_Object = QString::fromLatin1(c.key);
        rqst.AddSymbol("ESH7", "");
        // The result is false when no connection has announced the key, and true whether one or
        // both were sent the request.
        EXPECT_EQ(f.g.SendToQuoteServers(rqst, rqst.m_Object, 9, false), c.sent);
        framesA += c.toA;
        framesB += c.toB;
    }
    // Each connection's frames are the requests meant for it, in order: the refused keys left nothing.
    const auto objects = [](QuotePeer& peer, int count) {
        QStringList out;
        for (const QByteArray& frame : peer.Frames(count)) {
            std::unique_ptr<CBaseMsg> sent = MakeReceivedMsg(frame);
            CQuoteRqstMsg rqst(*sent);
            out << (rqst.Decode() ? rqst.m_Object : QStringLiteral("?"));
        }
        return out;
    };
    EXPECT_EQ(objects(a, framesA), QStringList({"-QUOTES-"}));
    EXPECT_EQ(objects(b, framesB), QStringList({"-CMEFL2-", "-QUOTES-"}));
}
