// The read-only message objects on the bus: an order event in the object form is the path of an
// object whose properties show the message with the copies' conversions; every property answers,
// none can be set; a released object is gone, and a client that leaves takes its objects along.
#include <gtest/gtest.h>

#include <QDBusObjectPath>

#include "AxEventsListener.h"
#include "automation/AxMsgObjects.h"
#include "AxTestFixture.h"
#include "common/TestWait.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"

namespace {

const QString axMsgProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Shared setup for the message object tests: Fired queues one event and gives back the path of its
// object, and All reads that object's properties in one call.
class AxMsgObjectsTest : public AxServerFixture {
protected:
    // The base fixture has to run first because ShowBrokers needs its server. A skip or a fatal
    // failure in there ends only the base call, so both are checked here before the server is
    // touched.
    void SetUp() override
    {
        AxServerFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) ShowBrokers(false);
    }

    // Installs a new set of rights, replacing the one from before, so a test can call it again
    // after SetUp has turned brokers off. The flag is captured by value because the callback
    // outlives this call.
    void ShowBrokers(bool show)
    {
        server->Workers().SetRights({[] { return true; }, [show] { return show; }, [] { return 'S'; }});
    }

    // Queues one order event through queue, waits for it and answers the message object's path.
    template <class Queue>
    QString Fired(AxBusClient& client, const char* event, Queue queue)
    {
        // Every failure on the way gives an empty path, so callers can check one value. Each call
        // creates another events object for the client, and nothing here releases it.
        const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
        AxEventsListener listener;
        // Listening comes before queueing, otherwise the event could pass before anyone hears it.
        if (!listener.Listen(client, events, kAxEventsSource, {QLatin1String(event)})) return {};
        // A result below 1 counts as no event queued, which fails at once instead of waiting for a
        // signal that will not come.
        if (queue() < 1) return {};
        if (!WaitFor([&] { return !listener.received.isEmpty(); })) return {};
        // The event's first argument is the object's path. An argument of another type would cast
        // to a default path, which is empty like the other failures.
        return qvariant_cast<QDBusObjectPath>(listener.received[0].arguments().value(0)).path();
    }

    // Reads through GetAll, so a property that cannot answer shows up in the size of the map that
    // the tests compare.
    static QVariantMap All(AxBusClient& client, const QString& path, const char* iface)
    {
        const QDBusMessage reply = client.Call(path, axMsgProperties, QStringLiteral("GetAll"),
                                               {QStringLiteral("com.brevant.Orvix.") + QLatin1String(iface)});
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. After an error reply the caller's own property checks fail as well.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
};

// An order update whose raw values differ from what its object shows: side, price type and
// executing broker are all set so that a conversion has something to change.
std::unique_ptr<COrderUpdateMsg> AxMsgOrderUpdate()
{
    auto owned = std::make_unique<COrderUpdateMsg>();
    COrderUpdateMsg& msg = *owned;
    msg.m_Action = 'A';
    msg.m_Sym = QStringLiteral("IBM");
    msg.m_Acct = QStringLiteral("DEMO1");
    msg.m_Side = 'B';
    msg.m_Qty = 300;
    msg.m_LvsQty = 200;
    msg.m_CumExecQty = 100;
    msg.m_LmtPrice = 187.25;
    msg.m_StpPrice = 187.5;
    msg.m_PriceType = 7;
    // 0x10000 makes the buy a cover, so 'B' is shown as "C"; 0x4 turns price type 7 into 100.
    msg.m_OrderFlags = 0x10000 | 0x4 | 0x8;
    msg.m_OrderFlags2 = 0x40;
    msg.m_ClOrdId = QStringLiteral("MSG-1");
    msg.m_ExecBroker = QStringLiteral("GSCO");
    msg.m_Status = 3;
    msg.m_RecordId = 4711;
    msg.m_Moo = true;
    msg.m_Tif = 'D';
    msg.m_SettlementDate = QStringLiteral("20270105");
    return owned;
}

// Follows one update from the queue to the bus and compares the shown properties with the raw
// message, converted fields and plain ones alike.
TEST_F(AxMsgObjectsTest, AnOrderUpdateComesAsAnObjectShowingTheConvertedCopy)
{
    AxBusClient client(QStringLiteral("axmsg-update"));
    const auto msg = AxMsgOrderUpdate();
    const QString path = Fired(client, "OnJUXOrderUpdateMsg", [&] { return server->Workers().QueueOrderUpdateEvent(*msg); });
    ASSERT_TRUE(path.startsWith(QStringLiteral("/com/brevant/Orvix/JUXOrderUpdateMsg/"))) << path.toStdString();
    const QVariantMap p = All(client, path, "IJUXOrderUpdateMsg");
    // The exact count pins the interface: adding or dropping a property means changing this number
    // too.
    EXPECT_EQ(p.size(), 86) << "every property answers";
    EXPECT_EQ(p.value("Action").toString(), QStringLiteral("A"));
    EXPECT_EQ(p.value("Symbol").toString(), QStringLiteral("IBM"));
    EXPECT_EQ(p.value("Account").toString(), QStringLiteral("DEMO1"));
    EXPECT_EQ(p.value("Side").toString(), QStringLiteral("C")) << "a buy to cover";
    EXPECT_EQ(p.value("Quantity").toInt(), 300);
    EXPECT_EQ(p.value("LvsQuantity").toInt(), 200);
    EXPECT_EQ(p.value("CumExecQuantity").toInt(), 100);
    EXPECT_DOUBLE_EQ(p.value("LmtPrice").toDouble(), 187.25);
    EXPECT_EQ(p.value("PriceType").toInt(), 100) << "a server-held stop";
    EXPECT_EQ(p.value("ClOrderId").toString(), QStringLiteral("MSG-1"));
    EXPECT_EQ(p.value("OrderStatus").toInt(), 3);
    EXPECT_EQ(p.value("OrderRecordId").toInt(), 4711);
    EXPECT_EQ(p.value("Tif").toString(), QStringLiteral("D"));
    // The test message sets no instrument, so this is the value shown without one.
    EXPECT_EQ(p.value("Instrument").toString(), QStringLiteral("E"));
    EXPECT_TRUE(p.value("SvrStpReleased").toBool());
    EXPECT_TRUE(p.value("Moo").toBool());
    EXPECT_FALSE(p.value("Moc").toBool());
    // The message does carry GSCO; the text is empty because SetUp left the broker right off.
    EXPECT_EQ(p.value("ExecBroker").toString(), QString()) << "the station may not see brokers";
    EXPECT_EQ(p.value("SettleDate").toString(), QStringLiteral("20270105")) << "the field as received";
    EXPECT_EQ(p.value("OpenClose").toString(), QString()) << "an unset character is the empty text";
}

// Runs the other three event kinds through the same path, this time with the broker right on, so
// broker and contra must come through unchanged.
TEST_F(AxMsgObjectsTest, TradeRejectAndConfirmationObjectsCarryTheirFields)
{
    // Has to come before the events, as SetUp has just turned brokers off.
    ShowBrokers(true);
    AxBusClient client(QStringLiteral("axmsg-kinds"));

    CTradeUpdateMsg trade;
    trade.m_Side = 'B';
    // On an execution 0x400 marks the cover: with side 'B' the object shows "C". The order flag
    // 0x10000 has no such effect here.
    trade.m_TradeFlags = 0x400;
    trade.m_Qty = 100;
    trade.m_ExecPrice = 10.5;
    trade.m_RecordId = 9;
    trade.m_OrderRecordId = 4711;
    trade.m_ExecBroker = QStringLiteral("GSCO");
    trade.m_Contra = QStringLiteral("MSCO");
    trade.m_PossDupe = true;
    // This one field feeds two properties, Liquidity and NativeLiquidity, and both are checked
    // below.
    trade.m_NativeLiq = QStringLiteral("A");
    trade.m_LastMkt = QStringLiteral("XNAS");
    const QString tradePath =
        Fired(client, "OnJUXTradeUpdateMsg", [&] { return server->Workers().QueueTradeUpdateEvent(trade); });
    const QVariantMap t = All(client, tradePath, "IJUXTradeUpdateMsg");
    EXPECT_EQ(t.size(), 50);
    EXPECT_EQ(t.value("Side").toString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(t.value("ExecPrice").toDouble(), 10.5);
    EXPECT_EQ(t.value("TradeRecordId").toInt(), 9);
    EXPECT_EQ(t.value("OrderRecordId").toInt(), 4711);
    EXPECT_EQ(t.value("ExecBroker").toString(), QStringLiteral("GSCO")) << "the station may see brokers";
    EXPECT_EQ(t.value("Contra").toString(), QStringLiteral("MSCO"));
    EXPECT_TRUE(t.value("PossDupe").toBool());
    EXPECT_EQ(t.value("Liquidity").toString(), QStringLiteral("A"));
    EXPECT_EQ(t.value("NativeLiquidity").toString(), QStringLiteral("A"));
    EXPECT_EQ(t.value("LastMarket").toString(), QStringLiteral("XNAS"));

    COrderMsg reject;
    reject.m_Sym = QStringLiteral("AXRJ");
    reject.m_Side = 'T';
    reject.m_Qty = 100;
    reject.m_ListingExch = 'N';
    // Two reasons, though the object has a single RejectReason: 5 is shown and 7 is dropped.
    reject.m_rejectReasons = {5, 7};
    reject.m_SettlementDate = QStringLiteral("3");
    const QString rejectPath =
        Fired(client, "OnJUXOrderRejectMsg", [&] { return server->Workers().QueueOrderRejectEvent(reject); });
    const QVariantMap r = All(client, rejectPath, "IJUXOrderRejectMsg");
    EXPECT_EQ(r.size(), 74);
    EXPECT_EQ(r.value("RejectReason").toInt(), 5) << "the first reason";
    EXPECT_EQ(r.value("Side").toString(), QStringLiteral("T"));
    EXPECT_EQ(r.value("ListingExchange").toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value("Symbol").toString(), QStringLiteral("AXRJ"));
    EXPECT_EQ(r.value("SettleDate").toString(), QStringLiteral("3")) << "the field as received";

    COrderIdMsg confirm;
    confirm.m_Instrument = 'O';
    confirm.m_MsgConfirm = 'Y';
    confirm.m_RecordId = 4711;
    confirm.m_ClOrdId = QStringLiteral("MSG-1");
    const QString confirmPath =
        Fired(client, "OnJUXOrderConfirmMsg", [&] { return server->Workers().QueueOrderConfirmEvent(confirm); });
    const QVariantMap c = All(client, confirmPath, "IJUXOrderConfirmMsg");
    EXPECT_EQ(c.size(), 8);
    EXPECT_EQ(c.value("Instrument").toString(), QStringLiteral("O"));
    EXPECT_EQ(c.value("MsgConfirm").toString(), QStringLiteral("Y"));
    EXPECT_EQ(c.value("OrderRecordId").toInt(), 4711);
    EXPECT_EQ(c.value("ClOrderId").toString(), QStringLiteral("MSG-1"));
}

// Calls Prepare directly, without the bus. It changes the message it is given, so it must get a
// copy and not a message that others still read.
TEST_F(AxMsgObjectsTest, TheConversionsApplyOnceToTheCopy)
{
    struct Case {
        int priceType;
        qint32 flags;
        int expected;
    };
    // With 0x4, type 7 becomes 100 and 8 becomes 101, while 5 stays 5. 0x20000 gives 102 whatever
    // the type and wins over 0x4: 7 with 0x20004 is 102, not 100. Without flags 7 stays 7.
    for (const Case& c : {Case{7, 0x4, 100}, Case{8, 0x4, 101}, Case{5, 0x4, 5}, Case{5, 0x20000, 102},
                          Case{7, 0x20004, 102}, Case{7, 0, 7}}) {
        // A fresh message for each case, since Prepare overwrites the price type it reads.
        COrderUpdateMsg msg;
        msg.m_PriceType = c.priceType;
        msg.m_OrderFlags = c.flags;
        AxMsgObjects::Prepare(msg, true);
        EXPECT_EQ(msg.m_PriceType, c.expected) << c.priceType << " with " << c.flags;
    }
    COrderUpdateMsg sale;
    sale.m_Side = 'S';
    sale.m_OrderFlags = 0x10000;
    sale.m_SettlementDate = QStringLiteral("1");
    AxMsgObjects::Prepare(sale, true);
    EXPECT_EQ(sale.m_Side, 'S') << "only a buy becomes a cover";
    EXPECT_EQ(sale.m_SettlementDate, QStringLiteral("1")) << "the settlement field stays as received";
    CTradeUpdateMsg trade;
    trade.m_Side = 'B';
    // The flag that makes an order a cover, placed on an execution to show that it is not read
    // there.
    trade.m_TradeFlags = 0x10000;
    trade.m_Contra = QStringLiteral("MSCO");
    // With false as the second argument the contra is cleared; the broker right decides this value
    // for real events.
    AxMsgObjects::Prepare(trade, false);
    EXPECT_EQ(trade.m_Side, 'B') << "an execution's cover is its own trade flag";
    EXPECT_TRUE(trade.m_Contra.isEmpty());
    COrderMsg reject;
    reject.m_rejectReasons = {3, 7};
    // Cuts the list to its first entry even when brokers may be seen: {3, 7} becomes {3}.
    AxMsgObjects::Prepare(reject, true);
    EXPECT_EQ(reject.m_rejectReasons, QList<int>{3});
}

// Goes through an object's life in order: a refused write, a read, a refused release by a
// stranger, the creator's release, and a read that finds nothing.
TEST_F(AxMsgObjectsTest, PropertiesAreReadOnlyAndReleasedObjectsAreGone)
{
    AxBusClient client(QStringLiteral("axmsg-release"));
    const auto msg = AxMsgOrderUpdate();
    const QString path = Fired(client, "OnJUXOrderUpdateMsg", [&] { return server->Workers().QueueOrderUpdateEvent(*msg); });
    ASSERT_FALSE(path.isEmpty());
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXOrderUpdateMsg");
    const QDBusMessage set = client.Call(path, axMsgProperties, QStringLiteral("Set"),
                                         {iface, QStringLiteral("Quantity"), QVariant::fromValue(QDBusVariant(5))});
    EXPECT_EQ(set.errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
    // Reading 300 and not 5 shows that the refused write left the value alone.
    const QDBusMessage get = client.Call(path, axMsgProperties, QStringLiteral("Get"), {iface, QStringLiteral("Quantity")});
    EXPECT_EQ(qvariant_cast<QDBusVariant>(get.arguments().value(0)).variant().toInt(), 300);

    // Another client cannot release it; its creator can.
    AxBusClient other(QStringLiteral("axmsg-other"));
    EXPECT_EQ(other.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path))}).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.InvalidArg"));
    // Success here also shows that the other client's refused attempt did not remove the object.
    EXPECT_EQ(client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(server->FindObject(path), nullptr);
    // A read of a released path gets the server's own error name, which clients can tell apart
    // from a property error.
    EXPECT_EQ(client.Call(path, axMsgProperties, QStringLiteral("Get"), {iface, QStringLiteral("Quantity")}).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.UnknownObject"));
}

// Both objects are confirmed to exist before the client disconnects; otherwise a count of zero
// would prove nothing.
TEST_F(AxMsgObjectsTest, AClientThatLeavesTakesItsMessageObjectsWithIt)
{
    AxBusClient client(QStringLiteral("axmsg-leaves"));
    const auto msg = AxMsgOrderUpdate();
    const QString path = Fired(client, "OnJUXOrderUpdateMsg", [&] { return server->Workers().QueueOrderUpdateEvent(*msg); });
    ASSERT_NE(server->FindObject(path), nullptr);
    // One it made itself goes too.
    const QString made = client.Create(QStringLiteral("Brevant.JUXOrderConfirmMsg"));
    ASSERT_NE(server->FindObject(made), nullptr);
    // No event filled this object, so it shows the default instrument.
    EXPECT_EQ(All(client, made, "IJUXOrderConfirmMsg").value("Instrument").toString(), QStringLiteral("E"));
    client.Disconnect();
    // Zero also covers the events object that Fired created and left behind. The count is polled
    // because the server learns of the departure on its own time.
    EXPECT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; })) << server->ObjectCount();
}

TEST_F(AxMsgObjectsTest, AClientHoldsAtMostTheLimitOfEventObjectsAndTheOldestGoFirst)
{
    // Sets the bound to 3 before any event object exists; all the survivors worked out below
    // depend on it.
    AxMsgObjects::Register(*server, [] { return false; }, 3);
    AxBusClient client(QStringLiteral("axmsg-bound"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    const QString own = client.Create(QStringLiteral("Brevant.JUXOrderUpdateMsg")); // not made for an event
    // One listener serves all rounds, so an index into its list is the event's number from the
    // start of the test.
    AxEventsListener listener;
    ASSERT_TRUE(listener.Listen(client, events, kAxEventsSource, {QStringLiteral("OnJUXOrderUpdateMsg")}));
    const auto msg = AxMsgOrderUpdate();
    // Queues n events and waits until this client has received exactly that many more, so the
    // lookups that follow do not run ahead of delivery.
    auto fire = [&](int n) {
        const qsizetype before = listener.received.size();
        for (int i = 0; i < n; ++i)
            server->Workers().QueueOrderUpdateEvent(*msg);
        return WaitFor([&] { return listener.received.size() == before + n; });
    };
    auto path = [&](int i) { return qvariant_cast<QDBusObjectPath>(listener.received[i].arguments().value(0)).path(); };
    ASSERT_TRUE(fire(5));
    // Five events with a bound of 3: objects 0 and 1 are pushed out, and 2, 3 and 4 remain.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server->FindObject(path(i)) != nullptr, i >= 2) << i;
    EXPECT_NE(server->FindObject(own), nullptr);

    // One the client released leaves room: the next event pushes none out.
    EXPECT_EQ(client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path(3)))}).type(),
              QDBusMessage::ReplyMessage);
    // Releasing 3 left 2 and 4, so object 5 fits as the third.
    ASSERT_TRUE(fire(1));
    EXPECT_NE(server->FindObject(path(2)), nullptr);
    EXPECT_NE(server->FindObject(path(5)), nullptr);
    // Now 2, 4 and 5 fill the bound; object 6 pushes out 2, the oldest, and leaves 4, 5 and 6.
    ASSERT_TRUE(fire(1));
    EXPECT_EQ(server->FindObject(path(2)), nullptr);
    EXPECT_NE(server->FindObject(path(4)), nullptr);
    EXPECT_EQ(All(client, path(6), "IJUXOrderUpdateMsg").value("Quantity").toInt(), 300);

    // Another client's objects are counted on their own.
    AxBusClient other(QStringLiteral("axmsg-bound-other"));
    const QString otherEvents = other.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener otherListener;
    ASSERT_TRUE(otherListener.Listen(other, otherEvents, kAxEventsSource, {QStringLiteral("OnJUXOrderUpdateMsg")}));
    // One queued event now reaches both clients, and each gets an object of its own.
    ASSERT_TRUE(fire(1));
    // fire waits for the first client's listener alone, so the second needs its own wait.
    ASSERT_TRUE(WaitFor([&] { return otherListener.received.size() == 1; }));
    EXPECT_NE(server->FindObject(qvariant_cast<QDBusObjectPath>(otherListener.received[0].arguments().value(0)).path()),
              nullptr);
    // The first client's object 7 pushes out 4 and leaves 5, 6 and 7. If the other client's object
    // shared the count, 5 would have gone as well.
    EXPECT_EQ(server->FindObject(path(4)), nullptr);
    EXPECT_NE(server->FindObject(path(5)), nullptr);
}

} // namespace
