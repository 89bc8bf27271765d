// Orders and a cut data link, against the simulated broker behind a fault proxy: an automation
// client sends 150 orders and a window one; the link stalls after the 40th and is cut after the
// 50th. Every order answered as sent is at the broker or reported to its sender as not received
// (order event, reject record, the window's reply, a notice, a line in the log), never both, and
// nothing reaches the broker twice. Orders carry their origin host and address to the broker.
#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QRegularExpression>
#include <map>
#include <set>

#include "common/DayOrder.h"
#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "automation/AxOrder.h"
#include "automation/AxServer.h"
#include "common/FaultProxy.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OrderCxlInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

const QString kLostSym = QStringLiteral("AXLO");

} // namespace

// The window that sends an order: what comes back to it as its requester.
class LostOrdersWindow : public CRegBase {
public:
    qint32 ReceiverId() const override { return 4878; }
    int WindowType() const override { return 101; }
    void OnRequestReply(CBaseMsg& msg) override
    {
        if (msg.GetType() != MsgTypes::OrderMsg) return;
        const auto& order = static_cast<const COrderMsg&>(msg);
        replies.append(order.m_TempId + u'|' + order.m_Text);
        // The cache holds it as rejected by now (a later reload of the list lets it go).
        const COrderUpdateItem* cached = Global().GetCache().FindOrderByKey(order.m_TempId);
        cachedStatus = cached ? cached->m_Status : -1;
    }
    QStringList replies;
    int cachedStatus = -1;
};

class LostOrdersHost : public CAppWindowHost {
public:
    CRegBase* FindWindow(qint32 id) override
    {
        return id == window.ReceiverId() ? &window : CAppWindowHost::FindWindow(id);
    }
    void ShowReportModeless(CDataSocket*, CRegBase*, const CReportNotice&) override {}
    // The order line of each notice (under its message).
    void ShowReportWindow(const CReportNotice& notice) override { notices.append(notice.text); }
    LostOrdersWindow window;
    QStringList notices;
};

class AxLostOrdersSim : public AxSimFixture {
protected:
    void BeforeLogin() override
    {
        Global().SetWindowHost(&host);
        Cache().LoadBuiltinTickSizes();
    }
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
    void TearDown() override
    {
        Global().SetLogSink(nullptr);
        AxSimFixture::TearDown();
    }
    const CQuoteInfo* Quote(const QString& sym)
    {
        HaveQuoteSnapshot(sym, host.window.ReceiverId());
        return Cache().FindQuoteInfo(sym, 0);
    }
    void Set(AxBusClient& client, const QString& path, const char* name, const QVariant& value)
    {
        client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                    {kAxOrderIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
    }
    // The broker's orders of the symbol, by quantity: how many records each quantity has.
    static std::map<int, int> AtBroker()
    {
        std::map<int, int> held;
        if (CBaseCache::COrderMap* all = Cache().GetOrderMap('E'))
            for (const auto& [key, order] : *all)
                if (order->m_Sym == kLostSym && order->m_RecordId > 0) ++held[order->m_Qty];
        return held;
    }

    CFaultProxy proxy; // above the plain ports: TLS passes through it
    LostOrdersHost host;
};

TEST_F(AxLostOrdersSim, EveryOrderSentIsAtTheBrokerOrReportedNotReceivedAndNoneGoesTwice)
{
    ASSERT_GT(proxy.Port(), 0);
    broker.dataProxy = &proxy;
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_EQ(g.m_pDataSocket->m_peerPort, proxy.Port());
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    server->Workers().SetMessageObjectMode(false);

    AxBusClient client(QStringLiteral("ax-lost-orders"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener onEvents;
    ASSERT_TRUE(onEvents.Listen(client, events, kAxEventsSource, {"OnJUXOrderReject", "OnJUXOrderUpdate"}));
    const CQuoteInfo* quote = Quote(kLostSym);
    ASSERT_NE(quote, nullptr);
    const double limit = quote->m_BidPrice > 0 ? quote->m_BidPrice : 1.0;
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    Set(client, order, "Symbol", kLostSym);
    Set(client, order, "Side", QStringLiteral("B"));
    Set(client, order, "LimitPrice", limit);
    Set(client, order, "PriceType", 5);
    Set(client, order, "Tif", QStringLiteral("D"));
    Set(client, order, "Account", QStringLiteral("DEMO1"));
    Set(client, order, "Destination", QStringLiteral("NSDQ"));
    std::map<int, int> answers; // each order is known by its quantity
    const auto submit = [&](int qty) {
        Set(client, order, "Quantity", qty);
        const QDBusMessage reply = client.Call(order, kAxOrderIface, QStringLiteral("SubmitOrder"));
        answers[qty] = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toInt() : 1;
    };

    for (int qty = 1; qty <= 40; ++qty)
        submit(qty);
    ASSERT_TRUE(WaitFor([&] { return AtBroker().size() == 40; }, 20000)) << broker.sim.StdErr().constData();

    // The link stalls: what goes now is answered as sent but never arrives; then it is cut.
    proxy.Stall(true);
    WaitFor([] { return false; }, 300);
    for (int qty = 41; qty <= 50; ++qty)
        submit(qty);
    COrderMsg windowOrder;
    FillDayOrder(windowOrder, QStringLiteral("DEMO1"), kLostSym, 'B', 1000, limit);
    windowOrder.m_Dest = QStringLiteral("NSDQ");
    const QString windowTempId = g.m_pWindowManager->SendOrder(windowOrder, &host.window, quote);
    ASSERT_FALSE(windowTempId.isEmpty());
    const int logins = g.m_loginCount;
    proxy.Cut();
    proxy.Stall(false);
    for (int qty = 51; qty <= 150; ++qty)
        submit(qty);

    const QString reason = CMsgHandler::NotReceivedText();
    // What the automation client was told of each order: its reject record's text and its order events.
    const auto rejected = [&] {
        std::map<int, QStringList> texts;
        for (const QDBusMessage& m : onEvents.received)
            if (m.member() == QLatin1String("OnJUXOrderReject")) {
                const QVariantMap r = AxEventsListener::Map(m);
                texts[r.value("nQuantity").toInt()].append(r.value("bstrText").toString());
            }
        return texts;
    };
    const auto settled = [&] {
        if (g.m_loginState != 1 || g.m_loginCount <= logins || !Cache().Lists().m_orderListComplete[0]) return false;
        const std::map<int, int> held = AtBroker();
        const std::map<int, QStringList> told = rejected();
        for (const auto& [qty, answer] : answers)
            if (answer == 0 && !held.count(qty) && !told.count(qty)) return false;
        return host.window.replies.size() + held.count(1000) > 0;
    };
    ASSERT_TRUE(WaitFor(settled, 30000)) << log.join(u'|').toStdString() << broker.sim.StdErr().constData();

    const std::map<int, int> held = AtBroker();
    const std::map<int, QStringList> told = rejected();
    int reported = 0;
    for (const auto& [qty, answer] : answers) {
        const bool atBroker = held.count(qty) != 0;
        const bool toldLost = told.count(qty) != 0;
        if (atBroker) {
            EXPECT_EQ(held.at(qty), 1) << qty << " reached the broker twice";
        }
        if (answer != 0) {
            EXPECT_FALSE(atBroker || toldLost) << qty << " was refused (" << answer << "), yet went";
            continue;
        }
        EXPECT_NE(atBroker, toldLost) << qty << ": at the broker or reported, exactly one of them";
        if (toldLost) {
            ++reported;
            EXPECT_EQ(told.at(qty), QStringList{reason}) << qty;
        }
    }
    for (int qty = 41; qty <= 50; ++qty)
        EXPECT_EQ(told.count(qty), 1u) << qty << " went into the stalled link: reported as not received";
    EXPECT_GE(reported, 10);

    // The order events say it too: each reported order is a rejected order update.
    int rejectedUpdates = 0;
    for (const QDBusMessage& m : onEvents.received) {
        if (m.member() != QLatin1String("OnJUXOrderUpdate")) continue;
        const QVariantMap r = AxEventsListener::Map(m);
        if (r.value("nOrderStatus").toInt() == OrderStatus::Rejected && r.value("bstrSymbol") == kLostSym)
            ++rejectedUpdates;
    }
    EXPECT_EQ(rejectedUpdates, reported + 1) << "the window's order as well";

    // The window's order: its reply, its record in the cache, a notice; a line in the log for each.
    EXPECT_EQ(host.window.replies, QStringList{windowTempId + u'|' + reason});
    EXPECT_EQ(host.window.cachedStatus, OrderStatus::Rejected);
    EXPECT_EQ(held.count(1000), 0u);
    EXPECT_EQ(host.notices.filter(reason).size(), reported + 1);
    EXPECT_EQ(log.filter(reason).size(), reported + 1) << log.join(u'|').toStdString();

    // At the broker: each order once, each with the workstation's host and address as its origin.
    const QString simLog = QString::fromLocal8Bit(broker.sim.StdErr());
    static const QRegularExpression line(QStringLiteral("order (\\S+) of DEMO from (\\S*) \\((\\S*)\\)"));
    std::set<QString> tempIds;
    int lines = 0;
    for (auto it = line.globalMatch(simLog); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++lines;
        EXPECT_TRUE(tempIds.insert(m.captured(1)).second) << m.captured(1).toStdString() << " arrived twice";
        EXPECT_EQ(m.captured(2), g.m_pDataSocket->m_localHostName) << m.captured(0).toStdString();
        EXPECT_EQ(m.captured(3), QStringLiteral("127.0.0.1")) << m.captured(0).toStdString();
        EXPECT_FALSE(m.captured(2).isEmpty());
    }
    int total = 0;
    for (const auto& [qty, count] : held)
        total += count;
    EXPECT_EQ(lines, total);
}

// A cancel of an order the server has not confirmed with 'X' (here: an order the cache learned
// from a reloaded list, as after a login) is held and shows as pending cancel; once the order is
// 10 seconds old the tick sends it, and the broker cancels the order. The tick is given its time.
TEST_F(AxLostOrdersSim, AHeldCancelGoesOutOnceTheOrderIs10SecondsOld)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    AxBusClient client(QStringLiteral("ax-held-cancel"));
    const CQuoteInfo* quote = Quote(kLostSym);
    ASSERT_NE(quote, nullptr);
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    Set(client, order, "Symbol", kLostSym);
    Set(client, order, "Side", QStringLiteral("B"));
    Set(client, order, "LimitPrice", quote->m_BidPrice > 0 ? quote->m_BidPrice : 1.0);
    Set(client, order, "PriceType", 5);
    Set(client, order, "Tif", QStringLiteral("D"));
    Set(client, order, "Account", QStringLiteral("DEMO1"));
    Set(client, order, "Destination", QStringLiteral("NSDQ"));
    Set(client, order, "Quantity", 300);
    const QDBusMessage submitted = client.Call(order, kAxOrderIface, QStringLiteral("SubmitOrder"));
    ASSERT_EQ(submitted.arguments().value(0).toInt(), 0);
    ASSERT_TRUE(WaitFor([&] { return AtBroker().count(300) != 0; }, 10000));
    Cache().RequestOrderList(0, 'E');
    ASSERT_TRUE(WaitFor([&] { return Cache().Lists().m_orderListComplete[0] && AtBroker().count(300) != 0; }, 10000));
    qint32 recordId = 0;
    for (const auto& [key, o] : *Cache().GetOrderMap('E'))
        if (o->m_Qty == 300) recordId = o->m_RecordId;
    ASSERT_GT(recordId, 0);
    const QDateTime placed =
        QDateTime::fromString(Cache().FindOrder(recordId)->m_OrderTime, QStringLiteral("yyyyMMddHHmmss"));
    ASSERT_TRUE(placed.isValid());

    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    const QDBusMessage cancel =
        client.Call(maint, QStringLiteral("com.brevant.Orvix.IJUXOrderMaint"), QStringLiteral("CancelOrder"),
                    {QStringLiteral("DEMO1"), recordId, QString(), QString()});
    ASSERT_EQ(cancel.type(), QDBusMessage::ReplyMessage) << cancel.errorMessage().toStdString();
    ASSERT_NE(Cache().FindCxlInfo(recordId), nullptr);
    EXPECT_TRUE(Cache().FindCxlInfo(recordId)->m_pending) << "held: the order is not confirmed";
    EXPECT_EQ(Cache().FindOrder(recordId)->m_Status, OrderStatus::PendingCancel) << "shown as waiting";

    Cache().SendStaleHeldRequests(placed.toSecsSinceEpoch() + 10);
    EXPECT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = Cache().FindOrder(recordId);
            return o && o->m_Status == OrderStatus::Canceled;
        },
        10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(log.filter(QStringLiteral("Held cancel sent without the order's confirmation")).size(), 1)
        << log.join(u'|').toStdString();
}
