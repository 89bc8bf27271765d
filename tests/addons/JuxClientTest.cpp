// The add-ons' typed client of the automation server against a stand-in server on a private bus:
// error mapping, call order, blocking calls, events and the end of the server.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QTimer>
#include <gtest/gtest.h>

#include "JuxFakeServer.h"
#include "addons/common/bus/JuxClient.h"
#include "common/TestWait.h"

namespace {

// The number depends on the error name and on whether an object was being created: ServiceUnknown
// is 462 on an ordinary call and 429 on a creation. A name the table of errors does not know
// becomes AutomationFailure.
TEST(JuxErrors, MapsBusErrorsToNumbers)
{
    struct Case {
        const char* error;
        bool creating;
        int number;
    };
    const Case cases[] = {
        {"org.freedesktop.DBus.Error.ServiceUnknown", false, 462},
        {"org.freedesktop.DBus.Error.NoReply", false, 462},
        {"org.freedesktop.DBus.Error.Disconnected", false, 462},
        {"com.brevant.Orvix.Error.ServerStopped", false, 462},
        {"com.brevant.Orvix.Error.UnknownObject", false, 462},
        {"org.freedesktop.DBus.Error.ServiceUnknown", true, 429},
        {"com.brevant.Orvix.Error.ClassNotRegistered", true, 429},
        {"com.brevant.Orvix.Error.TooManyObjects", true, 429},
        {"org.freedesktop.DBus.Error.InvalidArgs", false, 5},
        {"com.brevant.Orvix.Error.NotImplemented", false, 438},
        {"org.freedesktop.DBus.Error.UnknownMethod", false, 438},
        {"org.freedesktop.DBus.Error.AccessDenied", false, 70},
        {"com.brevant.Orvix.Error.Whatever", false, JuxErrors::AutomationFailure},
    };
    for (const Case& c : cases) {
        const CJuxError e =
            JuxErrors::FromReply(QDBusMessage::createError(QLatin1String(c.error), QStringLiteral("why")), c.creating);
        EXPECT_EQ(e.number, c.number) << c.error << " creating " << c.creating;
        EXPECT_FALSE(e.description.isEmpty());
    }
    // A message that is not an error reply gives a CJuxError that tests false.
    EXPECT_FALSE(JuxErrors::FromReply(QDBusMessage::createSignal("/a", "a.b", "c").createReply()));
    EXPECT_EQ(JuxErrors::Make(462).Text(),
              QStringLiteral("462 The remote server machine does not exist or is unavailable"));
}

// Adds a client, on its own bus connection, to the server the base fixture runs. Both live in this
// process but the server answers in another thread, so a blocking call from the test can be
// served.
class JuxClientTest : public FakeServerFixture {
protected:
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        // Without a server there is nothing to talk to, and client stays null.
        if (!ServerUp()) return;
        client = std::make_unique<CJuxClient>(bus->Connect(QStringLiteral("jux-client")), service);
    }
    void TearDown() override
    {
        // The client uses a connection made by the base fixture's bus, so it has to go before the
        // base takes that down.
        client.reset();
        FakeServerFixture::TearDown();
    }

    std::unique_ptr<CJuxClient> client;
};

TEST_F(JuxClientTest, OrderPropertiesThenSubmitThenRelease)
{
    // Any value but 0 will do, since SubmitOrder returns 0 when it fails.
    server->Orvix().submitResult = -16;
    CJuxError e;
    auto order = client->CreateOrder(&e);
    ASSERT_TRUE(order) << e.Text().toStdString();
    EXPECT_EQ(order->Path(), QStringLiteral("/com/brevant/Orvix/JUXOrder/1"));
    EXPECT_TRUE(order->SetSymbol(QStringLiteral("IBM")));
    EXPECT_TRUE(order->SetQuantity(100));
    EXPECT_TRUE(order->SetLimitPrice(187.5));
    EXPECT_TRUE(order->SetLeavesQuantity(7));
    EXPECT_TRUE(order->SetOrderFlag(24));
    // Answered from what the server has stored, so the Set of Symbol must have arrived before this
    // Get.
    EXPECT_EQ(order->Get(QStringLiteral("Symbol")).toString(), QStringLiteral("IBM"));
    EXPECT_EQ(order->SubmitOrder(&e), -16);
    EXPECT_FALSE(e);
    // Destroying the proxy sends ReleaseObject without the test seeing an answer, so the log has
    // to be waited for.
    order.reset();
    ASSERT_TRUE(WaitFor([&] { return LogHas(QStringLiteral("ReleaseObject /com/brevant/Orvix/JUXOrder/1")); }));
    const QStringList expected = {QStringLiteral("CreateObject Brevant.JUXOrder"),
                                  QStringLiteral("Set Symbol=IBM"),
                                  QStringLiteral("Set Quantity=100"),
                                  QStringLiteral("Set LimitPrice=187.5"),
                                  QStringLiteral("Set LeavesQuantity=7"),
                                  QStringLiteral("SetOrderFlag 24"),
                                  QStringLiteral("Get IBM"),
                                  QStringLiteral("SubmitOrder"),
                                  QStringLiteral("ReleaseObject /com/brevant/Orvix/JUXOrder/1")};
    QStringList log = server->Log();
    // The server logs a Get with its interface and property name; the entry is shortened here to
    // the form used in the expected list.
    log.replaceInStrings(QStringLiteral("Get com.brevant.Orvix.IJUXOrder,Symbol"), QStringLiteral("Get IBM"));
    EXPECT_EQ(log, expected);
}

TEST_F(JuxClientTest, PropertiesSetTogetherArriveInOrder)
{
    auto quote = client->CreateQuote();
    ASSERT_TRUE(quote);
    CJuxError e;
    // The log is read straight afterwards without waiting, so PutAll may return only once the
    // server has handled every property.
    EXPECT_TRUE(quote->PutAll({{QStringLiteral("Symbol"), QStringLiteral("IBM")},
                               {QStringLiteral("Quantity"), 100},
                               {QStringLiteral("LimitPrice"), 187.5}},
                              &e));
    EXPECT_FALSE(e);
    const QStringList log = server->Log();
    // The log opens with the creation of the quote object; the comparison starts at the first
    // property.
    const qsizetype first = log.indexOf(QStringLiteral("Set Symbol=IBM"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(log.mid(first), QStringList({QStringLiteral("Set Symbol=IBM"), QStringLiteral("Set Quantity=100"),
                                           QStringLiteral("Set LimitPrice=187.5")}));
    // A refused set is the first failure; a released object is an object not set.
    server->Orvix().errors.insert(QStringLiteral("Set"), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // The error told for "Set" holds for every later Set too. After Release the number is
    // nevertheless ObjectNotSet and not 5, because the proxy fails by itself before the server is
    // asked.
    EXPECT_FALSE(quote->PutAll({{QStringLiteral("Quantity"), 5}}, &e));
    EXPECT_EQ(e.number, 5);
    quote->Release();
    EXPECT_FALSE(quote->PutAll({{QStringLiteral("Quantity"), 5}}, &e));
    EXPECT_EQ(e.number, JuxErrors::ObjectNotSet);
}

TEST_F(JuxClientTest, FailuresBecomeNumbers)
{
    // The server still logs the call but answers with this error, so no object is made and the
    // client returns null.
    server->Orvix().errors.insert(QStringLiteral("CreateObject"),
                                  QStringLiteral("com.brevant.Orvix.Error.ClassNotRegistered"));
    CJuxError e;
    EXPECT_FALSE(client->CreateEvents(&e));
    EXPECT_EQ(e.number, 429);
    // Told errors stay in force until removed, and the next creation has to succeed.
    server->Orvix().errors.clear();

    auto maint = client->CreateOrderMaint(&e);
    ASSERT_TRUE(maint);
    // A refused cancel has no result: the call succeeds.
    server->Orvix().errors.insert(QStringLiteral("CancelOrder"),
                                  QStringLiteral("com.brevant.Orvix.Error.CancelRefused"));
    EXPECT_TRUE(maint->CancelOrder(QStringLiteral("DEMO1"), 12, QString(), QString(), &e));
    // e held 429 from the failed creation above, so a success also has to clear the number an
    // earlier call left.
    EXPECT_FALSE(e);
    server->Orvix().errors.insert(QStringLiteral("CancelOrder"),
                                  QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_FALSE(maint->CancelOrder(QStringLiteral("DEMO1"), 12, QString(), QString(), &e));
    EXPECT_EQ(e.number, 5);

    // A put the server refuses is the submission's error, and nothing is submitted.
    auto order = client->CreateOrder();
    ASSERT_TRUE(order);
    server->Orvix().errors.insert(QStringLiteral("Set"), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // Both calls return true although the server refuses them: a property is sent without waiting
    // for its answer. The refusal comes out at SubmitOrder, which returns 0 with number 5 and
    // sends nothing.
    EXPECT_TRUE(order->SetQuantity(0));
    EXPECT_TRUE(order->SetSymbol(QStringLiteral("IBM")));
    EXPECT_EQ(order->SubmitOrder(&e), 0);
    EXPECT_EQ(e.number, 5);
    EXPECT_FALSE(server->Log().contains(QStringLiteral("SubmitOrder")));

    // A released proxy is an object not set.
    maint->Release();
    EXPECT_FALSE(maint->CancelOrder(QStringLiteral("DEMO1"), 12, QString(), QString(), &e));
    EXPECT_EQ(e.number, 91);
}

TEST_F(JuxClientTest, NoServerCannotCreate)
{
    // Nobody owns this service name on the bus. One and the same cause gives 429 when creating and
    // 462 on any other call.
    CJuxClient alone(bus->Connect(QStringLiteral("jux-alone")), QStringLiteral("com.brevant.Nobody"));
    CJuxError e;
    EXPECT_FALSE(alone.CreateQuote(&e));
    EXPECT_EQ(e.number, 429);
    alone.Call(QStringLiteral("/com/brevant/Orvix"), QStringLiteral("com.brevant.Orvix.Server"),
               QStringLiteral("ReleaseObject"), {}, &e);
    EXPECT_EQ(e.number, 462);
}

TEST_F(JuxClientTest, BlockingCallRunsNoEventLoop)
{
    // The server puts off its answer to SubmitOrder, so the client really has to wait for it.
    server->Orvix().holdSubmit = true;
    auto order = client->CreateOrder();
    ASSERT_TRUE(order);
    bool ran = false;
    // Due at once, but it can fire only when this thread runs an event loop. If SubmitOrder ran
    // one while waiting, ran would be true on return. The WaitFor at the end shows that the timer
    // was armed all along.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(order->SubmitOrder(), 0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(WaitFor([&] { return ran; }));
}

// At most RegistrationsInFlight registrations are out at a time and the rest queue in the client.
// Deregistering has to let those already sent be answered first and drop the queued ones, or a
// late registration would bring back a quote just given up.
TEST_F(JuxClientTest, RegistrationsNotAwaitedNeverOvertakeTheDeregistration)
{
    server->Orvix().holdRegistrations = true;
    auto quote = client->CreateQuote();
    ASSERT_TRUE(quote);
    // Takes the creation of the quote out of the log, which is compared whole below.
    server->ClearLog();
    // Five more than may be in flight, so five are still queued in the client when the
    // deregistration comes.
    const int n = CJuxQuote::RegistrationsInFlight + 5;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(quote->RegisterQuote(QStringLiteral("S%1").arg(i), QStringLiteral("*")));
    // Counts the sent and the queued ones together. No event loop has run here since the first
    // call, so no answer has been taken in yet.
    EXPECT_EQ(quote->PendingRegistrations(), n);
    EXPECT_TRUE(quote->DeregisterAllQuotes());
    EXPECT_EQ(quote->PendingRegistrations(), 0);
    // The five queued registrations are missing here: they never reached the server.
    QStringList expected;
    for (int i = 0; i < CJuxQuote::RegistrationsInFlight; ++i)
        expected.append(QStringLiteral("RegisterQuote S%1,*").arg(i));
    expected.append(QStringLiteral("DeregisterAllQuotes"));
    EXPECT_EQ(server->Log(), expected);

    // Once answered, the next ones go out on their own, in order.
    server->ClearLog();
    for (int i = 0; i < n; ++i)
        quote->RegisterQuote(QStringLiteral("T%1").arg(i), QStringLiteral("*"));
    // WaitFor runs the event loop, where each answer makes room for the next queued registration
    // until all have gone out.
    ASSERT_TRUE(WaitFor([&] { return quote->PendingRegistrations() == 0; }));
    const QStringList log = server->Log();
    ASSERT_EQ(log.size(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(log[i], QStringLiteral("RegisterQuote T%1,*").arg(i));
}

TEST_F(JuxClientTest, EventsArriveAsRecords)
{
    auto events = client->CreateEvents();
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->SetEventMode(true));
    auto quote = client->CreateQuote();
    ASSERT_TRUE(quote);
    QList<JuxOrderUpdate> updates;
    QList<JuxQuoteSnap> snaps;
    events->onOrderUpdate = [&](const JuxOrderUpdate& u) { updates.append(u); };
    quote->onQuoteSnap = [&](const JuxQuoteSnap& q) { snaps.append(q); };
    // The fields travel as one map of names to values, and the client turns it into a record with
    // typed members.
    QVariantMap update{{"bstrBatchId", "B1-3-/bskt"},
                       {"nLvsQuantity", 40},
                       {"fAvgExecPrice", 10.25},
                       {"bstrClOrderId", "DEMO1-20261219-3-1"},
                       {"bstrAction", "x"}};
    // The signal goes to the last client that created an object. Both objects here were created by
    // the same client, so both signals reach it, and the path tells it which object is meant.
    server->Fire(events->Path(), QStringLiteral("com.brevant.Orvix._IJUXEventsEvents"),
                 QStringLiteral("OnJUXOrderUpdate"), {update});
    server->Fire(quote->Path(), QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents"), QStringLiteral("OnJUXQuoteSnap"),
                 {QVariantMap{{"bstrSymbol", "IBM"}, {"fBidPrice", 10.0}, {"nBidSize", -1}}});
    ASSERT_TRUE(WaitFor([&] { return updates.size() == 1 && snaps.size() == 1; }));
    EXPECT_EQ(updates[0].batchId, QStringLiteral("B1-3-/bskt"));
    EXPECT_EQ(updates[0].lvsQuantity, 40);
    EXPECT_DOUBLE_EQ(updates[0].avgExecPrice, 10.25);
    // A field can also be read as text under the name it has in the map.
    EXPECT_EQ(updates[0].Text("bstrAction"), QStringLiteral("x"));
    EXPECT_EQ(snaps[0].symbol, QStringLiteral("IBM"));
    EXPECT_DOUBLE_EQ(snaps[0].bidPrice, 10.0);
    // This -1 was sent by the server, unlike the one for askPrice below, which stands for a
    // missing field.
    EXPECT_EQ(snaps[0].bidSize, -1);
    // A field the record lacks is no value.
    EXPECT_EQ(snaps[0].askPrice, -1);
}

// Each object must hear of the shutdown exactly once, whether by the server's notice or by its
// leaving the bus. The counters would show a second call.
TEST_F(JuxClientTest, ShutdownOnceFromTheServerOrFromItsEnd)
{
    auto events = client->CreateEvents();
    auto quote = client->CreateQuote();
    ASSERT_TRUE(events && quote);
    int eventsDown = 0, quoteDown = 0, gone = 0;
    events->onShutdown = [&] { ++eventsDown; };
    quote->onShutdown = [&] { ++quoteDown; };
    client->onServerGone = [&] { ++gone; };
    // The server's own notice for the events object; the quote object's comes with the server's end.
    server->Fire(events->Path(), QStringLiteral("com.brevant.Orvix._IJUXEventsEvents"),
                 QStringLiteral("OnJUXShutdown"));
    ASSERT_TRUE(WaitFor([&] { return eventsDown == 1; }));
    // The notice carried the path of the events object, so the quote object must not have been
    // told.
    EXPECT_EQ(quoteDown, 0);
    server->Die();
    ASSERT_TRUE(WaitFor([&] { return gone == 1; }));
    // The events object had its notice already, so the end of the server must not tell it again.
    EXPECT_EQ(eventsDown, 1);
    EXPECT_EQ(quoteDown, 1);
    EXPECT_TRUE(client->ServerGone());
    CJuxError e;
    // Objects that outlive the server fail with 462, while a new creation fails with 429, the same
    // split as in the error table.
    EXPECT_FALSE(quote->RegisterQuote(QStringLiteral("IBM"), QStringLiteral("*"), &e));
    EXPECT_EQ(e.number, 462);
    EXPECT_FALSE(events->SetEventMode(true, &e));
    EXPECT_EQ(e.number, 462);
    EXPECT_FALSE(client->CreateOrder(&e));
    EXPECT_EQ(e.number, 429);
}

// No event loop runs between the end of the server and the calls, so the client may still believe
// it is there. The result of SetSymbol is not checked because it can go either way; SubmitOrder
// has to give 0 and 462 in both cases.
TEST_F(JuxClientTest, CallsOnAVanishedServerAre462)
{
    auto order = client->CreateOrder();
    ASSERT_TRUE(order);
    server->Die();
    CJuxError e;
    // Whether or not the watcher has told the client yet.
    order->SetSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(order->SubmitOrder(&e), 0);
    EXPECT_EQ(e.number, 462);
}

} // namespace
