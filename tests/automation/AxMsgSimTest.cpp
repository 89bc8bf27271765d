// Message objects against the simulated broker: with the object form on (as at start), an order
// sent to orvix-sim brings its order and trade events as message object paths; their properties
// agree with the cache's order; a released one is gone and the client's leaving takes the rest.
#include "AxEventsSim.h"

#include <QDBusObjectPath>

#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

class AxMsgSim : public AxEventsSimBase {
protected:
    // The message objects' properties of the events so far, with the event's name.
    QList<std::pair<QString, QVariantMap>> Objects(AxBusClient& client, const AxEventsListener& listener) const
    {
        QList<std::pair<QString, QVariantMap>> out;
        // A copy: the calls below serve the event loop, and events arriving meanwhile grow the list.
        const QList<QDBusMessage> received = listener.received;
        for (const QDBusMessage& m : received) {
            const QString path = qvariant_cast<QDBusObjectPath>(m.arguments().value(0)).path();
            const QString iface = m.member() == QLatin1String("OnJUXTradeUpdateMsg")
                                      ? QStringLiteral("com.brevant.Orvix.IJUXTradeUpdateMsg")
                                      : QStringLiteral("com.brevant.Orvix.IJUXOrderUpdateMsg");
            const QDBusMessage all =
                client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {iface});
            QVariantMap p = qdbus_cast<QVariantMap>(all.arguments().value(0));
            p.insert(QStringLiteral("path"), path);
            out.append({m.member(), p});
        }
        return out;
    }
};

TEST_F(AxMsgSim, AnOrdersEventsComeAsMessageObjectsThatAgreeWithTheCache)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axmsg-sim"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener listener;
    ASSERT_TRUE(listener.Listen(client, events, kAxEventsSource, {"OnJUXOrderUpdateMsg", "OnJUXTradeUpdateMsg"}));
    ASSERT_TRUE(server->Workers().MessageObjectMode()) << "message objects at start";

    const QString sent = SendAtTheTouch(QStringLiteral("AXMO"), 'B', 100);
    ASSERT_FALSE(sent.isEmpty());
    QList<std::pair<QString, QVariantMap>> objects;
    auto filled = [&] {
        objects = Objects(client, listener);
        bool trade = false, done = false;
        for (const auto& [member, p] : objects) {
            trade |= member == QLatin1String("OnJUXTradeUpdateMsg");
            done |= member == QLatin1String("OnJUXOrderUpdateMsg") && p.value("CumExecQuantity").toInt() == 100;
        }
        return trade && done;
    };
    ASSERT_TRUE(WaitFor(filled, 10000)) << listener.Members().join(' ').toStdString();
    ASSERT_EQ(objects.front().first, QStringLiteral("OnJUXOrderUpdateMsg")) << "the order comes first";

    const QVariantMap& last = [&]() -> const QVariantMap& {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (it->first == QLatin1String("OnJUXOrderUpdateMsg")) return it->second;
        return objects.front().second;
    }();
    const COrderUpdateItem* order = Cache().FindOrder(last.value("OrderRecordId").toInt());
    ASSERT_NE(order, nullptr) << "the cache holds the order of the event";
    EXPECT_EQ(last.value("Symbol").toString(), order->m_Sym);
    EXPECT_EQ(last.value("Account").toString(), order->m_Acct);
    EXPECT_EQ(last.value("Side").toString(), QString(QChar(order->m_Side)));
    EXPECT_EQ(last.value("Quantity").toInt(), order->m_Qty);
    EXPECT_EQ(last.value("CumExecQuantity").toInt(), order->m_CumExecQty);
    EXPECT_EQ(last.value("LvsQuantity").toInt(), order->m_LvsQty);
    EXPECT_DOUBLE_EQ(last.value("LmtPrice").toDouble(), order->m_LmtPrice);
    EXPECT_DOUBLE_EQ(last.value("AvgExecPrice").toDouble(), order->m_AvgExecPrice);
    EXPECT_EQ(last.value("Destination").toString(), order->m_Dest);
    EXPECT_EQ(last.value("OrderStatus").toInt(), order->m_Status);
    EXPECT_EQ(last.value("Instrument").toString(), QStringLiteral("E"));
    for (const auto& [member, p] : objects)
        if (member == QLatin1String("OnJUXTradeUpdateMsg")) {
            EXPECT_EQ(p.value("OrderRecordId").toInt(), order->m_RecordId);
            EXPECT_EQ(p.value("Quantity").toInt(), 100);
            EXPECT_DOUBLE_EQ(p.value("ExecPrice").toDouble(), order->m_AvgExecPrice);
        }

    // Released, one is gone; leaving the bus takes the others.
    const QString first = objects.front().second.value("path").toString();
    EXPECT_EQ(client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(first))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(server->FindObject(first), nullptr);
    ASSERT_GT(server->ObjectCount(), 1);
    client.Disconnect();
    EXPECT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }, 10000)) << server->ObjectCount();
}

} // namespace
