// The event queue: events reach the creator of their object alone, in the order queued, in the
// form their kind (or, for order events, the form chosen at firing) gives.
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <atomic>

#include "AxBusClient.h"
#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "automation/AxXml.h"
#include "common/TestWait.h"
#include "protocol/framework/BaseMsg.h"

namespace {

class AxDataEventsTest : public AxServerFixture {
protected:
    CAxEventQueue& Events() { return server->Events(); }
};

CAxRecord AxDataQuote(int size)
{
    CAxRecord r(AxRecordKind::QuoteUpdate);
    r.SetText("bstrSymbol", QStringLiteral("IBM"));
    r.SetLong("nLastSize", size);
    r.SetDouble("fLastPrice", 187.25);
    r.SetFlag("bLastPrice", 1);
    return r;
}

TEST_F(AxDataEventsTest, QuoteEventsReachTheCreatorAloneInOrder)
{
    AxBusClient creator(QStringLiteral("axdata-creator"));
    AxBusClient stranger(QStringLiteral("axdata-stranger"));
    const QString path = creator.Create(QStringLiteral("Brevant.JUXQuote.1"));
    CAxObject* quote = server->FindObject(path);
    ASSERT_NE(quote, nullptr);
    const QStringList names = {QStringLiteral("OnJUXQuoteUpdate"), QStringLiteral("OnJUXQuoteUpdateXml"),
                               QStringLiteral("OnJUXL2Reply"), QStringLiteral("OnJUXShutdown")};
    AxEventsListener mine, theirs;
    ASSERT_TRUE(mine.Listen(creator, path, kAxQuoteSource, names));
    ASSERT_TRUE(theirs.Listen(stranger, path, kAxQuoteSource, names));

    Events().SetHeld(true); // the worker takes nothing until counted
    for (int i = 1; i <= 300; ++i) {
        const int kind = i % 3 == 0 ? AxEventKinds::QuoteUpdateXml : AxEventKinds::QuoteUpdate;
        ASSERT_TRUE(Events().QueueRecord(*quote, kind, AxDataQuote(i)));
    }
    CGenericEvent reply;
    reply.kind = AxEventKinds::L2Reply;
    reply.records.resize(2, CAxRecord(AxRecordKind::L2Update));
    reply.records[0].SetText("bstrSide", QStringLiteral("B"));
    reply.records[1].SetText("bstrSide", QStringLiteral("S"));
    ASSERT_TRUE(Events().Queue(*quote, std::move(reply)));
    ASSERT_TRUE(Events().QueueShutdown(*quote));
    EXPECT_EQ(Events().PendingFor(quote->ReceiverId()), 302);
    Events().SetHeld(false);

    ASSERT_TRUE(WaitFor([&] { return mine.received.size() == 302; }));
    for (int i = 1; i <= 300; ++i) {
        const QDBusMessage& m = mine.received[i - 1];
        if (i % 3 == 0) {
            ASSERT_EQ(m.member(), QStringLiteral("OnJUXQuoteUpdateXml"));
            EXPECT_EQ(m.arguments().value(0).toString(), AxXml::Format(AxDataQuote(i)));
        } else {
            ASSERT_EQ(m.member(), QStringLiteral("OnJUXQuoteUpdate"));
            CAxRecord back(AxRecordKind::QuoteUpdate);
            ASSERT_TRUE(back.FromMap(AxEventsListener::Map(m)));
            EXPECT_EQ(back.Long("nLastSize"), i);
            EXPECT_EQ(back.Double("fLastPrice"), 187.25);
        }
    }
    const QDBusMessage& l2 = mine.received[300];
    EXPECT_EQ(l2.member(), QStringLiteral("OnJUXL2Reply"));
    EXPECT_EQ(l2.signature(), QStringLiteral("aa{sv}"));
    const auto entries = qdbus_cast<QList<QVariantMap>>(l2.arguments().value(0));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].value(QStringLiteral("bstrSide")).toString(), QStringLiteral("S"));
    EXPECT_EQ(mine.received[301].member(), QStringLiteral("OnJUXShutdown"));
    EXPECT_EQ(Events().Pending(), 0);
    WaitFor([] { return false; }, 200);
    EXPECT_TRUE(theirs.received.isEmpty());
}

TEST_F(AxDataEventsTest, AKindOrPayloadThatDoesNotFitTheObjectIsRefused)
{
    AxBusClient client(QStringLiteral("axdata-refuse"));
    CAxObject* quote = server->FindObject(client.Create(QStringLiteral("Brevant.JUXQuote")));
    CAxObject* events = server->FindObject(client.Create(QStringLiteral("Brevant.JUXEvents")));
    CAxObject* order = server->FindObject(client.Create(QStringLiteral("Brevant.JUXOrder")));
    ASSERT_TRUE(quote && events && order);
    EXPECT_FALSE(Events().QueueRecord(*events, AxEventKinds::QuoteUpdate, AxDataQuote(1)));
    EXPECT_FALSE(Events().QueueRecord(*quote, AxEventKinds::QuoteSnap, AxDataQuote(1)));
    EXPECT_FALSE(Events().QueueRecord(*quote, 30, AxDataQuote(1)));
    EXPECT_FALSE(Events().QueueShutdown(*order));
    CGenericEvent empty;
    empty.kind = AxEventKinds::OrderUpdate;
    EXPECT_FALSE(Events().Queue(*events, std::move(empty)));
    EXPECT_EQ(Events().Pending(), 0);
    EXPECT_TRUE(Events().QueueShutdown(*events));
}

CAxRecord AxDataOrder(int seq)
{
    CAxRecord r(AxRecordKind::OrderUpdate);
    r.SetLong("nSeqNo", seq);
    r.SetText("bstrSymbol", QStringLiteral("IBM"));
    r.SetText("bstrSide", QStringLiteral("B"));
    r.SetLong("nQuantity", 100);
    return r;
}

TEST_F(AxDataEventsTest, OrderEventsTakeTheFormChosenWhenTheyFire)
{
    AxBusClient client(QStringLiteral("axdata-orders"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXEvents.1"));
    CAxObject* events = server->FindObject(path);
    ASSERT_NE(events, nullptr);
    AxEventsListener got;
    ASSERT_TRUE(got.Listen(client, path, kAxEventsSource,
                           {QStringLiteral("OnJUXOrderUpdate"), QStringLiteral("OnJUXOrderUpdateXml"),
                            QStringLiteral("OnJUXOrderUpdateMsg"), QStringLiteral("OnJUXWindowSymbol")}));

    std::atomic<AxOrderEventForm> form{AxOrderEventForm::MessageObject}; // read by the worker
    Events().SetOrderFormChooser([&form] { return form.load(); });
    // Queued while the message-object form is on, fired after the switch to XML: nothing is lost.
    Events().SetHeld(true);
    ASSERT_TRUE(Events().QueueRecord(*events, AxEventKinds::OrderUpdate, AxDataOrder(1)));
    form = AxOrderEventForm::Xml;
    Events().SetHeld(false);
    ASSERT_TRUE(WaitFor([&] { return got.received.size() == 1; }));
    EXPECT_EQ(got.received[0].member(), QStringLiteral("OnJUXOrderUpdateXml"));
    EXPECT_EQ(got.received[0].arguments().value(0).toString(), AxXml::Format(AxDataOrder(1)));

    // The message-object form without a maker, or without a message copy, falls back to the record.
    form = AxOrderEventForm::MessageObject;
    ASSERT_TRUE(Events().QueueRecord(*events, AxEventKinds::OrderUpdate, AxDataOrder(2)));
    ASSERT_TRUE(WaitFor([&] { return got.received.size() == 2; }));
    EXPECT_EQ(got.received[1].member(), QStringLiteral("OnJUXOrderUpdate"));
    EXPECT_EQ(AxEventsListener::Map(got.received[1]).value(QStringLiteral("nSeqNo")).toInt(), 2);

    Events().SetMessageObjectMaker([](const CGenericEvent& e, CAxObject&) {
        return QStringLiteral("/com/brevant/Orvix/JUXOrderUpdateMsg/%1").arg(e.record->Long("nSeqNo"));
    });
    CGenericEvent withCopy;
    withCopy.kind = AxEventKinds::OrderUpdate;
    withCopy.record = AxDataOrder(3);
    withCopy.message = std::make_unique<CBaseMsg>();
    ASSERT_TRUE(Events().Queue(*events, std::move(withCopy)));
    CAxRecord drop(AxRecordKind::WindowSymbol);
    drop.SetLong("nLinkGroup", 4);
    drop.SetText("bstrSymbol", QStringLiteral("MSFT"));
    ASSERT_TRUE(Events().QueueRecord(*events, AxEventKinds::WindowSymbol, drop));
    ASSERT_TRUE(WaitFor([&] { return got.received.size() == 4; }));
    EXPECT_EQ(got.received[2].member(), QStringLiteral("OnJUXOrderUpdateMsg"));
    EXPECT_EQ(qvariant_cast<QDBusObjectPath>(got.received[2].arguments().value(0)).path(),
              QStringLiteral("/com/brevant/Orvix/JUXOrderUpdateMsg/3"));
    EXPECT_EQ(got.received[3].member(), QStringLiteral("OnJUXWindowSymbol"));
    EXPECT_EQ(AxEventsListener::Map(got.received[3]).value(QStringLiteral("bstrSymbol")).toString(),
              QStringLiteral("MSFT"));
}

// A quote object that has events queued for it up to its final release (as a handler on another
// thread may have).
class AxDataLateQuote : public CAxObject {
public:
    AxDataLateQuote(const CAxClass& cls, CAxEventQueue& events) : CAxObject(cls), m_events(events) {}
    void OnFinalRelease() override
    {
        for (int i = 0; i < 3; ++i)
            m_events.QueueRecord(*this, AxEventKinds::QuoteUpdate, AxDataQuote(i));
    }

private:
    CAxEventQueue& m_events;
};

TEST_F(AxDataEventsTest, AReleasedObjectsEventsGoWithIt)
{
    server->SetFactory(QStringLiteral("JUXQuote"), [this](const CAxClass& cls) {
        return std::make_unique<AxDataLateQuote>(cls, Events());
    });
    AxBusClient client(QStringLiteral("axdata-release"));
    const QString kept = client.Create(QStringLiteral("Brevant.JUXQuote"));
    const QString released = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener got;
    ASSERT_TRUE(got.Listen(client, kept, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    ASSERT_TRUE(got.Listen(client, released, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    Events().SetHeld(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Events().QueueRecord(*server->FindObject(kept), AxEventKinds::QuoteUpdate, AxDataQuote(i)));
    client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(released))});
    EXPECT_EQ(Events().Pending(), 3) << "the kept object's alone";
    Events().SetHeld(false);
    ASSERT_TRUE(WaitFor([&] { return got.received.size() == 3; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(got.received.size(), 3);
    for (const QDBusMessage& m : got.received)
        EXPECT_EQ(m.path(), kept);
    EXPECT_EQ(Events().FiredCount(), 3);
}

TEST_F(AxDataEventsTest, StoppingFiresThePendingEventsFirst)
{
    AxBusClient client(QStringLiteral("axdata-stop"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    CAxObject* quote = server->FindObject(path);
    AxEventsListener got;
    ASSERT_TRUE(got.Listen(client, path, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    Events().SetHeld(true);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Events().QueueRecord(*quote, AxEventKinds::QuoteUpdate, AxDataQuote(i)));
    server->Stop(); // before the worker had its turn
    EXPECT_EQ(Events().FiredCount(), 21); // and the shutdown notice
    ASSERT_TRUE(WaitFor([&] { return got.received.size() == 20; }));
    EXPECT_EQ(AxEventsListener::Map(got.received.back()).value(QStringLiteral("nLastSize")).toInt(), 19);
}

} // namespace

