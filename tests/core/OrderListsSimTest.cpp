// The cache's orders against the simulated broker: orders sent from here and re-keyed
// by their updates, the order list of a later session loaded block by block, a refused
// order that comes back, and a refused basket.
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/BasketMsgs.h"

namespace {

// A station of the trader DEMO, with a window of the test's own.
struct Station : SimSession {
    TestReceiver window{7, 101};
    Station() { host.windows = {&window}; }
    bool LogIn(const SimBroker& broker) { return SimSession::LogIn(broker, QStringLiteral("demo"), "secret1"); }
    QString Send(const char* tempId, const char* acct, double limit, int qty = 100, char side = 'B',
                 const char* dest = "NSDQ", qint32 requester = 0)
    {
        COrderMsg order;
        FillDayOrder(order, QLatin1String(acct), QStringLiteral("IBM"), side, qty, limit, QLatin1String(tempId));
        order.m_SourceThreadId = requester;
        order.m_Object = acct;
        order.m_Dest = dest;
        return g.GetOrderChecker().SendOrderMessage(order, nullptr, nullptr, true);
    }
    int TempKeys()
    {
        int n = 0;
        for (const auto& [key, order] : *g.GetCache().GetOrderMap('E'))
            n += key.startsWith(QLatin1Char('T'));
        return n;
    }
};

class OrderListsSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The orders are not paced (the pacing has tests of its own): 261 of them would take ten seconds.
        ASSERT_TRUE(broker.Start("DEMO secret1 accounts=D1,D2 nothrottle\n", {"--quote-rate", "0"}, false, true))
            << "orvix-sim did not start";
    }

    TempCwd cwd;
    SimBroker broker;
    SimProcess* sim = &broker.sim;
};

TEST_F(OrderListsSim, SentOrdersListsAndReturnedOrders)
{
    Station first;
    ASSERT_TRUE(first.LogIn(broker)) << sim->StdErr().toStdString();
    CBaseCache& cache = first.cache();

    // 260 resting orders (far below the market) and one that fills: each is cached
    // under its TempId and re-keyed by its first update.
    constexpr int kResting = 260;
    for (int i = 0; i < kResting; ++i)
        ASSERT_FALSE(first.Send(qPrintable(QString("T-%1").arg(i)), i % 2 ? "D1" : "D2", 1.00).isEmpty());
    ASSERT_FALSE(first.Send("T-fill", "D1", 1000.00, 10).isEmpty());
    ASSERT_TRUE(
        WaitFor([&] { return cache.GetOrderMap('E')->size() == size_t(kResting + 1) && first.TempKeys() == 0; }, 15000))
        << cache.GetOrderMap('E')->size() << " orders, " << first.TempKeys() << " under a TempId";
    ASSERT_TRUE(WaitFor([&] { return cache.GetOpenOrderMap('E')->size() == size_t(kResting); }, 10000));

    // An order for an account that is not the station's comes back refused: the order
    // sent under its TempId goes, and the trader is told why.
    ASSERT_FALSE(first.Send("T-bad", "ZZ9", 1.00).isEmpty());
    EXPECT_NE(cache.FindOrderByKey(u"T-bad"), nullptr);
    ASSERT_TRUE(WaitFor([&] { return !first.host.notices.empty(); }, 10000));
    EXPECT_EQ(cache.FindOrderByKey(u"T-bad"), nullptr);
    EXPECT_EQ(first.host.notices[0].title, QString("Order Rejected"));
    EXPECT_EQ(first.host.notices[0].text, QString("Unknown account"));
    EXPECT_EQ(cache.GetOpenOrderMap('E')->size(), size_t(kResting));

    // A second station of the same trader loads the day's orders in two blocks.
    Station second;
    ASSERT_TRUE(second.LogIn(broker)) << sim->StdErr().toStdString();
    CBaseCache& later = second.cache();
    EXPECT_EQ(later.GetOrderMap('E')->size(), size_t(kResting + 1));
    EXPECT_EQ(later.GetOpenOrderMap('E')->size(), size_t(kResting));
    EXPECT_EQ(later.Lists().m_lastOrderId[0], 250); // the first block was full
    ASSERT_NE(later.FindOrder(1), nullptr);
    EXPECT_EQ(later.FindOrder(1)->m_TempId, QString("T-0"));
    EXPECT_NE(later.FindCxlInfo(1), nullptr); // a live order is tracked
    // The sender's cache got the records of both blocks as well (its updates).
    EXPECT_EQ(first.TempKeys(), 0);
}

TEST_F(OrderListsSim, ExchangeRulesConfirmation)
{
    // A short sale to NYSE+ without a locate comes back for the trader's confirmation;
    // confirmed with a locate broker, it is sent again and taken.
    Station station;
    ASSERT_TRUE(station.LogIn(broker)) << sim->StdErr().toStdString();
    station.host.nysePlusAnswers = {true};
    station.host.locateBroker = "GS";
    station.host.locateQty = 100;
    station.host.settings["OES-Misc/PriceWarnConfirm"] = 0; // no quote asked for: no price warning
    ASSERT_FALSE(station.Send("T-nx", "D1", 1000.00, 100, 'T', "NYSE+", station.window.ReceiverId()).isEmpty());
    CBaseCache& cache = station.g.GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOpenOrderMap('E')->size() == 1 && station.TempKeys() == 0; }, 10000))
        << sim->StdErr().toStdString();
    EXPECT_EQ(station.host.nysePlusOwners, QList<CRegBase*>{&station.window});
    EXPECT_EQ(station.window.replies, std::vector<int>{MsgTypes::OrderMsg}); // the returned order
    const COrderUpdateItem* order = cache.GetOpenOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_LocateBroker, QString("GS"));
    EXPECT_EQ(order->m_TempId, QString("T-nx"));
    EXPECT_TRUE(station.host.notices.empty());
}

TEST_F(OrderListsSim, RefusedBasket)
{
    Station station;
    ASSERT_TRUE(station.LogIn(broker)) << sim->StdErr().toStdString();
    CBasketOrderMsg basket;
    basket.AddMsgReason(MsgReasons::Create);
    basket.m_BasketName = "TECH";
    basket.m_Qty = 10;
    ASSERT_TRUE(station.g.SendToServer(basket));
    ASSERT_TRUE(WaitFor([&] { return station.host.notices.size() >= 2; }, 10000));
    // The refused request, then the basket update that reports the rejection.
    EXPECT_EQ(station.host.notices[0].text, QString("Basket has been rejected for the following reason:"));
    EXPECT_EQ(station.host.notices[0].heading, QString("Basket TECH not found"));
    EXPECT_EQ(station.host.notices[1].text, QString("The following basket has been rejected:"));
    EXPECT_EQ(station.host.notices[1].heading, QString("Basket TECH not found"));
    EXPECT_TRUE(station.host.notices[1].single);
}

} // namespace
