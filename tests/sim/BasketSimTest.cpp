// orvix-sim's baskets: a basket sent is kept under a record id and reported to "<station>-S", its
// orders carry that id and the basket follows their fills, a basket cancel cancels its open
// orders, and the basket and basket order lists give them back (with a basket of yesterday).
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "platform/WallClock.h"
#include "protocol/orders/BasketListMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "sim/SimSession.h"

namespace {

class BasketSim : public SimWithAnn {
protected:
    void SetUp() override { StartWithAnn("ann secret accounts=A1\nbob pw2 accounts=B1\n", {"--quote-rate", "0"}); }

    // The next message of class T, passing over others (order updates, trades, positions).
    template <class T> std::unique_ptr<T> Until(Session& s)
    {
        for (int i = 0; i < 20; ++i)
            if (auto msg = s.Next<T>()) return msg;
        return nullptr;
    }

    qint32 SendBasket(const QString& name, int issues, int qty)
    {
        CBasketOrderMsg basket;
        basket.AddMsgReason(MsgReasons::Create);
        basket.m_BasketName = name;
        basket.m_Issues = issues;
        basket.m_Qty = qty;
        basket.m_Index = "SPY";
        if (!ann.Send(basket)) return 0;
        auto reply = Until<CBasketOrderMsg>(ann);
        if (!reply || !reply->m_rejectReasons.isEmpty()) return 0;
        return reply->m_RecordId;
    }

    // An order of the basket: marketable ones fill at once, a limit far below the ask rests.
    std::unique_ptr<COrderUpdateMsg> SendOrder(qint32 basketId, const char* sym, int qty, bool rest)
    {
        COrderMsg o;
        FillDayOrder(o, QStringLiteral("A1"), QLatin1String(sym), 'B', qty, rest ? 1.25 : 0);
        o.m_BasketRecordId = basketId;
        o.m_BasketId = "B-1";
        if (!ann.Send(o)) return nullptr;
        return Until<COrderUpdateMsg>(ann);
    }
};

TEST_F(BasketSim, ABasketIsKeptFollowsItsFillsAndCancels)
{
    const qint32 id = SendBasket("Tech", 2, 300);
    ASSERT_GT(id, 0);
    auto created = Until<CBasketUpdateMsg>(ann);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->m_Object, "ann-S");
    EXPECT_EQ(created->m_RecordId, id);
    EXPECT_EQ(created->m_BasketName, "Tech");
    EXPECT_EQ(created->m_OpenIssues, 2);

    auto resting = SendOrder(id, "IBM", 200, true);
    ASSERT_TRUE(resting);
    EXPECT_EQ(resting->m_BasketRecordId, id);
    ASSERT_TRUE(sim.Command("quote MSFT 250.00 250.05 250.02")); // the market buy fills at the ask
    auto filled = SendOrder(id, "MSFT", 100, false);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->m_BasketRecordId, id);
    // The fill moves the basket's executed quantity.
    std::unique_ptr<CBasketUpdateMsg> update;
    for (int i = 0; i < 5 && !(update && update->m_CumExecQty == 100); ++i)
        update = Until<CBasketUpdateMsg>(ann);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->m_CumExecQty, 100);
    EXPECT_EQ(update->m_OpenIssues, 1);
    EXPECT_EQ(update->m_LvsQty, 200);
    EXPECT_DOUBLE_EQ(update->m_DollarsBot, 100 * 250.05) << "the shares bought at their price";
    EXPECT_EQ(update->m_DollarsSld, 0);

    // Cancel: the open order is cancelled and the basket has no open issue left.
    CBasketOrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::CancelReverse);
    cancel.m_RecordId = id;
    cancel.m_BasketName = "Tech";
    ASSERT_TRUE(ann.Send(cancel));
    auto cancelled = Until<COrderUpdateMsg>(ann);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->m_RecordId, resting->m_RecordId);
    EXPECT_EQ(cancelled->m_LvsQty, 0);
    auto closed = Until<CBasketUpdateMsg>(ann);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->m_OpenIssues, 0);
    EXPECT_EQ(closed->m_LvsQty, 0);

    // The orders of the basket.
    CBasketOrderListRqstMsg orders;
    orders.m_Station = "ann";
    orders.m_BasketRecordId = id;
    ASSERT_TRUE(ann.Send(orders));
    auto list = Until<CBasketOrderListRplyMsg>(ann);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_DestThreadId, kRequester);
    ASSERT_EQ(list->m_OrderUpdateList.size(), 2u);
    for (const auto& order : list->m_OrderUpdateList)
        EXPECT_EQ(order->m_BasketRecordId, id);
}

TEST_F(BasketSim, TheListHoldsTheStationsBasketsAndOneOfYesterday)
{
    ASSERT_GT(SendBasket("Tech", 1, 100), 0);
    CBasketListRqstMsg rqst;
    rqst.m_Station = "ann";
    rqst.m_Date = WallClock::Today().toString("yyyyMMdd");
    ASSERT_TRUE(ann.Send(rqst));
    auto list = Until<CBasketListRplyMsg>(ann);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->m_BasketList.size(), 2u);
    QStringList names, days;
    for (const auto& b : list->m_BasketList) {
        names << b->m_BasketName;
        days << b->m_Time.left(8);
    }
    EXPECT_TRUE(names.contains("Tech"));
    EXPECT_TRUE(days.contains(WallClock::Today().addDays(-1).toString("yyyyMMdd")));

    // Another station sees none of ann's.
    Session bob;
    ASSERT_NO_FATAL_FAILURE(LogIn(bob, sim.dataPort, "bob", "pw2"));
    rqst.m_Station = "bob";
    ASSERT_TRUE(bob.Send(rqst));
    auto bobs = Until<CBasketListRplyMsg>(bob);
    ASSERT_TRUE(bobs);
    for (const auto& b : bobs->m_BasketList)
        EXPECT_EQ(b->m_Station, "bob");
}

TEST_F(BasketSim, UnknownAndEmptyBasketsAreRefused)
{
    CBasketOrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_RecordId = 999;
    cancel.m_BasketName = "Nope";
    ASSERT_TRUE(ann.Send(cancel));
    auto back = Until<CBasketOrderMsg>(ann);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::NotFound));
    EXPECT_EQ(SendBasket("Empty", 0, 0), 0);
}

} // namespace
