// The order object and the order maintenance object against the simulated broker: a client on
// the bus submits, the order reaches the broker and the cache; a refused order and the unchecked
// flag send nothing; a cancel reaches the broker; a cancel of an order nobody tracks is an error.
#include <gtest/gtest.h>

#include <QDBusVariant>

#include "AxTestFixture.h"
#include "automation/AxOrder.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

const QString kAxSimOrderIface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
const QString kAxSimMaintIface = QStringLiteral("com.brevant.Orvix.IJUXOrderMaint");

// What went out, on its way to the broker.
class AxOrderSimSink : public IOrderSendSink {
public:
    bool Send(COrderMsg& msg) override
    {
        sent.append({msg.m_Sym, msg.m_OrderFlags2, msg.m_Source});
        return Global().SendToServer(msg);
    }
    struct Sent {
        QString sym;
        qint32 flags2;
        char source;
    };
    QList<Sent> sent;
};

class AxOrderSim : public AxSimFixture {
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
        if (!IsSkipped()) Global().GetOrderChecker().SetSendSink(&sink);
    }
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
    void TearDown() override
    {
        Global().GetOrderChecker().SetSendSink(nullptr);
        AxSimFixture::TearDown();
    }
    bool Quote(const QString& sym)
    {
        CQuoteRqstMsg request;
        request.m_Level = 1;
        request.m_SnapQuote = true;
        request.AddSymbol(sym);
        Global().SendToQuoteServers(request, sym, 0, true);
        return WaitFor([&] { return Cache().FindQuoteInfo(sym, 0) != nullptr; });
    }
    // The broker's order of the symbol as the cache knows it (with its record id); null when none.
    const COrderUpdateItem* BrokerOrder(const QString& sym)
    {
        if (CBaseCache::COrderMap* all = Cache().GetOrderMap('E'))
            for (const auto& [key, item] : *all)
                if (item->m_Sym == sym && item->m_RecordId > 0) return item;
        return nullptr;
    }
    // A resting limit buy of the symbol, built property by property.
    QString NewOrder(AxBusClient& client, const QString& sym, const QString& side = QStringLiteral("B"))
    {
        const CQuoteInfo* quote = Cache().FindQuoteInfo(sym, 0);
        const double limit = quote && quote->m_BidPrice > 0 ? quote->m_BidPrice : 1.0;
        const QString path = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
        const std::pair<const char*, QVariant> fields[] = {
            {"Symbol", sym},           {"Side", side},       {"Quantity", 100},
            {"LimitPrice", limit},       {"PriceType", 5},     {"Tif", QStringLiteral("D")},
            {"Account", QStringLiteral("DEMO1")}, {"Destination", QStringLiteral("NSDQ")},
        };
        for (const auto& [name, value] : fields)
            client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                        {kAxSimOrderIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
        return path;
    }
    int Submit(AxBusClient& client, const QString& path)
    {
        const QDBusMessage reply = client.Call(path, kAxSimOrderIface, QStringLiteral("SubmitOrder"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    }

    AxOrderSimSink sink;
};

TEST_F(AxOrderSim, ASubmittedOrderReachesTheBrokerAndTheCacheAndACancelFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXSB")));
    AxBusClient client(QStringLiteral("ax-order-sim"));
    const QString order = NewOrder(client, QStringLiteral("AXSB"));
    ASSERT_EQ(Submit(client, order), 0);
    ASSERT_TRUE(WaitFor([&] { return BrokerOrder(QStringLiteral("AXSB")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].source, 'X');
    const COrderUpdateItem* placed = BrokerOrder(QStringLiteral("AXSB"));
    EXPECT_EQ(placed->m_Qty, 100);
    EXPECT_EQ(placed->m_Acct, QStringLiteral("DEMO1"));

    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    const qint32 recordId = placed->m_RecordId;
    const QDBusMessage cancel = client.Call(maint, kAxSimMaintIface, QStringLiteral("CancelOrderEx"),
                                            {QStringLiteral("DEMO1"), recordId, QString(), QString(), QString()});
    ASSERT_EQ(cancel.type(), QDBusMessage::ReplyMessage) << cancel.errorMessage().toStdString();
    EXPECT_EQ(cancel.arguments().value(0).toInt(), 0);
    EXPECT_TRUE(WaitFor([&] {
        const COrderUpdateItem* o = Cache().FindOrder(recordId);
        return o && o->m_Status == OrderStatus::Canceled;
    }, 10000)) << broker.sim.StdErr().constData();
}

TEST_F(AxOrderSim, ARefusedOrderAnswersItsCodeAndTheUncheckedFlagIsNeverHonoured)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXRF")));
    AxBusClient client(QStringLiteral("ax-order-refused"));
    const QString order = NewOrder(client, QStringLiteral("AXRF"), QStringLiteral("Z"));
    EXPECT_EQ(Submit(client, order), -2);
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxSimOrderIface, QStringLiteral("Side"), QVariant::fromValue(QDBusVariant(QStringLiteral("B")))});
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxSimOrderIface, QStringLiteral("Quantity"), QVariant::fromValue(QDBusVariant(0))});
    EXPECT_EQ(Submit(client, order), -3);
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxSimOrderIface, QStringLiteral("Quantity"), QVariant::fromValue(QDBusVariant(100))});
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxSimOrderIface, QStringLiteral("PriceType"), QVariant::fromValue(QDBusVariant(7))});
    EXPECT_EQ(Submit(client, order), -56) << "a stop order takes no limit price";
    EXPECT_TRUE(sink.sent.isEmpty());

    // An order that carries the unchecked flag goes through every check and out without it.
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxSimOrderIface, QStringLiteral("PriceType"), QVariant::fromValue(QDBusVariant(5))});
    auto* object = dynamic_cast<CAxOrder*>(server->FindObject(order));
    ASSERT_NE(object, nullptr);
    object->Order().m_OrderFlags2 |= COrderChecker::Flag2Unchecked;
    object->Order().m_Qty = 0;
    EXPECT_EQ(Submit(client, order), -3) << "no check is skipped";
    object->Order().m_OrderFlags2 |= COrderChecker::Flag2Unchecked;
    object->Order().m_Qty = 100;
    ASSERT_EQ(Submit(client, order), 0);
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].flags2 & COrderChecker::Flag2Unchecked, 0);
    EXPECT_TRUE(WaitFor([&] { return BrokerOrder(QStringLiteral("AXRF")) != nullptr; }, 10000));
}

TEST_F(AxOrderSim, CancellingAnOrderNobodyTracksIsAnError)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("ax-order-untracked"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    const QVariantList args = {QStringLiteral("DEMO1"), 987654, QString(), QString()};
    const QDBusMessage ex = client.Call(maint, kAxSimMaintIface, QStringLiteral("CancelOrderEx"),
                                        args + QVariantList{QStringLiteral("E")});
    EXPECT_EQ(ex.arguments().value(0).toInt(), -34);
    EXPECT_EQ(client.Call(maint, kAxSimMaintIface, QStringLiteral("CancelOrder"), args).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.CancelRefused"));
    const QVariantList unknownAccount = {QStringLiteral("NOSUCH"), 987654, QString(), QString(), QStringLiteral("E")};
    EXPECT_EQ(client.Call(maint, kAxSimMaintIface, QStringLiteral("CancelOrderEx"), unknownAccount).arguments().value(0).toInt(),
              -1);
    const QString order = NewOrder(client, QStringLiteral("AXUT"));
    const QDBusMessage replace =
        client.Call(order, kAxSimOrderIface, QStringLiteral("ReplaceOrder"), {987654, QString()});
    EXPECT_EQ(replace.arguments().value(0).toInt(), -34);
    EXPECT_TRUE(sink.sent.isEmpty());
}

} // namespace
