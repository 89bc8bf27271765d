// orvix-sim's immediate-or-cancel orders (the children of smart swipe orders): what fills
// at once is executed, the rest is cancelled instead of resting.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "sim/SimSession.h"

namespace {

// Each test sends one buy order and reads the whole run of messages it causes, in order, up to
// silence. The limit price alone decides the course: far below the ask nothing fills, far above it
// everything does.
class ImmediateOrCancel : public SimWithAnn {
protected:
    void SetUp() override { StartWithAnn("ann secret accounts=A1\n"); }
    bool Send(double lmt, int qty)
    {
        COrderMsg o;
        o.m_Acct = "A1";
        o.m_Sym = "IBM";
        o.m_Side = 'B';
        o.m_Qty = qty;
        o.m_PriceType = PriceTypes::Lmt;
        o.m_LmtPrice = lmt;
        // This time in force is what keeps the unfilled rest from staying in the market.
        o.m_Tif = 'I';
        o.m_Dest = "ARCA";
        o.m_BatchId = "T1";
        o.m_TempId = "T1";
        o.AddMsgReason(MsgReasons::Create);
        return ann.Send(o);
    }
};

TEST_F(ImmediateOrCancel, WhatDoesNotFillAtOnceIsCancelled)
{
    ASSERT_TRUE(Send(0.01, 200)); // far below the ask
    auto created = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->m_Status, OrderStatus::New);
    // A second update follows without any cancel request from the client. Its leaves are 0 just as
    // for a filled order, so the status and the executed quantity of 0 tell the two apart.
    auto cancelled = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->m_Status, OrderStatus::Canceled);
    EXPECT_EQ(cancelled->m_RecordId, created->m_RecordId);
    EXPECT_EQ(cancelled->m_LvsQty, 0);
    EXPECT_EQ(cancelled->m_CumExecQty, 0);
    EXPECT_EQ(cancelled->m_BatchId, "T1");
    EXPECT_TRUE(ann.Quiet());
}

TEST_F(ImmediateOrCancel, AMarketableOrderFillsAndEndsWithNothingLeft)
{
    ASSERT_TRUE(Send(100000, 200));
    auto created = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(created);
    std::unique_ptr<COrderUpdateMsg> last;
    // Two executions of three messages make six.
    for (int i = 0; i < 6; ++i) { // two executions: trade, order and position updates each
        std::unique_ptr<CBaseMsg> msg = ann.Next<CBaseMsg>();
        ASSERT_TRUE(msg);
        // Keeps the latest order update only, which must show the final state; the type check
        // makes the cast valid.
        if (msg->GetType() == MsgTypes::OrderUpdateMsg) last.reset(static_cast<COrderUpdateMsg*>(msg.release()));
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->m_Status, OrderStatus::Filled);
    EXPECT_EQ(last->m_LvsQty, 0);
    EXPECT_EQ(last->m_CumExecQty, 200);
    // No cancel follows a complete fill.
    EXPECT_TRUE(ann.Quiet());
}

} // namespace
