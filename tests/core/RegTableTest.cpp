// The subscription table: registration results, removal with its unsubscriptions,
// delivery in order and delivery that survives receivers changing the table.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Each test gets its own core and so its own empty table. Receivers are declared after the fixture
// on purpose: locals are destroyed in reverse order, so they go while the table they are
// registered in still exists.
struct RegTable : CoreFixture {
    CRegTable& table() { return g.GetRegTable(); }
    // Sends a message that carries nothing but its type and key, with no item. The result is the
    // table's own count of receivers reached, which the tests compare with what the receivers
    // recorded.
    int Dispatch(int type, const QString& key)
    {
        CBaseMsg msg(type);
        msg.m_Object = key;
        return table().Dispatch(msg, key, nullptr);
    }
};

// Turns the raw bytes a server got back into a registration: the general message is built first,
// then the typed one from it, and Decode fills the lists that the callers compare.
std::unique_ptr<CRegisterMsg> DecodeRegister(const QByteArray& frame)
{
    std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frame);
    auto msg = std::make_unique<CRegisterMsg>(*base);
    msg->Decode();
    return msg;
}

} // namespace

TEST(RegTableRules, RegisterAndUnregisterAnswers)
{
    RegTable t;
    TestReceiver a(1), b(2);
    const QString ibm = QStringLiteral("IBM@N");
    // The steps are closures, so filling the array calls nothing. They run one by one in the loop
    // below, and each depends on the table left by those before it; moving a row changes the
    // expected answers of later rows.
    struct Step {
        const char* what;
        std::function<bool()> call;
        bool expected;
    } steps[] = {
        {"first receiver of a new key", [&] { return t.table().Register(ibm, 13, &a); }, true},
        {"second receiver", [&] { return t.table().Register(ibm, 13, &b); }, false},
        {"same receiver again", [&] { return t.table().Register(ibm, 13, &b); }, false},
        {"new type of a known key", [&] { return t.table().Register(ibm, 45, &a); }, true},
        {"order messages never count as new", [&] { return t.table().Register("NEW", MsgTypes::OrderMsg, &a); }, false},
        {"baskets neither", [&] { return t.table().Register("NEW2", MsgTypes::BasketOrderMsg, &a); }, false},
        {"unknown key", [&] { return t.table().Unregister("NONE", 13, &a); }, true},
        {"unknown type of a known key", [&] { return t.table().Unregister(ibm, 16, &a); }, false},
        {"receiver not in the entry", [&] { return t.table().Unregister(ibm, 45, &b); }, false},
        {"others remain", [&] { return t.table().Unregister(ibm, 13, &a); }, false},
        {"the last one", [&] { return t.table().Unregister(ibm, 13, &b); }, true},
    };
    // The answers are per key and type, not per key: the last row gives true when b leaves type
    // 13, although a still holds type 45 of the same key.
    for (const Step& s : steps)
        EXPECT_EQ(s.call(), s.expected) << s.what;
    // b registered twice for type 13 but left once. No link remains, so the repeated registration
    // did not add a second one.
    EXPECT_EQ(b.m_links.size(), 0);
    EXPECT_TRUE(t.table().HoldsKey(ibm)); // type 45 of a is left
    // With its last type gone the key itself goes too.
    EXPECT_TRUE(t.table().Unregister(ibm, 45, &a));
    EXPECT_FALSE(t.table().HoldsKey(ibm));
    EXPECT_TRUE(t.table().HoldsKey(QStringLiteral("NEW"))); // entry made, not reported new
}

TEST(RegTableRules, DispatchInRegistrationOrderByType)
{
    RegTable t;
    TestReceiver a(1), b(2), c(3);
    std::vector<int> order;
    // Registered as b, a, c, so that the expected order 2, 1, 3 cannot come from sorting by
    // receiver id.
    for (TestReceiver* r : {&b, &a, &c}) {
        t.table().Register("MSFT@Q", 13, r);
        // r is captured by value because the loop variable changes; a reference would dangle once
        // the loop is over and delivery starts.
        r->onMessage = [&order, r](CBaseMsg&, void*) { order.push_back(r->ReceiverId()); };
    }
    EXPECT_EQ(t.Dispatch(13, "MSFT@Q"), 3);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    // Both a key and a type must match: a known key under another type reaches nobody, and neither
    // does the same symbol with another exchange after the '@'.
    EXPECT_EQ(t.Dispatch(MsgTypes::BookUpdateMsg, "MSFT@Q"), 0);
    EXPECT_EQ(t.Dispatch(13, "MSFT@N"), 0);
}

TEST(RegTableRules, ReceiversChangingTheTableDuringDelivery)
{
    RegTable t;
    // Held by pointer so that b can be destroyed in the middle of a delivery.
    auto a = std::make_unique<TestReceiver>(1);
    auto b = std::make_unique<TestReceiver>(2);
    TestReceiver c(3), late(4);
    // The casts give the list one element type; the three pointers differ in type otherwise.
    for (CRegBase* r : {static_cast<CRegBase*>(a.get()), static_cast<CRegBase*>(b.get()), static_cast<CRegBase*>(&c)})
        t.table().Register("K", 13, r);
    // a leaves, closes b (destroyed without leaving the table itself) and brings in late.
    a->onMessage = [&](CBaseMsg&, void*) {
        t.table().Unregister("K", 13, a.get());
        b.reset();
        t.table().Register("K", 13, &late);
    };
    // Traced: a is called and counted although it leaves during its call, b is gone before its
    // turn, c follows, and late, added during the walk, is still reached. That makes 3.
    EXPECT_EQ(t.Dispatch(13, "K"), 3); // a, c and the newcomer
    EXPECT_EQ(c.messages.size(), 1u);
    EXPECT_EQ(late.messages.size(), 1u);
    // Only c and late are left, hence 2, and a's count of messages stays at 1.
    EXPECT_EQ(t.Dispatch(13, "K"), 2);
    EXPECT_EQ(a->messages.size(), 1u);

    // The last receiver leaving inside its own delivery takes the key with it.
    TestReceiver solo(9);
    t.table().Register("SOLO", 13, &solo);
    // The entry becomes empty while Dispatch is still working on it. The delivery already begun
    // still counts as 1.
    solo.onMessage = [&](CBaseMsg&, void*) { t.table().UnregisterReceiver(&solo); };
    EXPECT_EQ(t.Dispatch(13, "SOLO"), 1);
    EXPECT_FALSE(t.table().HoldsKey(QStringLiteral("SOLO")));
}

TEST(RegTableRules, DestroyedReceiverLeavesTheTable)
{
    RegTable t;
    {
        // The inner scope ends the receiver's life without any call to leave, so its destructor
        // alone has to clear both keys.
        TestReceiver gone(1);
        t.table().Register("IBM@N", 13, &gone);
        t.table().Register("-NEWS-", 76, &gone);
    }
    EXPECT_EQ(t.table().KeyCount(), 0);
    EXPECT_EQ(t.Dispatch(13, "IBM@N"), 0);
    EXPECT_TRUE(t.host.quoteRequests.isEmpty()); // nothing is told to any server
}

TEST(RegTableRules, ClosingReceiversUnsubscribeWhatNobodyWants)
{
    RegTable t;
    TestReceiver first(1), second(2);
    t.table().Register("IBM@N", 13, &first);
    t.table().Register("IBM@N", 13, &second);
    // Unlike destruction, UnregisterReceiver also asks for the unsubscriptions, but only for keys
    // that nobody else holds. The second receiver still wants IBM@N here, so no request is made
    // yet.
    t.table().UnregisterReceiver(&first);
    EXPECT_TRUE(t.host.quoteRequests.isEmpty());
    t.table().UnregisterReceiver(&second);
    ASSERT_EQ(t.host.quoteRequests.size(), 1);
    EXPECT_EQ(t.host.quoteRequests[0], QStringList{"IBM@N"});

    // A local client still holds the key: nothing is sent.
    SocketPair client(77);
    // The client holds the key under type 45 and the window under 13, so what keeps the
    // subscription alive is the key, whatever the type.
    t.g.GetOldRegistration().AddSubscription("MSFT@Q", 45, client.socket.get());
    TestReceiver third(3);
    t.table().Register("MSFT@Q", 13, &third);
    t.table().UnregisterReceiver(&third);
    EXPECT_EQ(t.host.quoteRequests.size(), 1);
}

TEST(RegTableRules, ClosingReceiverFeedsAndBooks)
{
    RegTable t;
    SocketPair server;
    t.UseDataSocket(server, false); // not logged in: nothing goes to the data server
    QuotePeer first(t.g), second(t.g);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    // Only the first connection announces these two keys, so it alone may get their
    // unsubscriptions, while the alerts go to both.
    t.cache().AddRegisteredConnection("-NEWS-", first.link);
    t.cache().AddRegisteredConnection("-SCANNER-", first.link);
    TestReceiver w(5);
    t.table().Register("-ALERT-", 90, &w);
    t.table().Register("-ALERT-", 181, &w);
    t.table().Register("-NEWS-", 76, &w);
    t.table().Register("@ISB-1", 45, &w);
    t.table().Register("MSFT@ISLD-1", 45, &w);
    t.table().Register("DELL@ARCA-2", 184, &w);
    t.table().Register("-SCANNER-", 186, &w);
    t.table().Register("ACCT1", 35, &w);
    t.table().Register("X@Y", 35, &w);
    // One call gives up all nine registrations; the checks below sort out where each kind of key
    // went.
    t.table().UnregisterReceiver(&w);

    // The alerts to every quote connection; the news and the scanner to the one that serves them.
    ASSERT_EQ(second.Frames(1).size(), 1);
    auto alerts = DecodeRegister(second.frames[0]);
    EXPECT_FALSE(alerts->m_Registering);
    // The two lists run in parallel: entry i of the types belongs to entry i of the objects. Both
    // alert types therefore travel in one frame, with the key repeated.
    EXPECT_EQ(alerts->m_RegisterMsgType, (QList<int>{90, 181}));
    EXPECT_EQ(alerts->m_RegisterObject, (QStringList{"-ALERT-", "-ALERT-"}));
    ASSERT_EQ(first.Frames(3).size(), 3);
    // Three frames give four names, since the alert frame holds two. They are sorted before the
    // comparison, so the order of the frames is not part of the rule.
    QStringList objects;
    for (const QByteArray& frame : first.frames) {
        if (MakeReceivedMsg(frame)->GetType() == MsgTypes::RegisterMsg)
            objects += DecodeRegister(frame)->m_RegisterObject;
        else
            objects << MakeReceivedMsg(frame)->m_Object; // the scanner's request
    }
    objects.sort();
    EXPECT_EQ(objects, (QStringList{"-ALERT-", "-ALERT-", "-NEWS-", "-SCANNER-"}));

    // Type 45 goes to the book requests and type 184 to the other list. The ending after the dash
    // is cut off: MSFT@ISLD-1 is asked for as MSFT@ISLD.
    EXPECT_EQ(t.host.bookRequests, QStringList{"MSFT@ISLD"}); // "@ISB-1" has no symbol
    EXPECT_EQ(t.host.mdBookRequests, QStringList{"DELL@ARCA"});
    EXPECT_TRUE(server.Frames().isEmpty()); // other keys only while the data server takes them
    EXPECT_EQ(t.table().KeyCount(), 0);
}

TEST(RegTableRules, OtherKeysGoToTheDataServer)
{
    RegTable t;
    SocketPair server;
    // Logged in this time, so the keys held back in the previous test are sent.
    t.UseDataSocket(server);
    TestReceiver w(5);
    t.table().Register("ACCT1", 35, &w);
    t.table().Register("ACCT1", 25, &w);
    t.table().Register("X@Y", 35, &w); // a key with '@' of another type is left alone
    t.table().UnregisterReceiver(&w);
    // One frame carries both types of ACCT1, in the order they were registered, and X@Y adds
    // nothing to it.
    ASSERT_EQ(server.Frames().size(), 1);
    auto reg = DecodeRegister(server.frames[0]);
    EXPECT_EQ(reg->m_RegisterMsgType, (QList<int>{35, 25}));
    EXPECT_EQ(reg->m_RegisterObject, (QStringList{"ACCT1", "ACCT1"}));
}

TEST(RegTableRules, UnregisterTypeKeepsTheOthers)
{
    RegTable t;
    TestReceiver w(5);
    t.table().Register("IBM@N", 13, &w);
    t.table().Register("MSFT@Q", 13, &w);
    t.table().Register("IBM@ISLD-1", 45, &w);
    t.table().Register("-NEWS-", 76, &w);
    // Works across all keys of the receiver but on one type only. No quote request follows, even
    // though nobody holds the two symbols any more.
    t.table().UnregisterType(13, &w);
    EXPECT_FALSE(t.table().HoldsKey(QStringLiteral("IBM@N")));
    EXPECT_FALSE(t.table().HoldsKey(QStringLiteral("MSFT@Q")));
    EXPECT_TRUE(t.table().Holds(QStringLiteral("IBM@ISLD-1"), 45, &w));
    EXPECT_TRUE(t.table().Holds(QStringLiteral("-NEWS-"), 76, &w));
    EXPECT_TRUE(t.host.quoteRequests.isEmpty());
    // Four registrations less the two of type 13.
    EXPECT_EQ(w.m_links.size(), 2);
}
