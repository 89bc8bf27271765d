// The order and position events against the simulated broker: an order sent through the window
// manager brings its order and trade events to a client on the bus, in order, as records and as
// XML texts; after the fills the position events, the position list and the quantity text agree
// with the cache; an order the broker returns is an order reject.
#include <gtest/gtest.h>

#include "AxEventsListener.h"
#include "AxEventsSim.h"
#include "app/frames/SharedDialogs.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// One order or trade event as the client read it, record or XML.
struct AxEventsSimEvent {
    QString member;
    CAxRecord record;
};

class AxEventsSim : public AxEventsSimBase {
protected:
    // The order and trade events of one symbol and side, in the order they came (the window's
    // orders carry no client order id of their own).
    static std::vector<AxEventsSimEvent> OrderEvents(const AxEventsListener& listener, const QString& sym, char side)
    {
        std::vector<AxEventsSimEvent> out;
        for (const QDBusMessage& m : listener.received) {
            const bool trade = m.member().startsWith(QLatin1String("OnJUXTrade"));
            CAxRecord r(trade ? AxRecordKind::TradeUpdate : AxRecordKind::OrderUpdate);
            const bool read = m.member().endsWith(QLatin1String("Xml"))
                                  ? AxXml::Parse(m.arguments().value(0).toString(), r)
                                  : r.FromMap(AxEventsListener::Map(m));
            if (read && r.Text("bstrSymbol") == sym && r.Text("bstrSide") == QChar(side)) out.push_back({m.member(), r});
        }
        return out;
    }
    // An execution has come, and the order update that says the order is filled.
    static bool Filled(const std::vector<AxEventsSimEvent>& events, int qty)
    {
        bool trade = false, filled = false;
        for (const AxEventsSimEvent& e : events) {
            trade |= e.member.startsWith(QLatin1String("OnJUXTrade"));
            filled |= e.member.startsWith(QLatin1String("OnJUXOrder")) && e.record.Long("nCumExecQuantity") == qty;
        }
        return trade && filled;
    }
    // Order updates up to the fill, then the execution: the order's own sequence.
    static void ExpectFilledInOrder(const std::vector<AxEventsSimEvent>& events, const QString& suffix, int qty)
    {
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().member, QStringLiteral("OnJUXOrderUpdate") + suffix) << "the order comes first";
        int trades = 0, lastCum = 0;
        for (const AxEventsSimEvent& e : events) {
            if (e.member == QStringLiteral("OnJUXTradeUpdate") + suffix) {
                ++trades;
                EXPECT_EQ(e.record.Long("nQuantity"), qty);
                continue;
            }
            ASSERT_EQ(e.member, QStringLiteral("OnJUXOrderUpdate") + suffix);
            EXPECT_GE(e.record.Long("nCumExecQuantity"), lastCum) << "updates in the broker's order";
            lastCum = e.record.Long("nCumExecQuantity");
        }
        EXPECT_EQ(trades, 1);
        EXPECT_EQ(lastCum, qty);
    }
};

const QStringList axEventsSimOrderEvents = {"OnJUXOrderUpdate", "OnJUXTradeUpdate", "OnJUXOrderUpdateXml",
                                            "OnJUXTradeUpdateXml"};

TEST_F(AxEventsSim, OrdersBringTheirEventsInOrderAndThePositionsAgreeWithTheCache)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axev-sim"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    const QString position = client.Create(QStringLiteral("Brevant.JUXPosition"));
    AxEventsListener onEvents, onPosition;
    ASSERT_TRUE(onEvents.Listen(client, events, kAxEventsSource, axEventsSimOrderEvents));
    ASSERT_TRUE(onPosition.Listen(client, position, kAxPositionSource, {"OnJUXPositionUpdate"}));
    const QString positionIface = QStringLiteral("com.brevant.Orvix.IJUXPosition");
    client.Call(events, QStringLiteral("com.brevant.Orvix.IJUXEvents"), QStringLiteral("SetEventMode"), {true});
    client.Call(position, positionIface, QStringLiteral("RegisterPositions"));

    // Records.
    const QString buy = SendAtTheTouch(QStringLiteral("AXFL"), 'B', 100);
    ASSERT_FALSE(buy.isEmpty());
    ASSERT_TRUE(WaitFor([&] {
        return Filled(OrderEvents(onEvents, QStringLiteral("AXFL"), 'B'), 100);
    }, 10000)) << onEvents.Members().join(' ').toStdString();
    ExpectFilledInOrder(OrderEvents(onEvents, QStringLiteral("AXFL"), 'B'), QString(), 100);

    // The real-time position of the fill, as the cache has it.
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"AXFL", 'E', false) == 100; }, 10000));
    QVariantMap live;
    ASSERT_TRUE(WaitFor([&] {
        for (const QDBusMessage& m : onPosition.received) {
            const QVariantMap r = AxEventsListener::Map(m);
            if (r.value("bstrSym") == "AXFL" && !r.value("bMsgSnapShot").toBool()) live = r;
        }
        return live.value("nSharesBot").toInt() == 100;
    }, 10000));
    const CPositionItemEx* cached = Cache().FindPosition(u"DEMO1", u"AXFL", 'E');
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(live.value("bstrAcct").toString(), QStringLiteral("DEMO1"));
    EXPECT_EQ(live.value("nSharesBot").toInt(), cached->m_SharesBot);
    EXPECT_DOUBLE_EQ(live.value("fDollarsBot").toDouble(), cached->m_DollarsBot);

    const QDBusMessage list = client.Call(position, positionIface, QStringLiteral("GetPositionList"));
    ASSERT_EQ(list.type(), QDBusMessage::ReplyMessage) << list.errorMessage().toStdString();
    const auto entries = qdbus_cast<QList<QVariantMap>>(list.arguments().value(0));
    EXPECT_EQ(list.arguments().value(1).toInt(), Cache().CountPositions());
    ASSERT_EQ(entries.size(), Cache().CountPositions());
    const auto listed = std::find_if(entries.begin(), entries.end(), [](const QVariantMap& r) {
        return r.value("bstrSym") == "AXFL" && r.value("bstrAcct") == "DEMO1";
    });
    ASSERT_NE(listed, entries.end());
    EXPECT_EQ(listed->value("nSharesBot").toInt(), 100);
    EXPECT_TRUE(listed->value("bMsgSnapShot").toBool());
    const QDBusMessage qty = client.Call(position, positionIface, QStringLiteral("GetPositionQtyText"),
                                         {QStringLiteral("AXFL"), QStringLiteral("*"), QStringLiteral("DEMO1")});
    EXPECT_EQ(qty.arguments().value(0).toString(), QStringLiteral("100"));

    // XML texts: the sale that closes the position.
    server->Workers().SetXmlMode(true);
    const QString sell = SendAtTheTouch(QStringLiteral("AXFL"), 'S', 100);
    ASSERT_FALSE(sell.isEmpty());
    ASSERT_TRUE(WaitFor([&] {
        return Filled(OrderEvents(onEvents, QStringLiteral("AXFL"), 'S'), 100);
    }, 10000)) << onEvents.Members().join(' ').toStdString();
    const auto sold = OrderEvents(onEvents, QStringLiteral("AXFL"), 'S');
    ExpectFilledInOrder(sold, QStringLiteral("Xml"), 100);
    EXPECT_EQ(sold.front().record.Text("bstrSide"), QStringLiteral("S"));
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"AXFL", 'E', false) == 0; }, 10000));
}

TEST_F(AxEventsSim, AnOrderTheBrokerReturnsIsAnOrderReject)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axev-sim-reject"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener onEvents;
    ASSERT_TRUE(onEvents.Listen(client, events, kAxEventsSource, {"OnJUXOrderReject", "OnJUXOrderRejectXml"}));
    server->Workers().SetMessageObjectMode(false);
    CSharedDialogs saved = SharedDialogs();
    int asked = 0;
    // The trader declines to send it again with a locate.
    SharedDialogs().confirmNysePlus = [&](CWnd*, const COrderMsg&, bool, const QString&, QString&, qint32&,
                                          qint64&) { return ++asked, false; };
    // A short sale to NYSE+ without a locate comes back with its reason.
    COrderMsg shortSale;
    FillOrder(shortSale, QStringLiteral("AXRJ"), 'T', 100, 0, QStringLiteral("NYSE+"));
    EXPECT_FALSE(Global().m_pWindowManager->SendOrder(shortSale, &host.window, nullptr).isEmpty());
    const bool rejected = WaitFor([&] { return !onEvents.received.isEmpty(); }, 10000);
    SharedDialogs() = saved;
    ASSERT_TRUE(rejected) << broker.sim.StdErr().constData();
    ASSERT_EQ(onEvents.received[0].member(), QStringLiteral("OnJUXOrderReject"));
    const QVariantMap r = AxEventsListener::Map(onEvents.received[0]);
    EXPECT_EQ(r.value("bstrSymbol").toString(), QStringLiteral("AXRJ"));
    EXPECT_EQ(r.value("nQuantity").toInt(), 100);
    EXPECT_NE(r.value("nRejectReason").toInt(), 0);
    EXPECT_EQ(asked, 1) << "the returned order's own handling goes on";
}

} // namespace
