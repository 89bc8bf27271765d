// Positions from the simulated broker: the position list paged in, positions that fills
// bring as streamed updates, and a later session's list that holds them.
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PositionItemEx.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// One logged-in session of the workstation's core against the broker.
struct PositionsSession : SimSession {
    bool LogIn(const SimBroker& broker)
    {
        // Positions are filed under the accounts of the station's account list.
        return SimSession::LogIn(broker, QStringLiteral("DEMO"), "secret1") && cache().FindAccount(u"D1");
    }
    void Buy(const char* sym, int qty, const char* tempId)
    {
        COrderMsg order;
        FillDayOrder(order, QStringLiteral("D1"), QLatin1String(sym), 'B', qty, 0, QLatin1String(tempId));
        g.SendToServer(order);
    }
    int Qty(const char* sym) { return cache().GetPositionQty(u"D1", QString::fromLatin1(sym), 'E', false); }
};

} // namespace

TEST(PositionsSim, ListAndStreamedUpdatesReachTheCache)
{
    TempCwd cwd;
    SimBroker broker;
    ASSERT_TRUE(broker.Start("DEMO secret1 accounts=D1\n", {"--quote-rate", "0"}, false, true));
    SimProcess& sim = broker.sim;

    {
        PositionsSession s;
        ASSERT_TRUE(s.LogIn(broker)) << sim.StdErr().constData();
        s.cache().RequestPositionList(0);
        ASSERT_TRUE(WaitFor([&] { return s.cache().Lists().m_positionListComplete; }, 5000));
        EXPECT_EQ(s.cache().CountPositions(), 0);
        EXPECT_EQ(s.host.startups, 1);

        // Fills bring position updates: 150 shares fill in two executions.
        s.Buy("IBM", 150, "T-1");
        s.Buy("MSFT", 40, "T-2");
        ASSERT_TRUE(WaitFor([&] { return s.Qty("IBM") == 150 && s.Qty("MSFT") == 40; }, 5000))
            << s.Qty("IBM") << " " << s.Qty("MSFT");
        EXPECT_EQ(s.cache().CountPositions(), 2);
        const CPositionItemEx* ibm = s.cache().FindPosition(u"D1", u"IBM", 'E');
        ASSERT_TRUE(ibm);
        EXPECT_EQ(ibm->m_SharesBot, 150);
        EXPECT_EQ(ibm->m_TicketsBot, 2);
        EXPECT_GT(ibm->m_DollarsBot, 0);
        s.cache().RebuildAccountTotals();
        EXPECT_GT(s.cache().m_accountTotals.at(QStringLiteral("D1"))->m_marketValue, 0);
    }

    // A new session finds them in the broker's position list.
    PositionsSession later;
    ASSERT_TRUE(later.LogIn(broker)) << sim.StdErr().constData();
    later.cache().RequestPositionList(0);
    ASSERT_TRUE(WaitFor([&] { return later.cache().Lists().m_positionListComplete; }, 5000));
    EXPECT_EQ(later.cache().CountPositions(), 2);
    EXPECT_EQ(later.Qty("IBM"), 150);
    EXPECT_EQ(later.Qty("MSFT"), 40);
}
