// The order, position and account event handlers on the bus: one event per live client, the
// form of an order event taken when it fires (a switch changed while it waits changes its form and
// loses nothing), detached and released clients, shutdown notices after everything pending, and
// each position client's own real-time flag.
#include <gtest/gtest.h>

#include <QDBusObjectPath>

#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "automation/AxPosition.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// Drives the server's event workers and checks what clients receive over the bus. A test creates
// objects through a bus client, attaches listeners, queues events with the Queue calls and waits
// for the signals; the return value of a handler's Queue call tells how many events were queued.
// Where timing matters, the queue is held while events are added or switches changed, then let go
// or stopped. The switches for message objects and XML belong to the server and so act on every
// client. The later tests put a sequence number into a field of each record, which turns lost,
// doubled or reordered events into a plain list comparison.
class AxEventsWorkersTest : public AxServerFixture {
protected:
    // A skip or a fatal failure in the base SetUp returns from that function alone, so it is asked
    // for here before the server is touched.
    void SetUp() override
    {
        AxServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Allow(true);
    }

    // The station type defaults to one on which account updates are sent; a test passes 'T' to see
    // them withheld. A later call replaces the rights while the server runs.
    void Allow(bool allowed, char stationType = 'S')
    {
        // The callbacks capture by value because they are kept after this function's parameters
        // are gone.
        Workers().SetRights({[allowed] { return allowed; }, [] { return false; }, [stationType] { return stationType; }});
    }
    CAxWorkers& Workers() { return server->Workers(); }
    // Runs the server's loop until nothing is pending.
    bool Drained() { return WaitFor([&] { return server->Events().Pending() == 0; }); }
};

// The quantity doubles as a sequence number in the burst tests, which read it back to check the
// order of arrival.
std::unique_ptr<COrderUpdateMsg> AxEventsOrder(const char* clOrdId, int qty)
{
    auto msg = std::make_unique<COrderUpdateMsg>();
    msg->m_Sym = QStringLiteral("IBM");
    msg->m_Acct = QStringLiteral("DEMO1");
    msg->m_Side = 'B';
    msg->m_Qty = qty;
    msg->m_ClOrdId = QString::fromLatin1(clOrdId);
    return msg;
}

// The dollars are ten times the shares, so a listener can check that both came from the same
// message: 3 bought must arrive with 30.0.
std::unique_ptr<CPositionMsg> AxEventsPosition(const char* sym, int bought)
{
    auto msg = std::make_unique<CPositionMsg>();
    msg->m_Acct = QStringLiteral("AXEV1");
    msg->m_Sym = QString::fromLatin1(sym);
    msg->m_SharesBot = bought;
    msg->m_DollarsBot = bought * 10.0;
    return msg;
}

// The switches are given twice because an order event waits between queueing and firing. The event
// is the signal the client must get in the end.
struct AxEventsSwitchCase {
    const char* name;
    bool objectsQueued, xmlQueued; // the switches when the event is queued
    bool objectsFired, xmlFired;   // and when it fires
    const char* event;
};

class AxEventsSwitchTest : public AxEventsWorkersTest, public ::testing::WithParamInterface<AxEventsSwitchCase> {};

// The switches at firing decide, with one exception: an event queued without a message copy cannot
// become an object later. With both switches on, the object form wins over XML.
const AxEventsSwitchCase axEventsSwitchCases[] = {
    {"ObjectsThenXml", true, false, false, true, "OnJUXOrderUpdateXml"},
    {"RecordsThenXml", false, false, false, true, "OnJUXOrderUpdateXml"},
    {"XmlThenRecords", false, true, false, false, "OnJUXOrderUpdate"},
    // Without a message copy the record goes.
    {"RecordsThenObjects", false, false, true, false, "OnJUXOrderUpdate"},
    {"ObjectsThroughout", true, true, true, true, "OnJUXOrderUpdateMsg"},
};

TEST_P(AxEventsSwitchTest, ASwitchChangedWhileAnOrderEventWaitsChangesItsFormAndLosesNothing)
{
    const AxEventsSwitchCase& c = GetParam();
    AxBusClient client(QStringLiteral("axev-switch"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener events;
    // Listening for the three forms lets an event in the wrong form arrive and be named by the
    // check below, where otherwise the wait would just run out.
    ASSERT_TRUE(events.Listen(client, path, kAxEventsSource,
                              {"OnJUXOrderUpdate", "OnJUXOrderUpdateXml", "OnJUXOrderUpdateMsg"}));
    Workers().SetMessageObjectMode(c.objectsQueued);
    Workers().SetXmlMode(c.xmlQueued);
    const auto order = AxEventsOrder("SW-1", 300);
    // Held before the event is queued; otherwise it could fire under the first pair of switches
    // and the case would test nothing.
    server->Events().SetHeld(true); // the worker waits until the switches have changed
    ASSERT_EQ(Workers().QueueOrderUpdateEvent(*order), 1);
    Workers().SetMessageObjectMode(c.objectsFired);
    Workers().SetXmlMode(c.xmlFired);
    server->Events().SetHeld(false);

    ASSERT_TRUE(WaitFor([&] { return events.received.size() == 1; }));
    const QDBusMessage& m = events.received[0];
    ASSERT_EQ(m.member(), QLatin1String(c.event));
    // The object form carries a path and no values, so the client reads the order back through the
    // properties of the object at that path.
    if (m.member().endsWith(QLatin1String("Msg"))) {
        const QString object = qvariant_cast<QDBusObjectPath>(m.arguments().value(0)).path();
        const QDBusMessage all = client.Call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("GetAll"), {QStringLiteral("com.brevant.Orvix.IJUXOrderUpdateMsg")});
        const QVariantMap p = qdbus_cast<QVariantMap>(all.arguments().value(0));
        EXPECT_EQ(p.value("ClOrderId").toString(), QStringLiteral("SW-1"));
        EXPECT_EQ(p.value("Quantity").toInt(), 300);
        // There is no record in this form to compare below.
        return;
    }
    CAxRecord back(AxRecordKind::OrderUpdate);
    if (m.member().endsWith(QLatin1String("Xml")))
        ASSERT_TRUE(AxXml::Parse(m.arguments().value(0).toString(), back));
    else
        ASSERT_TRUE(back.FromMap(AxEventsListener::Map(m)));
    EXPECT_EQ(back.Text("bstrClOrderId"), QStringLiteral("SW-1"));
    EXPECT_EQ(back.Long("nQuantity"), 300);
}

INSTANTIATE_TEST_SUITE_P(Forms, AxEventsSwitchTest, ::testing::ValuesIn(axEventsSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AxEventsWorkersTest, SetEventModeSwitchesEveryClientsOrderEvents)
{
    AxBusClient client(QStringLiteral("axev-mode"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents.1"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(Workers().MessageObjectMode()) << "message objects at start";
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXEvents");
    // True asks for records, so it turns the message object mode off; false turns it on again.
    EXPECT_EQ(client.Call(path, iface, QStringLiteral("SetEventMode"), {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Workers().MessageObjectMode());
    EXPECT_EQ(Workers().OrderForm(), AxOrderEventForm::Record);
    Workers().SetXmlMode(true);
    EXPECT_EQ(Workers().OrderForm(), AxOrderEventForm::Xml);
    client.Call(path, iface, QStringLiteral("SetEventMode"), {false});
    // The XML switch is still on here, but message objects take precedence over it.
    EXPECT_EQ(Workers().OrderForm(), AxOrderEventForm::MessageObject);
}

TEST_F(AxEventsWorkersTest, EachClientGetsItsOwnEventsAndADetachedOneTakesItsPendingEventsWithIt)
{
    AxBusClient first(QStringLiteral("axev-first")), second(QStringLiteral("axev-second"));
    const QString a = first.Create(QStringLiteral("Brevant.JUXEvents"));
    const QString b = second.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener onA, onB;
    ASSERT_TRUE(onA.Listen(first, a, kAxEventsSource, {"OnJUXOrderUpdate"}));
    ASSERT_TRUE(onB.Listen(second, b, kAxEventsSource, {"OnJUXOrderUpdate"}));
    Workers().SetMessageObjectMode(false);
    // Holding the queue makes the pending counts below exact, as nothing can fire between the
    // calls.
    server->Events().SetHeld(true);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("TWO", i)), 2);
    // Three orders for two clients make six events, each client having its own.
    EXPECT_EQ(Workers().PendingEventCount("JUXEvents"), 6);
    // b goes before anything fires: its three events go with it, a's stay and fire in order.
    dynamic_cast<CAxEventClient*>(server->FindObject(b))->Detach();
    EXPECT_EQ(Workers().PendingEventCount("JUXEvents"), 3);
    EXPECT_EQ(Workers().LiveClientCount("JUXEvents"), 1);
    server->Events().SetHeld(false);
    ASSERT_TRUE(WaitFor([&] { return onA.received.size() == 3; }));
    // The quantities must come as 1, 2, 3, which shows that removing the other client's events did
    // not disturb the order of these.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AxEventsListener::Map(onA.received[i]).value("nQuantity").toInt(), i + 1);
    EXPECT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("TWO", 4)), 1) << "a detached client gets no more";
    ASSERT_TRUE(WaitFor([&] { return onA.received.size() == 4; }));
    // The condition is never true, so this simply runs the event loop for 100 ms and gives a stray
    // event to the detached client time to arrive.
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(onB.received.isEmpty());

    // Nothing at all without the station's automation right.
    Allow(false);
    EXPECT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("NO", 1)), 0);
}

TEST_F(AxEventsWorkersTest, LinkAndDropEventsAreRecordsWhateverTheSwitches)
{
    AxBusClient client(QStringLiteral("axev-link"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener events;
    ASSERT_TRUE(events.Listen(client, path, kAxEventsSource, {"OnJUXLinkSymbol", "OnJUXWindowSymbol"}));
    // Message objects are on by default and XML is switched on as well, yet the listener asks just
    // for the record signals and must get both events that way.
    Workers().SetXmlMode(true);
    EXPECT_EQ(Workers().QueueLinkSymbolEvent(0, QStringLiteral("IBM"), QString()), 0) << "group 0 links nothing";
    EXPECT_EQ(Workers().QueueLinkSymbolEvent(3, QStringLiteral("IBM"), QString()), 1);
    // The symbol and text are queued with blanks around them and must reach the client trimmed, as
    // MSFT and O.
    EXPECT_EQ(Workers().QueueSymbolDropEvent(2, QStringLiteral(" MSFT "), QStringLiteral(" O ")), 1);
    ASSERT_TRUE(WaitFor([&] { return events.received.size() == 2; }));
    EXPECT_EQ(events.Members(), QStringList({"OnJUXLinkSymbol", "OnJUXWindowSymbol"}));
    EXPECT_EQ(AxEventsListener::Map(events.received[0]).value("nLinkGroup").toInt(), 3);
    const QVariantMap drop = AxEventsListener::Map(events.received[1]);
    EXPECT_EQ(drop.value("bstrSymbol").toString(), QStringLiteral("MSFT"));
    EXPECT_EQ(drop.value("bstrText").toString(), QStringLiteral("O"));
}

TEST_F(AxEventsWorkersTest, AccountUpdatesReachEveryAccountObjectButNotOnATraderStation)
{
    AxBusClient client(QStringLiteral("axev-acct"));
    const QString one = client.Create(QStringLiteral("Brevant.JUXAcctMaint"));
    const QString two = client.Create(QStringLiteral("Brevant.JUXAcctMaint"));
    AxEventsListener onOne, onTwo;
    ASSERT_TRUE(onOne.Listen(client, one, kAxAcctSource, {"OnJUXAcctUpdate", "OnJUXAcctUpdateXml"}));
    ASSERT_TRUE(onTwo.Listen(client, two, kAxAcctSource, {"OnJUXAcctUpdate", "OnJUXAcctUpdateXml"}));
    CAcctMaintRqstMsg update;
    update.m_Acct = QStringLiteral("DEMO1");
    update.m_AcctStatus = 2;
    // This value is exact in binary, so it can be compared with plain equality after its trip over
    // the bus.
    update.m_DayBuyPower = 250000.5;
    ASSERT_EQ(Workers().QueueAcctUpdateEvent(update), 2);
    // Account events differ from order events here: the first event stays a record even if it is
    // still waiting when the switch changes.
    Workers().SetXmlMode(true);
    ASSERT_EQ(Workers().QueueAcctUpdateEvent(update), 2) << "the form is taken when queued";
    // On this station type the call queues nothing, so each listener must end with two events and
    // not three.
    Allow(true, 'T');
    EXPECT_EQ(Workers().QueueAcctUpdateEvent(update), 0);
    ASSERT_TRUE(WaitFor([&] { return onOne.received.size() == 2 && onTwo.received.size() == 2; }));
    EXPECT_EQ(onOne.Members(), QStringList({"OnJUXAcctUpdate", "OnJUXAcctUpdateXml"}));
    const QVariantMap r = AxEventsListener::Map(onTwo.received[0]);
    EXPECT_EQ(r.value("lStatus").toInt(), 2);
    EXPECT_EQ(r.value("fDayBp").toDouble(), 250000.5);
    // The message set a status but not the flag that goes with it, and the record keeps the two
    // apart.
    EXPECT_FALSE(r.value("bSetStatusFlag").toBool());
    CAxRecord xml(AxRecordKind::AcctUpdate);
    ASSERT_TRUE(AxXml::Parse(onOne.received[1].arguments().value(0).toString(), xml));
    EXPECT_EQ(xml.Text("bstrAcct"), QStringLiteral("DEMO1"));
}

TEST_F(AxEventsWorkersTest, ShutdownFiresWhatIsPendingThenTheNotices)
{
    AxBusClient client(QStringLiteral("axev-stop"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    const QString position = client.Create(QStringLiteral("Brevant.JUXPosition"));
    AxEventsListener onEvents, onPosition;
    ASSERT_TRUE(onEvents.Listen(client, events, kAxEventsSource, {"OnJUXOrderUpdate", "OnJUXShutdown"}));
    ASSERT_TRUE(onPosition.Listen(client, position, kAxPositionSource, {"OnJUXPositionUpdate", "OnJUXShutdown"}));
    Workers().SetMessageObjectMode(false);
    server->Events().SetHeld(true); // still waiting when the server stops
    ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("LAST", 5)), 1);
    CPositionRplyMsg reply;
    reply.m_items.append(new CPositionItem);
    reply.m_items.last()->m_Acct = QStringLiteral("AXEV1");
    reply.m_items.last()->m_Sym = QStringLiteral("IBM");
    // This client has not registered for real-time positions, but positions from a reply reach it
    // all the same.
    ASSERT_EQ(Workers().QueuePositionReplyEvents(reply), 1);
    // The queue is still held, so Stop itself has to let the waiting events out before the
    // shutdown notices and the removal of the objects.
    server->Stop();
    EXPECT_EQ(server->ObjectCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return onEvents.received.size() == 2 && onPosition.received.size() == 2; }));
    EXPECT_EQ(onEvents.Members(), QStringList({"OnJUXOrderUpdate", "OnJUXShutdown"}));
    EXPECT_EQ(onPosition.Members(), QStringList({"OnJUXPositionUpdate", "OnJUXShutdown"}));
}

TEST_F(AxEventsWorkersTest, OneClientsReleaseLeavesTheOthersRealTimePositions)
{
    // The snapshots that registering posts hold no position of an earlier test.
    Global().GetCache().ClearAccountTotals();
    AxBusClient first(QStringLiteral("axev-pos-a")), second(QStringLiteral("axev-pos-b"));
    const QString a = first.Create(QStringLiteral("Brevant.JUXPosition"));
    const QString b = second.Create(QStringLiteral("Brevant.JUXPosition"));
    AxEventsListener onB;
    ASSERT_TRUE(onB.Listen(second, b, kAxPositionSource, {"OnJUXPositionUpdate", "OnJUXPositionUpdateXml"}));
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXPosition");
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 1)), 0) << "nobody asked yet";
    // Each client registers its own object. The flag is kept for each one, which the release of a
    // below depends on.
    for (auto [client, path] : {std::pair{&first, a}, std::pair{&second, b}})
        ASSERT_EQ(client->Call(path, iface, QStringLiteral("RegisterPositions")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 2)), 2);
    // Releasing a must take away a's own registration and leave b's alone. The next update is then
    // counted once instead of twice.
    ASSERT_EQ(first.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(a))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 3)), 1) << "b still wants them";
    ASSERT_TRUE(WaitFor([&] { return onB.received.size() == 2; }));
    // The first event b received was the update with 2 shares, so index 1 is the one with 3,
    // queued after the release.
    const QVariantMap r = AxEventsListener::Map(onB.received[1]);
    EXPECT_EQ(r.value("nSharesBot").toInt(), 3);
    EXPECT_EQ(r.value("fDollarsBot").toDouble(), 30.0);
    EXPECT_FALSE(r.value("bMsgSnapShot").toBool());
    EXPECT_EQ(r.value("nSharesPerContract").toInt(), 1) << "a symbol without a quote";
    EXPECT_EQ(r.value("fPremiumMultiplier").toDouble(), 1.0);

    // Deregistered, b still gets the replies' positions: three with the last one marked.
    second.Call(b, iface, QStringLiteral("DeregisterPositions"));
    // The count drops to zero because b has deregistered and a is gone, while the reply further
    // down still reaches b.
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 4)), 0);
    Workers().SetXmlMode(true);
    CPositionRplyMsg reply;
    for (const char* sym : {"A", "B", "C"}) {
        reply.m_items.append(new CPositionItem);
        reply.m_items.last()->m_Acct = QStringLiteral("AXEV1");
        reply.m_items.last()->m_Sym = QString::fromLatin1(sym);
    }
    EXPECT_EQ(Workers().QueuePositionReplyEvents(reply), 3);
    // Two updates came earlier and the reply adds three, so the reply's events are at indexes 2 to
    // 4.
    ASSERT_TRUE(WaitFor([&] { return onB.received.size() == 5; }));
    QList<int> last;
    for (int i = 2; i < 5; ++i) {
        ASSERT_EQ(onB.received[i].member(), QStringLiteral("OnJUXPositionUpdateXml"));
        CAxRecord x(AxRecordKind::PositionUpdate);
        ASSERT_TRUE(AxXml::Parse(onB.received[i].arguments().value(0).toString(), x));
        EXPECT_NE(x.Flag("bMsgSnapShot"), 0);
        // Turned into 0 or 1 first, so the comparison does not depend on which nonzero number
        // stands for true.
        last.append(x.Flag("bLast") != 0);
    }
    EXPECT_EQ(last, QList<int>({0, 0, 1}));
}

// ---- the workers themselves: each handler's thread, under bursts, releases and shutdown

// One class of each handler, the record event it takes and the field that carries a sequence.
struct AxWorkersHandler {
    const char* progId;
    const char* source;
    const char* event;
    int kind;
    AxRecordKind record;
    const char* seqField;
};

// The order of the rows matters: the release test takes row 4 for its quote records, and the stop
// test relies on row 0 being the events class.
const AxWorkersHandler axWorkersHandlers[] = {
    {"Brevant.JUXEvents", "com.brevant.Orvix._IJUXEventsEvents", "OnJUXLinkSymbol", AxEventKinds::LinkSymbol,
     AxRecordKind::LinkSymbol, "nLinkGroup"},
    {"Brevant.JUXBook", "com.brevant.Orvix._IJUXBookEvents", "OnJUXBookUpdate", AxEventKinds::BookUpdate,
     AxRecordKind::BookUpdate, "nQty"},
    {"Brevant.JUXPosition", "com.brevant.Orvix._IJUXPositionEvents", "OnJUXPositionUpdate",
     AxEventKinds::PositionUpdate, AxRecordKind::PositionUpdate, "nSharesBot"},
    {"Brevant.JUXAcctMaint", "com.brevant.Orvix._IJUXAcctMaintEvents", "OnJUXAcctUpdate", AxEventKinds::AcctUpdate,
     AxRecordKind::AcctUpdate, "lStatus"},
    {"Brevant.JUXQuote", "com.brevant.Orvix._IJUXQuoteEvents", "OnJUXQuoteUpdate", AxEventKinds::QuoteUpdate,
     AxRecordKind::QuoteUpdate, "nLastSize"},
};

// Just the sequence field is filled. The rest of the record stays as constructed, as the tests
// compare nothing else.
CAxRecord AxWorkersRecord(const AxWorkersHandler& h, int seq)
{
    CAxRecord r(h.record);
    r.SetLong(h.seqField, seq);
    return r;
}

// The sequence numbers one listener received, in arrival order.
QList<int> AxWorkersSeqs(const AxEventsListener& listener, const char* field)
{
    // Shutdown notices are left out because they carry no sequence. A missing field would read as
    // 0, which matches the first event of a burst but no later one.
    QList<int> seqs;
    for (const QDBusMessage& m : listener.received)
        if (m.member() != QLatin1String("OnJUXShutdown"))
            seqs.append(AxEventsListener::Map(m).value(QLatin1String(field)).toInt());
    return seqs;
}

// The expected list for a burst of n: 3 gives 0, 1, 2. Comparing whole lists catches a gap, a
// repeat or a swap alike.
QList<int> AxWorkersRange(int n)
{
    QList<int> seqs;
    for (int i = 0; i < n; ++i)
        seqs.append(i);
    return seqs;
}

// Two objects of every handler's class on one client, each listened to.
struct AxWorkersObjects {
    // The handler points into the static table and the object is borrowed from the server. After
    // Stop the tests use just the handler and the listener, because the server's objects are gone
    // by then.
    struct One {
        const AxWorkersHandler* handler;
        CAxObject* object;
        // Held by pointer because a QObject cannot be copied or moved, and the bus connection
        // refers to it by address while the vector grows.
        std::unique_ptr<AxEventsListener> listener;
    };
    std::vector<One> all;

    bool Create(CAxServer& server, AxBusClient& client, int perClass)
    {
        // Objects are added class by class in table order, so with one for each class the indexes
        // of all match those of the table.
        for (const AxWorkersHandler& h : axWorkersHandlers)
            for (int i = 0; i < perClass; ++i) {
                const QString path = client.Create(QLatin1String(h.progId));
                auto listener = std::make_unique<AxEventsListener>();
                // Listening comes before any event is queued and includes the shutdown notice, so
                // a test can also see that the notice arrives last.
                if (!listener->Listen(client, path, QLatin1String(h.source), {QLatin1String(h.event), "OnJUXShutdown"}))
                    return false;
                all.push_back({&h, server.FindObject(path), std::move(listener)});
                // FindObject gives null for a path the server does not know. Failing here keeps
                // the tests from dereferencing it later.
                if (!all.back().object) return false;
            }
        return true;
    }
};

TEST_F(AxEventsWorkersTest, EveryObjectKeepsItsOrderUnderABurstFromEveryHandler)
{
    AxBusClient client(QStringLiteral("axev-burst"));
    AxWorkersObjects objects;
    ASSERT_TRUE(objects.Create(*server, client, 2));
    constexpr int burst = 1000;
    // FiredCount is a running total, so the test compares the difference from this point. Two
    // objects of five classes at 1000 each make 10000.
    const qint64 firedBefore = server->Events().FiredCount();
    // Interleaved as the message handlers would: every object's event i before any object's i + 1.
    for (int i = 0; i < burst; ++i)
        for (const auto& one : objects.all)
            ASSERT_TRUE(server->Events().QueueRecord(*one.object, one.handler->kind, AxWorkersRecord(*one.handler, i)));
    // The wait is for every listener to reach the burst size; the list comparison afterwards would
    // show any event too many.
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::all_of(objects.all.begin(), objects.all.end(),
                               [](const auto& one) { return one.listener->received.size() >= burst; });
        },
        30000));
    // Order is promised for each object by itself. Nothing is checked about how events of
    // different objects interleave.
    for (const auto& one : objects.all)
        EXPECT_EQ(AxWorkersSeqs(*one.listener, one.handler->seqField), AxWorkersRange(burst)) << one.handler->progId;
    EXPECT_EQ(server->Events().FiredCount() - firedBefore, qint64(burst * objects.all.size()));
    EXPECT_EQ(server->Events().Pending(), 0);
}

// The burst has to be large enough that the release lands while events are still waiting, or the
// test's last count check fails.
struct AxWorkersReleaseCase {
    const char* name;
    bool orderEventsAsObjects; // an events object taking order events as new message objects, else quotes
    int burst;
};

class AxWorkersReleaseTest : public AxEventsWorkersTest, public ::testing::WithParamInterface<AxWorkersReleaseCase> {};

TEST_P(AxWorkersReleaseTest, AReleaseWhileABurstFiresStopsItsEventsAtOnce)
{
    // The two kinds of burst take different routes: order events go through the handler and its
    // switches, while quote records go straight into the queue for one object.
    const AxWorkersReleaseCase& c = GetParam();
    AxBusClient client(QStringLiteral("axev-release"));
    const QString path = client.Create(QLatin1String(c.orderEventsAsObjects ? "Brevant.JUXEvents" : "Brevant.JUXQuote"));
    AxEventsListener events;
    ASSERT_TRUE(c.orderEventsAsObjects
                    ? events.Listen(client, path, kAxEventsSource, {"OnJUXOrderUpdateMsg", "OnJUXOrderUpdate"})
                    : events.Listen(client, path, kAxQuoteSource, {"OnJUXQuoteUpdate"}));
    CAxObject* object = server->FindObject(path);
    ASSERT_NE(object, nullptr);
    // Held until the whole burst is queued, so the worker starts with a full backlog.
    server->Events().SetHeld(true);
    for (int i = 0; i < c.burst; ++i) {
        if (c.orderEventsAsObjects)
            ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("REL", i)), 1);
        else
            ASSERT_TRUE(server->Events().QueueRecord(*object, AxEventKinds::QuoteUpdate,
                                                     AxWorkersRecord(axWorkersHandlers[4], i)));
    }
    server->Events().SetHeld(false);
    // A few events must have reached the client first, so that the release comes in the middle of
    // the firing and not before it.
    ASSERT_TRUE(WaitFor([&] { return events.received.size() >= 20; }));
    ASSERT_EQ(client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path))}).type(),
              QDBusMessage::ReplyMessage);
    // The released object's waiting events are dropped with it, so nothing is left pending by the
    // time the reply arrives.
    EXPECT_EQ(server->Events().Pending(), 0);
    // Everything sent went before the release's reply, which the client has had: nothing more comes.
    client.CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXApp")});
    // The count is read after the second round trip, when signals sent ahead of the release reply
    // have been delivered, and must then stay the same for 300 ms.
    const qsizetype atRelease = events.received.size();
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(events.received.size(), atRelease);
    EXPECT_LT(atRelease, c.burst) << "the release came while the burst fired";
    for (qsizetype i = 0; i < atRelease; ++i) {
        const QDBusMessage& m = events.received[i];
        if (c.orderEventsAsObjects) {
            ASSERT_EQ(m.member(), QStringLiteral("OnJUXOrderUpdateMsg"));
            const QString msg = qvariant_cast<QDBusObjectPath>(m.arguments().value(0)).path();
            // The message objects handed out earlier outlive the events object they came from, so
            // the client can still read them after the release.
            ASSERT_NE(server->FindObject(msg), nullptr) << "a message object stays its client's";
        } else {
            // The number must equal the index, so what arrived is an unbroken start of the burst:
            // the release cuts off the end and leaves no gap.
            ASSERT_EQ(AxEventsListener::Map(m).value("nLastSize").toInt(), int(i));
        }
    }
}

// The burst sizes are what give the release time to overtake the firing; a faster worker could
// call for larger ones.
const AxWorkersReleaseCase axWorkersReleaseCases[] = {
    {"QuoteRecords", false, 50000},
    {"OrderEventsAsMessageObjects", true, 3000},
};

INSTANTIATE_TEST_SUITE_P(Bursts, AxWorkersReleaseTest, ::testing::ValuesIn(axWorkersReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AxEventsWorkersTest, StoppingFiresEveryHandlersPendingEventsThenEndsTheWorkers)
{
    AxBusClient client(QStringLiteral("axev-stop-all"));
    AxWorkersObjects objects;
    ASSERT_TRUE(objects.Create(*server, client, 1));
    // A second listener on the first object takes the order events, which keeps them out of the
    // sequence that the object's own listener collects.
    AxEventsListener messages;
    // The first object is of the events class because that class heads the handler table. The path
    // is copied here, before Stop removes the object.
    const QString events = objects.all[0].object->Path();
    ASSERT_TRUE(messages.Listen(client, events, kAxEventsSource, {"OnJUXOrderUpdateMsg"}));
    constexpr int burst = 200;
    // With the queue held, Stop finds the complete backlog of every handler waiting, whatever the
    // speed of the workers.
    server->Events().SetHeld(true);
    for (int i = 0; i < burst; ++i)
        for (const auto& one : objects.all)
            ASSERT_TRUE(server->Events().QueueRecord(*one.object, one.handler->kind, AxWorkersRecord(*one.handler, i)));
    // Order events as message objects need the user-interface thread while the server stops.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("STOP", i)), 1);
    const qint64 firedBefore = server->Events().FiredCount();
    server->Stop();
    EXPECT_EQ(server->Events().Pending(), 0);
    EXPECT_EQ(server->ObjectCount(), 0);
    // Every record, the message-object events and a notice to every object with events.
    EXPECT_EQ(server->Events().FiredCount() - firedBefore, qint64(burst * objects.all.size() + 5 + objects.all.size()));
    ASSERT_TRUE(WaitFor(
        [&] {
            // Reaching 200 does not yet prove that the notice has come, so that is waited for
            // separately below.
            return messages.received.size() == 5 &&
                   std::all_of(objects.all.begin(), objects.all.end(),
                               [](const auto& one) { return one.listener->received.size() >= burst; });
        },
        10000));
    for (const auto& one : objects.all) {
        EXPECT_EQ(AxWorkersSeqs(*one.listener, one.handler->seqField), AxWorkersRange(burst)) << one.handler->progId;
        // One more than the burst, for the shutdown notice. Since it is also the last event,
        // nothing pending was overtaken by it.
        ASSERT_TRUE(WaitFor([&] { return one.listener->received.size() == burst + 1; }));
        EXPECT_EQ(one.listener->received.last().member(), QStringLiteral("OnJUXShutdown")) << one.handler->progId;
    }
}

TEST_F(AxEventsWorkersTest, ASwitchFlippedWhileABurstFiresChangesTheFormOfTheRestAndLosesNone)
{
    AxBusClient client(QStringLiteral("axev-flip"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener events;
    ASSERT_TRUE(events.Listen(client, path, kAxEventsSource, {"OnJUXOrderUpdate", "OnJUXOrderUpdateXml"}));
    // With message objects off, the XML switch alone decides between the two forms listened for.
    Workers().SetMessageObjectMode(false);
    constexpr int burst = 3000;
    for (int i = 0; i < burst; ++i)
        ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("FLIP", i)), 1);
    // One event has to arrive before the switch changes, which makes sure that at least one went
    // as a record.
    ASSERT_TRUE(WaitFor([&] { return !events.received.isEmpty(); }));
    Workers().SetXmlMode(true);
    ASSERT_TRUE(WaitFor([&] { return events.received.size() == burst; }, 20000));
    int xml = 0;
    for (int i = 0; i < burst; ++i) {
        const QDBusMessage& m = events.received[i];
        CAxRecord back(AxRecordKind::OrderUpdate);
        if (m.member() == QLatin1String("OnJUXOrderUpdateXml")) {
            ++xml;
            ASSERT_TRUE(AxXml::Parse(m.arguments().value(0).toString(), back));
        } else {
            // The worker fires in order, so the forms must fall into two blocks, records first and
            // then XML, with no return to records.
            ASSERT_EQ(xml, 0) << "once the switch is seen, the rest go as XML";
            ASSERT_TRUE(back.FromMap(AxEventsListener::Map(m)));
        }
        // The quantity is the position in the burst, whichever form carried it, so the change of
        // form lost, repeated or moved nothing.
        ASSERT_EQ(back.Long("nQuantity"), i);
    }
    // Both forms must occur. If the whole burst had fired before the switch, no XML would be seen
    // and the test would have shown nothing about a change in mid-burst.
    EXPECT_GT(xml, 0);
    EXPECT_LT(xml, burst);
}

} // namespace
