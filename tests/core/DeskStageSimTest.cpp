// Against orvix-sim: a staged desk child sent through the order checks reaches the server
// and comes back as an open order that carries the desk-child flag and its parent's id.
#include <gtest/gtest.h>

#include "AnnSimTest.h"
#include "common/CoreTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/DeskStaging.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

using DeskStageSim = AnnSimTest;

TEST_F(DeskStageSim, StagedChildGoesThroughTheChecksToTheServer)
{
    COrderUpdateItem parent;
    parent.m_RecordId = 9001;
    parent.m_Acct = "A1";
    parent.m_Sym = "IBM";
    parent.m_Side = 'B';
    parent.m_Qty = 300;
    parent.m_LvsQty = 300;
    parent.m_PriceType = 5;
    parent.m_LmtPrice = 1.00; // far from the market: it rests
    parent.m_Tif = 'D';
    CDeskStaging staging(g, cache());
    staging.m_defaults.dest = "NSDQ";
    ASSERT_EQ(staging.SplitParentOrder(parent, 3, 0, false, "B7"), 3);
    CDeskStageOrder* child = cache().FindDeskStageOrder(1);
    ASSERT_TRUE(child);
    ASSERT_EQ(staging.SendStaged(*child), CDeskStaging::SendResult::Sent) << broker.sim.StdErr().constData();
    EXPECT_FALSE(cache().FindDeskStageOrder(1));
    EXPECT_EQ(cache().SumStagedQty(9001), 200);

    const COrderUpdateItem* sent = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& [key, order] : *cache().GetOpenOrderMap('E'))
            if (order->m_ParentRecordId == 9001) sent = order;
        return sent != nullptr;
    })) << broker.sim.StdErr().constData();
    EXPECT_EQ(sent->m_Qty, 100);
    EXPECT_EQ(sent->m_BatchId, "B7");
    EXPECT_TRUE(sent->m_OrderFlags & CDeskStageOrder::FlagDeskChild);
}

} // namespace
