// The order, position and account event handlers on the bus: one event per live client, the
// form of an order event taken when it fires (a switch changed while it waits changes its form and
// loses nothing), detached and released clients, shutdown notices after everything pending, and
// each position client's own real-time flag.
#include <gtest/gtest.h>

#include <QDBusObjectPath>

#include "AxEventsListener.h"
#include "automation/AxPosition.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "common/TestWait.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

class AxEventsWorkersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveSessionBus()) GTEST_SKIP() << "no session bus";
        server = std::make_unique<CAxServer>(QDBusConnection::sessionBus(), AxTestService());
        QString error;
        ASSERT_TRUE(server->Start(&error)) << error.toStdString();
        Allow(true);
    }
    void TearDown() override { server.reset(); }

    void Allow(bool allowed, char stationType = 'S')
    {
        Workers().SetRights({[allowed] { return allowed; }, [] { return false; }, [stationType] { return stationType; }});
    }
    CAxWorkers& Workers() { return server->Workers(); }
    // Runs the server's loop until nothing is pending.
    bool Drained() { return WaitFor([&] { return server->Events().Pending() == 0; }); }

    std::unique_ptr<CAxServer> server;
};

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

std::unique_ptr<CPositionMsg> AxEventsPosition(const char* sym, int bought)
{
    auto msg = std::make_unique<CPositionMsg>();
    msg->m_Acct = QStringLiteral("AXEV1");
    msg->m_Sym = QString::fromLatin1(sym);
    msg->m_SharesBot = bought;
    msg->m_DollarsBot = bought * 10.0;
    return msg;
}

struct AxEventsSwitchCase {
    const char* name;
    bool objectsQueued, xmlQueued; // the switches when the event is queued
    bool objectsFired, xmlFired;   // and when it fires
    const char* event;
};

class AxEventsSwitchTest : public AxEventsWorkersTest, public ::testing::WithParamInterface<AxEventsSwitchCase> {};

const AxEventsSwitchCase axEventsSwitchCases[] = {
    {"ObjectsThenXml", true, false, false, true, "OnJUXOrderUpdateXml"},
    {"RecordsThenXml", false, false, false, true, "OnJUXOrderUpdateXml"},
    {"XmlThenRecords", false, true, false, false, "OnJUXOrderUpdate"},
    // Without a message copy the record goes.
    {"RecordsThenObjects", false, false, true, false, "OnJUXOrderUpdate"},
    {"ObjectsThroughout", true, true, true, true, "OnJUXOrderUpdateMsg"},
};

} // namespace

TEST_P(AxEventsSwitchTest, ASwitchChangedWhileAnOrderEventWaitsChangesItsFormAndLosesNothing)
{
    const AxEventsSwitchCase& c = GetParam();
    AxBusClient client(QStringLiteral("axev-switch"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener events;
    ASSERT_TRUE(events.Listen(client, path, kAxEventsSource,
                              {"OnJUXOrderUpdate", "OnJUXOrderUpdateXml", "OnJUXOrderUpdateMsg"}));
    Workers().SetMessageObjectMode(c.objectsQueued);
    Workers().SetXmlMode(c.xmlQueued);
    const auto order = AxEventsOrder("SW-1", 300);
    ASSERT_EQ(Workers().QueueOrderUpdateEvent(*order), 1);
    Workers().SetMessageObjectMode(c.objectsFired);
    Workers().SetXmlMode(c.xmlFired);

    ASSERT_TRUE(WaitFor([&] { return events.received.size() == 1; }));
    const QDBusMessage& m = events.received[0];
    ASSERT_EQ(m.member(), QLatin1String(c.event));
    if (m.member().endsWith(QLatin1String("Msg"))) {
        const QString object = qvariant_cast<QDBusObjectPath>(m.arguments().value(0)).path();
        const QDBusMessage all = client.Call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("GetAll"), {QStringLiteral("com.brevant.Orvix.IJUXOrderUpdateMsg")});
        const QVariantMap p = qdbus_cast<QVariantMap>(all.arguments().value(0));
        EXPECT_EQ(p.value("ClOrderId").toString(), QStringLiteral("SW-1"));
        EXPECT_EQ(p.value("Quantity").toInt(), 300);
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
    EXPECT_EQ(client.Call(path, iface, QStringLiteral("SetEventMode"), {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Workers().MessageObjectMode());
    EXPECT_EQ(Workers().OrderForm(), AxOrderEventForm::Record);
    Workers().SetXmlMode(true);
    EXPECT_EQ(Workers().OrderForm(), AxOrderEventForm::Xml);
    client.Call(path, iface, QStringLiteral("SetEventMode"), {false});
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
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("TWO", i)), 2);
    EXPECT_EQ(Workers().PendingEventCount("JUXEvents"), 6);
    // b goes before anything fires: its three events go with it, a's stay and fire in order.
    dynamic_cast<CAxEventClient*>(server->FindObject(b))->Detach();
    EXPECT_EQ(Workers().PendingEventCount("JUXEvents"), 3);
    EXPECT_EQ(Workers().LiveClientCount("JUXEvents"), 1);
    ASSERT_TRUE(WaitFor([&] { return onA.received.size() == 3; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AxEventsListener::Map(onA.received[i]).value("nQuantity").toInt(), i + 1);
    EXPECT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("TWO", 4)), 1) << "a detached client gets no more";
    ASSERT_TRUE(WaitFor([&] { return onA.received.size() == 4; }));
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
    Workers().SetXmlMode(true);
    EXPECT_EQ(Workers().QueueLinkSymbolEvent(0, QStringLiteral("IBM"), QString()), 0) << "group 0 links nothing";
    EXPECT_EQ(Workers().QueueLinkSymbolEvent(3, QStringLiteral("IBM"), QString()), 1);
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
    update.m_DayBuyPower = 250000.5;
    ASSERT_EQ(Workers().QueueAcctUpdateEvent(update), 2);
    Workers().SetXmlMode(true);
    ASSERT_EQ(Workers().QueueAcctUpdateEvent(update), 2) << "the form is taken when queued";
    Allow(true, 'T');
    EXPECT_EQ(Workers().QueueAcctUpdateEvent(update), 0);
    ASSERT_TRUE(WaitFor([&] { return onOne.received.size() == 2 && onTwo.received.size() == 2; }));
    EXPECT_EQ(onOne.Members(), QStringList({"OnJUXAcctUpdate", "OnJUXAcctUpdateXml"}));
    const QVariantMap r = AxEventsListener::Map(onTwo.received[0]);
    EXPECT_EQ(r.value("lStatus").toInt(), 2);
    EXPECT_EQ(r.value("fDayBp").toDouble(), 250000.5);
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
    ASSERT_EQ(Workers().QueueOrderUpdateEvent(*AxEventsOrder("LAST", 5)), 1);
    CPositionRplyMsg reply;
    reply.m_items.append(new CPositionItem);
    reply.m_items.last()->m_Acct = QStringLiteral("AXEV1");
    reply.m_items.last()->m_Sym = QStringLiteral("IBM");
    ASSERT_EQ(Workers().QueuePositionReplyEvents(reply), 1);
    server->Stop();
    EXPECT_EQ(server->ObjectCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return onEvents.received.size() == 2 && onPosition.received.size() == 2; }));
    EXPECT_EQ(onEvents.Members(), QStringList({"OnJUXOrderUpdate", "OnJUXShutdown"}));
    EXPECT_EQ(onPosition.Members(), QStringList({"OnJUXPositionUpdate", "OnJUXShutdown"}));
}

TEST_F(AxEventsWorkersTest, OneClientsReleaseLeavesTheOthersRealTimePositions)
{
    AxBusClient first(QStringLiteral("axev-pos-a")), second(QStringLiteral("axev-pos-b"));
    const QString a = first.Create(QStringLiteral("Brevant.JUXPosition"));
    const QString b = second.Create(QStringLiteral("Brevant.JUXPosition"));
    AxEventsListener onB;
    ASSERT_TRUE(onB.Listen(second, b, kAxPositionSource, {"OnJUXPositionUpdate", "OnJUXPositionUpdateXml"}));
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXPosition");
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 1)), 0) << "nobody asked yet";
    for (auto [client, path] : {std::pair{&first, a}, std::pair{&second, b}})
        ASSERT_EQ(client->Call(path, iface, QStringLiteral("RegisterPositions")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 2)), 2);
    ASSERT_EQ(first.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(a))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 3)), 1) << "b still wants them";
    ASSERT_TRUE(WaitFor([&] { return onB.received.size() == 2; }));
    const QVariantMap r = AxEventsListener::Map(onB.received[1]);
    EXPECT_EQ(r.value("nSharesBot").toInt(), 3);
    EXPECT_EQ(r.value("fDollarsBot").toDouble(), 30.0);
    EXPECT_FALSE(r.value("bMsgSnapShot").toBool());
    EXPECT_EQ(r.value("nSharesPerContract").toInt(), 1) << "a symbol without a quote";
    EXPECT_EQ(r.value("fPremiumMultiplier").toDouble(), 1.0);

    // Deregistered, b still gets the replies' positions: three with the last one marked.
    second.Call(b, iface, QStringLiteral("DeregisterPositions"));
    EXPECT_EQ(Workers().QueuePositionUpdateEvent(*AxEventsPosition("IBM", 4)), 0);
    Workers().SetXmlMode(true);
    CPositionRplyMsg reply;
    for (const char* sym : {"A", "B", "C"}) {
        reply.m_items.append(new CPositionItem);
        reply.m_items.last()->m_Acct = QStringLiteral("AXEV1");
        reply.m_items.last()->m_Sym = QString::fromLatin1(sym);
    }
    EXPECT_EQ(Workers().QueuePositionReplyEvents(reply), 3);
    ASSERT_TRUE(WaitFor([&] { return onB.received.size() == 5; }));
    QList<int> last;
    for (int i = 2; i < 5; ++i) {
        ASSERT_EQ(onB.received[i].member(), QStringLiteral("OnJUXPositionUpdateXml"));
        CAxRecord x(AxRecordKind::PositionUpdate);
        ASSERT_TRUE(AxXml::Parse(onB.received[i].arguments().value(0).toString(), x));
        EXPECT_NE(x.Flag("bMsgSnapShot"), 0);
        last.append(x.Flag("bLast") != 0);
    }
    EXPECT_EQ(last, QList<int>({0, 0, 1}));
}
