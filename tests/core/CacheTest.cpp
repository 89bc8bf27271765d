// The data cache's lifecycle: what a fresh cache holds, its counters and waiters, and
// the orderly end.
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "common/CoreTestUtil.h"
#include "core/global/Global.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

// The map getters return null for an instrument they don't keep, as for A among the orders and B
// among the trades, so a caller has to check. The large bucket and capacity figures are reserved
// at the start to spare rehashing while the lists load.
TEST(CacheLifecycle, FreshCache)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    EXPECT_EQ(c.QuoteCount(), 0);
    EXPECT_TRUE(c.GetOrderMap('E')->empty());
    EXPECT_EQ(c.GetOrderMap('A'), nullptr);
    EXPECT_EQ(c.GetTradeMap('B'), nullptr);
    EXPECT_TRUE(c.m_accounts.empty());
    EXPECT_EQ(c.StationConfig(), nullptr);
    EXPECT_GE(c.GetOrderMap('E')->bucket_count(), 100003u);
    EXPECT_GE(c.m_quotes.capacity(), 20011u);
    // Only the built-in tick sizes are there from the start.
    EXPECT_EQ(c.m_tickSizes.size(), 2u);
    // The tick size depends on the price as well as the market: in HK a price of 0.25 moves in
    // steps of 0.001, one of 6000 in steps of 5.
    EXPECT_DOUBLE_EQ(c.TickSize("HK", 0.25), 0.001);
    EXPECT_DOUBLE_EQ(c.TickSize("HK", 6000), 5.0);
    EXPECT_DOUBLE_EQ(c.TickSize("JP", 999), 0.1);
    const CListProgress& lists = c.Lists();
    EXPECT_FALSE(lists.m_accountsLoaded);
    EXPECT_FALSE(lists.m_orderListRequested[0]);
}

// Stage ids run from 1 to 999999 and then start at 1 again, never giving 0. The loop uses up 2 to
// 999999, so the next call is the first after the wrap.
TEST(CacheLifecycle, StageIdsAndWaiters)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    EXPECT_EQ(c.NextStageId(), 1);
    for (int i = 2; i <= 999999; ++i)
        c.NextStageId();
    EXPECT_EQ(c.NextStageId(), 1);

    SocketPair a, b;
    EXPECT_EQ(c.AddAccountWaiter(a.socket.get()), 0);
    EXPECT_EQ(c.AddAccountWaiter(b.socket.get()), 1);
    // Adding a waiter returns its place in the list. One that is already there gets its old place
    // back and is not entered twice.
    EXPECT_EQ(c.AddAccountWaiter(a.socket.get()), 0);
    EXPECT_EQ(c.m_accountWaiters.size(), 2);
    EXPECT_EQ(c.AddPositionWaiter(a.socket.get()), 0);
    EXPECT_EQ(c.AddPositionWaiter(a.socket.get()), 0);
    EXPECT_EQ(c.m_positionWaiters.size(), 1);

    c.m_stationLists["A1"] = QStringList{"S1", "S2", ""};
    c.m_stationLists["A2"] = QStringList{"S2", "S3"};
    // Stations are counted once across accounts and empty names are skipped: S1, S2 and S3 make 3.
    EXPECT_EQ(c.CountStations(), 3);
}

// Puts something into several of the containers first, so that finding them empty afterwards means
// something. Even the built-in tick sizes go.
TEST(CacheLifecycle, OrderlyEndEmptiesEverything)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    COrderMsg order;
    order.m_Instrument = 'F';
    order.m_TempId = "T-1";
    order.m_Qty = 5;
    c.AddSentOrder(order);
    CStationConfigMsg config;
    config.m_items.append(new CStationConfigItem("Acct", "A1"));
    c.ReplaceStationConfig(config);
    ASSERT_EQ(c.StationConfig()->size(), 1u);
    CQuoteRplyMsg reply;
    reply.AddItem().m_Symbol = "IBM";
    c.ApplyQuoteReply(reply, nullptr);
    c.m_futuresYears["ESZ5"] = "25";
    SocketPair waiter;
    c.AddAccountWaiter(waiter.socket.get());

    c.Shutdown();
    EXPECT_TRUE(c.IsShutDown());
    EXPECT_TRUE(c.GetOrderMap('F')->empty());
    EXPECT_TRUE(c.GetOpenOrderMap('F')->empty());
    EXPECT_EQ(c.StationConfig(), nullptr);
    EXPECT_EQ(c.QuoteCount(), 0);
    EXPECT_FALSE(c.IsQuotedSymbol(u"IBM"));
    EXPECT_TRUE(c.m_futuresYears.empty());
    EXPECT_TRUE(c.m_tickSizes.empty());
    EXPECT_TRUE(c.m_accountWaiters.isEmpty());
    EXPECT_TRUE(CDataSocket::IsLive(waiter.socket.get())); // waiters are not touched
    // Once only; the emptied cache stays usable.
    c.Shutdown();
    EXPECT_TRUE(c.AddSentOrder(order));
}

// The program's cache goes with the program: orders still in it when the program ends
// (no orderly shutdown first) go quietly with it, in a child process of the test.
TEST(CacheLifecycle, OrdersLeftInTheCacheGoQuietlyAtTheProgramsEnd)
{
    // This style starts the test program afresh for the child instead of carrying on from a bare
    // fork, so the child builds its own global state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects, which is where the leftover orders are
    // freed; a crash there would not end with code 0. Code 2 separates an order that could not be
    // added from a failure at the end.
    EXPECT_EXIT(
        {
            CBaseCache& c = Global().GetCache();
            for (char instrument : {'E', 'F', 'O', 'X', 'B'}) {
                COrderMsg order;
                order.m_Instrument = instrument;
                order.m_TempId = QStringLiteral("T-%1").arg(QChar(instrument));
                order.m_Acct = QStringLiteral("ACCT1");
                order.m_Sym = QStringLiteral("IBM");
                order.m_Qty = 5;
                if (!c.AddSentOrder(order)) std::exit(2);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each mark is first moved away from its cleared value. The last order id has to return to 0 along
// with the flags, so that the next session doesn't start from the old one's lists.
TEST(CacheLifecycle, SessionEndClearsTheListMarks)
{
    CoreFixture f;
    CListProgress& lists = f.cache().Lists();
    lists.m_orderListComplete[2] = true;
    lists.m_tradeListRequested[1] = true;
    lists.m_positionListComplete = true;
    lists.m_accountsLoaded = true;
    lists.m_lastOrderId[0] = 77;
    lists.m_futuresTreeBuilt = true;
    f.handler().OnDataSessionEnded();
    EXPECT_FALSE(lists.m_orderListComplete[2]);
    EXPECT_FALSE(lists.m_tradeListRequested[1]);
    EXPECT_FALSE(lists.m_positionListComplete);
    EXPECT_FALSE(lists.m_accountsLoaded);
    EXPECT_EQ(lists.m_lastOrderId[0], 0);
    EXPECT_TRUE(lists.m_futuresTreeBuilt); // the futures tree is not the session's
}

// Runs the same random inserts, erases and lookups on both maps. The fixed seed repeats the same
// sequence on every run, and 20000 steps over 700 keys touch a key about 28 times, so overwriting,
// erasing and inserting again all occur while the table outgrows its small start.
TEST(CacheContainers, FlatTextMapAgreesWithAnOrderedMap)
{
    CFlatTextMap<int> flat(4);
    std::map<QString, int> reference;
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
        const QString key = QStringLiteral("K%1").arg(rng() % 700);
        switch (rng() % 3) {
        case 0:
            flat[key] = step;
            reference[key] = step;
            break;
        case 1: EXPECT_EQ(flat.Erase(key), reference.erase(key) == 1); break;
        default: {
            const int* v = flat.Find(key);
            const auto it = reference.find(key);
            ASSERT_EQ(v != nullptr, it != reference.end()) << key.toStdString();
            if (v) {
                EXPECT_EQ(*v, it->second);
            }
        }
        }
    }
    EXPECT_EQ(flat.size(), reference.size());
    size_t seen = 0;
    // at() throws for a key that should be gone, and the count catches entries that are skipped or
    // visited twice.
    flat.ForEach([&](const QString& k, int v) {
        ++seen;
        EXPECT_EQ(reference.at(k), v);
    });
    EXPECT_EQ(seen, reference.size());
}
