// Against orvix-sim: the algorithmic brokers' parents, worked over time to Filled with their
// executions and position, every algorithmic field named in the sim's log, and a replace
// that takes the new parameters.
#include <gtest/gtest.h>

#include "AnnSimTest.h"
#include "common/CoreTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

// A buy of XYZ (IBM for the desk) to a broker's strategy, for the day.
void AlgoBuy(COrderMsg& o, const char* acct, const char* sym, qint32 qty, const char* dest, const char* strategy,
             double limit = 0)
{
    // Fills only what the tests here share. The message reason, the temporary id, flags and
    // algorithmic parameters are left to the caller.
    o.m_Acct = QLatin1String(acct);
    o.m_Sym = QLatin1String(sym);
    o.m_Side = 'B';
    o.m_Qty = qty;
    // The limit alone picks the price type: 1.00 gives a limit order, and the default 0 gives a
    // market order with a limit price of 0.
    o.m_PriceType = limit > 0 ? PriceTypes::Lmt : PriceTypes::Mkt;
    o.m_LmtPrice = limit;
    o.m_Tif = 'D';
    o.m_Dest = QLatin1String(dest);
    o.m_Strategy = QLatin1String(strategy);
}

} // namespace

struct AlgoSim : AnnSimTest {
    void SetUp() override
    {
        // A failed ASSERT inside StartAsAnn only returns from that function; the wrapper is what
        // stops SetUp from going on without a login.
        ASSERT_NO_FATAL_FAILURE(StartAsAnn());
        // Positions are filed under the accounts of the list, and follow the position list.
        ASSERT_TRUE(WaitFor([&] { return cache().FindAccount(u"A1"); }));
        cache().RequestPositionList(0);
        // Waiting for the complete list keeps a test from starting while positions are still
        // arriving.
        ASSERT_TRUE(WaitFor([&] { return cache().Lists().m_positionListComplete; }));
    }
    // Finds an order by the id the test gave it, since the record id is not known when the order
    // is sent. Entries without a positive record id are passed over, so null means "not there yet"
    // and callers poll.
    const COrderUpdateItem* Order(const QString& tempId)
    {
        for (const auto& [key, order] : *cache().GetOrderMap('E'))
            if (order->m_TempId == tempId && order->m_RecordId > 0) return order;
        return nullptr;
    }
    bool Logged(const char* text) { return broker.sim.Logged(text); }
};

TEST_F(AlgoSim, ParentWorkedToFilledWithItsFieldsLogged)
{
    COrderMsg o;
    o.AddMsgReason(MsgReasons::Create);
    AlgoBuy(o, "A1", "XYZ", 1000, "BAML", "VWAP");
    o.m_StartTime = "093000";
    o.m_EndTime = "160000";
    o.m_MaxPctVolume = 20;
    o.m_Moo = true;
    o.m_OrderFlags = 0x4000;
    o.m_OrderFlags2 = 0x400;
    o.m_Fix1 = "6019=25|";
    // This id is what Order() looks for, so it has to differ between the orders of one session.
    o.m_TempId = "ALGO-1";
    g.SendToServer(o);

    // The null check comes first because polling begins before the order has arrived. The longer
    // limit leaves time for the slices to be worked one after another.
    ASSERT_TRUE(WaitFor([&] { return Order("ALGO-1") && Order("ALGO-1")->m_Status == OrderStatus::Filled; }, 20000))
        << broker.sim.StdErr().constData();
    const COrderUpdateItem* parent = Order("ALGO-1");
    EXPECT_EQ(parent->m_CumExecQty, 1000);
    EXPECT_EQ(parent->m_Strategy, "VWAP");
    EXPECT_TRUE(Logged("worked 250, leaves 750"));
    // The times go out in the server's clock: the login took its offset to the nearest second.
    for (const QString& field : {QStringLiteral("Strategy=VWAP"), "StartTime=" + g.ShiftTimeText(QStringLiteral("093000")),
                                 "EndTime=" + g.ShiftTimeText(QStringLiteral("160000")),
                                 QStringLiteral("MaxPctVolume=20"), QStringLiteral("Moo=1"),
                                 QStringLiteral("OrderFlags2=0x400"), QStringLiteral("Fix1=6019=25|")})
        EXPECT_TRUE(Logged(field.toLatin1().constData())) << field.toStdString();
    // The position is waited for separately, as it need not have arrived by the time the order
    // shows Filled.
    ASSERT_TRUE(WaitFor([&] { return cache().GetPositionQty(u"A1", u"XYZ", 'E', false) == 1000; }));
    int executions = 0;
    // Trades are matched to the parent by record id. Slices of 250 out of 1000 make the 4 expected
    // below.
    for (const auto& [key, trade] : *cache().GetTradeMap('E'))
        if (trade->m_OrderRecordId == parent->m_RecordId) ++executions;
    EXPECT_EQ(executions, 4); // a quarter a slice
}

TEST_F(AlgoSim, ReplaceTakesTheAlgorithmicParameters)
{
    COrderMsg o;
    o.AddMsgReason(MsgReasons::Create);
    AlgoBuy(o, "A1", "XYZ", 500, "ITG", "VWAP", 1.00); // far below the market: the parent waits
    o.m_MaxPctVolume = 20;
    o.m_RiskFactor = "5";
    o.m_TempId = "ALGO-2";
    g.SendToServer(o);
    ASSERT_TRUE(WaitFor([&] { return Order("ALGO-2"); })) << broker.sim.StdErr().constData();
    // The id is kept rather than the pointer, and the order is looked up again after the replace.
    const qint32 id = Order("ALGO-2")->m_RecordId;

    COrderMsg r;
    r.AddMsgReason(MsgReasons::Replace);
    // A replace names its order by record id and carries the full order again, not just the
    // changed fields.
    r.m_RecordId = id;
    AlgoBuy(r, "A1", "XYZ", 800, "ITG", "VWAP", 1.00);
    // Nothing has been executed, so the whole new quantity of 800 is open.
    r.m_OldQty = 500;
    r.m_LvsQty = 800;
    r.m_MaxPctVolume = 35;
    r.m_RiskFactor = "8";
    r.m_Fix1 = "6035=30|";
    g.SendToServer(r);
    // The new quantity is the sign that the replace has been applied; the parameters are checked
    // only after it.
    ASSERT_TRUE(WaitFor([&] {
        const COrderUpdateItem* order = cache().FindOrder(id);
        return order && order->m_Qty == 800;
    })) << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = cache().FindOrder(id);
    EXPECT_EQ(order->m_MaxPctVolume, 35);
    EXPECT_EQ(order->m_RiskFactor, "8");
    EXPECT_EQ(order->m_Fix1, "6035=30|");
    EXPECT_TRUE(Logged("replaced ITG VWAP 800 XYZ: OldQty=500 LvsQty=800"));
    EXPECT_TRUE(Logged("MaxPctVolume=35"));
}

TEST(AlgoSimDesk, ChildOfADeskOrderFillsItsParent)
{
    // These are destroyed in reverse order: the session first, then the broker, then the working
    // folder.
    TempCwd cwd;
    SimBroker broker;
    ASSERT_TRUE(broker.Start("DAN pw accounts=DESK1\n", {"--quote-rate", "0", "--ping-ms", "0"}, false, true));
    SimSession s;
    ASSERT_TRUE(s.LogIn(broker, QStringLiteral("DAN"), "pw")) << broker.sim.StdErr().constData();
    const COrderUpdateItem* parent = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // The test does not create this order but waits for it to appear. The loop runs on after a
        // match, so the last matching order is taken.
        for (const auto& [key, order] : *s.cache().GetOrderMap('E'))
            if (order->m_Dest == "DESK" && order->m_Sym == "IBM") parent = order;
        return parent != nullptr;
    })) << broker.sim.StdErr().constData();
    const qint32 parentId = parent->m_RecordId;

    COrderMsg o;
    o.AddMsgReason(MsgReasons::Create);
    AlgoBuy(o, "DESK1", "IBM", 400, "CITADEL", "TWAP");
    o.m_OrderFlags = 0x4000 | 0x1000000;
    // This link is what lets the child's fills count towards the desk order.
    o.m_ParentRecordId = parentId;
    o.m_TempId = "CHILD-1";
    s.g.SendToServer(o);
    // The child is worked in slices; each slice's fill reaches the parent.
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* p = s.cache().FindOrder(parentId);
            // The parent goes from 1000 open to 600 once all 400 of the child are done. The test
            // is for equality, so an overfill would end in a timeout.
            return p && p->m_LvsQty == 600;
        },
        20000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(s.cache().FindOrder(parentId)->m_CumExecQty, 400);
}
