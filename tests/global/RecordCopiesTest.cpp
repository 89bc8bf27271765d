// One record form made from another: the fields matched by tag, and what each form
// leaves alone or takes from another name.
#include <gtest/gtest.h>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"

namespace {

// The sample also fills fields that some copies must skip, such as the temporary id and the
// station user. A skipped field can then be told from one that was empty in the source.
void FillSample(COrderMsg& m)
{
    m.m_Sym = QStringLiteral("IBM");
    m.m_Acct = QStringLiteral("ACC1");
    m.m_Qty = 300;
    m.m_LmtPrice = 101.25;
    m.m_Side = 'B';
    m.m_OrderTime = QStringLiteral("20261217093000");
    m.m_OriginPid = QStringLiteral("trader1");
    m.m_TempId = QStringLiteral("T17");
    m.m_StationUser1 = QStringLiteral("u1");
    m.m_OrderFlags = 0x41;
}

TEST(RecordCopiesTest, OrderMessageAndItem)
{
    COrderMsg msg;
    FillSample(msg);
    COrderUpdateItem item;
    // The target gets its own time beforehand, so that both overwriting and clearing it would be
    // noticed.
    item.m_OrderTime = QStringLiteral("kept");
    CGlobal::OrderMsgToItem(&item, &msg);
    EXPECT_EQ(item.m_Sym, "IBM");
    EXPECT_EQ(item.m_Qty, 300);
    EXPECT_EQ(item.m_LmtPrice, 101.25);
    EXPECT_EQ(item.m_OrderCreator, "trader1"); // from OriginPid
    EXPECT_EQ(item.m_OrderTime, "kept");       // never copied

    // On the way back the creator returns to OriginPid. The order time stays empty although the
    // item holds one, so neither direction carries it.
    COrderMsg back;
    CGlobal::OrderItemToMsg(&back, &item);
    EXPECT_EQ(back.m_OriginPid, "trader1");
    EXPECT_EQ(back.m_Acct, "ACC1");
    EXPECT_EQ(back.m_OrderTime, "");

    // Missing source or target: nothing happens.
    CGlobal::OrderMsgToItem(nullptr, &msg);
    // A fresh item shows that a missing source doesn't fill or change the target.
    COrderUpdateItem untouched;
    CGlobal::OrderMsgToItem(&untouched, nullptr);
    EXPECT_EQ(untouched.m_Sym, "");
}

TEST(RecordCopiesTest, CopyOrderMsgTakesTheFrameButLeavesItsOwnFields)
{
    COrderMsg first;
    FillSample(first);
    first.AddLeg(std::make_unique<COrderLegItem>());
    // The message is encoded and decoded again because the copy test needs a source that holds a
    // frame, as a decoded message does.
    auto source = MsgTest::DecodeDirectAs<COrderMsg>(MsgTest::EncodeOf(first));
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->HasFrame());

    COrderMsg copy;
    // The copy also changes its source: the frame is handed over, not shared, so the source has
    // none afterwards. Code that still needs the source's frame must use it before this call.
    CGlobal::CopyOrderMsg(&copy, source.get());
    EXPECT_FALSE(source->HasFrame()); // the frame moved
    EXPECT_TRUE(copy.HasFrame());
    EXPECT_EQ(copy.m_Sym, "IBM");
    EXPECT_EQ(copy.m_Qty, 300);
    EXPECT_EQ(copy.m_TempId, "");       // left alone
    EXPECT_EQ(copy.m_StationUser1, ""); // left alone
    EXPECT_TRUE(copy.m_Legs.empty());   // legs never copied
}

TEST(RecordCopiesTest, FillOrderFromLeg)
{
    COrderMsg parent;
    FillSample(parent);
    // The leg's ratio multiplies the parent's quantity: 200 times 3 gives the 600 expected below.
    // Side and instrument come from the leg, so the parent's 'B' gives way to 'S', while account
    // and destination come from the parent.
    parent.m_Qty = 200;
    parent.m_Dest = QStringLiteral("OPTX");
    COrderLegItem leg;
    leg.m_LegSym = QStringLiteral("IBM  261218C00100000");
    leg.m_LegRatioQty = 3;
    leg.m_LegSide = 'S';
    leg.m_LegInstrument = 'O';
    COrderMsg order;
    CGlobal::FillOrderFromLeg(&order, &leg, &parent);
    EXPECT_EQ(order.m_Qty, 600);
    EXPECT_EQ(order.m_Side, 'S');
    EXPECT_EQ(order.m_Instrument, 'O');
    EXPECT_EQ(order.m_Dest, "OPTX");
    EXPECT_EQ(order.m_Acct, "ACC1");
    EXPECT_TRUE(order.HasReason(MsgReasons::Create));
}

TEST(RecordCopiesTest, MaintenanceRequestsTakeFlagsFromTheOrderFlags)
{
    COrderUpdateItem item;
    // The flags have other names in the request, so a copy by equal names alone would miss them.
    // The two values differ to show that they are not swapped.
    item.m_OrderFlags = 0x41;
    item.m_OrderFlags2 = 0x10;
    item.m_Sym = QStringLiteral("MSFT");
    COrderMaintRqstMsg rqst;
    CGlobal::OrderItemToMaintRqst(&rqst, &item);
    EXPECT_EQ(rqst.m_Flags, 0x41);
    EXPECT_EQ(rqst.m_Flags2, 0x10);
    EXPECT_EQ(rqst.m_Sym, "MSFT");

    // Copying one record to another carries the symbol but leaves the strategy and the basket name
    // of the target as they were.
    COrderRecordRplyMsg record;
    record.m_Strategy = QStringLiteral("VWAP");
    record.m_BasketName = QStringLiteral("B1");
    record.m_Sym = QStringLiteral("AAPL");
    COrderRecordRplyMsg kept;
    CGlobal::CopyOrderRecordMsg(&kept, &record);
    EXPECT_EQ(kept.m_Sym, "AAPL");
    EXPECT_EQ(kept.m_Strategy, "");
    EXPECT_EQ(kept.m_BasketName, "");
}

TEST(RecordCopiesTest, AccountUpdatesAndRequests)
{
    CGlobal g;
    CAcctMaintRqstMsg update;
    update.m_Acct = QStringLiteral("ACC1");
    update.m_MaxLoss = 5000;
    // With this status and update bit, applying the update changes the account's limit but does
    // not even create an alert entry.
    update.m_AcctStatus = 1;
    update.m_UpdateFields = 2;
    CAcctItem account;
    g.ApplyAcctUpdateToItem(&account, &update);
    EXPECT_EQ(account.m_Acct, "ACC1");
    EXPECT_EQ(account.m_MaxLoss, 5000);
    EXPECT_FALSE(g.m_riskAlertStates.contains("ACC1")); // status 1 with bit 2: not re-armed
    // The alert is set to false by hand so that the next update has something to change. Status 0
    // then sets it to true, although the update bit is still 2.
    g.m_riskAlertStates["ACC1"].maxLoss = false;
    update.m_AcctStatus = 0;
    g.ApplyAcctUpdateToItem(&account, &update);
    EXPECT_TRUE(g.m_riskAlertStates["ACC1"].maxLoss);

    // The cache owns the margin tier and finds it by account. The account item itself has no tier
    // set here, so the one in the request must come from the cache.
    auto tier = std::make_unique<CMarginTierItem>();
    tier->m_Acct = QStringLiteral("ACC1");
    tier->m_FloorPrice = 5;
    g.GetCache().m_buyMarginTiers["ACC1"].push_back(std::move(tier));
    CAcctMaintRqstMsg rqst;
    g.AcctItemToMaintRqst(&rqst, &account);
    EXPECT_EQ(rqst.m_OldAcct, "ACC1");
    EXPECT_EQ(rqst.m_MaxLoss, 5000);
    // The count is asserted before the first element is read, since reading an empty list would
    // end the run.
    ASSERT_EQ(rqst.m_marginTierItems.Items().size(), 1);
    EXPECT_EQ(rqst.m_marginTierItems.Items()[0]->m_FloorPrice, 5);
    g.GetCache().m_buyMarginTiers.clear();
}

TEST(RecordCopiesTest, QuoteRequestFromReply)
{
    CQuoteRplyMsg reply;
    reply.m_RqstId = 9;
    reply.m_Level = 2;
    CQuoteRqstMsg rqst;
    // The old entry shows that the list is replaced: a reply without items leaves it empty, and a
    // second call does not add to the first.
    rqst.m_Sym = QStringList{"OLD"};
    CGlobal::QuoteRqstFromReply(&rqst, &reply);
    EXPECT_TRUE(rqst.m_Sym.isEmpty());
    EXPECT_EQ(rqst.m_RqstId, 9);
    CQuoteItem& a = reply.AddItem();
    a.m_Symbol = QStringLiteral("IBM");
    // The exchange is joined to the symbol with an at sign. The second item has none and gives
    // just MSFT.
    a.m_Exch = 'N';
    CQuoteItem& b = reply.AddItem();
    b.m_Symbol = QStringLiteral("MSFT");
    CGlobal::QuoteRqstFromReply(&rqst, &reply);
    EXPECT_EQ(rqst.m_Sym, QStringList({"IBM@N", "MSFT"}));
}

} // namespace
