// Basket lists and basket order lists.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/BasketListMsgs.h"

using namespace MsgTest;

// mid(16) skips the length field (9 bytes) and the type field (7 bytes), whose values vary by
// message. The object 3=PID1-S~ is built from the station, which the test sets without naming an
// object.
TEST(BasketList, Requests)
{
    CBasketListRqstMsg r;
    r.m_Station = "PID1";
    r.m_Date = "20240119";
    EXPECT_EQ(EncodeOf(r).mid(16), QByteArray("3=PID1-S~690=1~12=1~34=PID1~106=20240119~"));
    ASSERT_TRUE(RoundTripFields(r));
    r.Reset();
    // After Reset the message must look like a new one for the fields in its table, so it can be
    // filled again without values left from the last use.
    ExpectUnset(r, CBasketListRqstMsg::Table());

    CBasketOrderListRqstMsg o;
    o.m_Station = "PID1";
    EXPECT_EQ(BodyOf(o), QByteArray("34=PID1~"));
    o.m_BasketRecordId = 5;
    o.m_Orders = o.m_Trades = true;
    EXPECT_EQ(BodyOf(o), QByteArray("34=PID1~513=5~518=1~519=1~"));
    ASSERT_TRUE(RoundTripFields(o));
    o.Reset();
    ExpectUnset(o, CBasketOrderListRqstMsg::Table());

    // Orders and trades are flags by presence: 518=0~ still means true, and only a missing tag
    // means false.
    auto flags = Receive<CBasketOrderListRqstMsg>(TextFrame(MsgTypes::BasketOrderListRqstMsg, "518=0~"));
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->m_Orders);
    EXPECT_FALSE(flags->m_Trades);
}

// Status 3 is the default and is not written, so an item holding nothing else encodes to 0 bytes.
// Status 4 is written, and it goes between the name and the multiplier because the table sets the
// order.
TEST(BasketList, BasketItem)
{
    CBasketItem item;
    item.m_Status = 3;
    QByteArray out;
    EXPECT_EQ(item.Encode(out), 0);
    item.m_Status = 4;
    item.m_BasketName = "B";
    item.m_Multiplier = 1.5;
    item.Encode(out);
    EXPECT_EQ(out, QByteArray("506=B~101=4~508=1.5~"));

    CBasketItem all;
    FillAll(all, CBasketItem::Table());
    ExpectItemRoundTrip(all, "26=35~");

    // The leading 25 is skipped, and 26 ends the item even with a number other than 35. The result
    // includes that end field. With no tag 101 in the text, the status stays at 3.
    const QByteArray keeps = "25=35~34=S~26=1~";
    CBasketItem status;
    EXPECT_EQ(status.Decode(keeps.constData(), keeps.constData() + keeps.size()), keeps.size());
    EXPECT_EQ(status.m_Status, 3);
    EXPECT_EQ(status.m_Station, "S");
}

TEST(BasketList, ReplyCompression)
{
    CBasketListRplyMsg empty;
    EXPECT_TRUE(empty.m_Compressed);
    const QByteArray frame = EncodeOf(empty);
    // With no baskets there is nothing to compress, so encoding changes the message itself and
    // clears the flag. The routing still carries 267 and 266.
    EXPECT_FALSE(empty.m_Compressed);
    EXPECT_EQ(frame.mid(16), QByteArray("267=0000000000~266=1~3=-S~690=1~12=1~"));

    CBasketListRplyMsg m;
    m.m_Station = "PID1";
    for (int id : {1, 2}) {
        auto item = std::make_unique<CBasketItem>();
        FillAll(*item, CBasketItem::Table(), id);
        m.m_BasketList.push_back(std::move(item));
    }
    const QByteArray compressed = EncodeOf(m);
    EXPECT_TRUE(m.m_Compressed);
    // A compressed body does not show the station as text, so its absence proves that the body
    // really was packed.
    EXPECT_FALSE(compressed.contains("34=PID1~"));
    auto back = Receive<CBasketListRplyMsg>(compressed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Station, "PID1");
    ASSERT_EQ(back->m_BasketList.size(), 2u);
    ExpectSameFields(*back->m_BasketList[1], *m.m_BasketList[1], CBasketItem::Table());

    // The list holds one kind of item, so the number after 25 is not checked and an item marked 12
    // is read as a basket.
    auto anyKind = Receive<CBasketListRplyMsg>(TextFrame(MsgTypes::BasketListRplyMsg, "25=12~506=X~26=12~"));
    ASSERT_TRUE(anyKind);
    ASSERT_EQ(anyKind->m_BasketList.size(), 1u);
    EXPECT_EQ(anyKind->m_BasketList[0]->m_BasketName, "X");
}

// The execution is added first on purpose. Orders still come first on the wire, in items marked
// 12, and executions follow in items marked 14.
TEST(BasketList, OrderListReplyOrdersBeforeExecutions)
{
    CBasketOrderListRplyMsg m;
    m.m_Compressed = false;
    m.m_Station = "PID1";
    m.m_TradeUpdateList.push_back(std::make_unique<CTradeUpdateItem>());
    for (int id : {1, 2}) {
        auto item = std::make_unique<COrderUpdateItem>();
        item->m_RecordId = id;
        m.m_OrderUpdateList.push_back(std::move(item));
    }
    m.m_TradeUpdateList[0]->m_RecordId = 9;
    EXPECT_EQ(BodyOf(m), QByteArray("34=PID1~25=12~70=1~26=12~25=12~70=2~26=12~25=14~70=9~26=14~"));

    // The same message now goes through compression, and both lists must be told apart again when
    // it is read.
    m.m_Compressed = true;
    auto back = RoundTripFields(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_OrderUpdateList.size(), 2u);
    ASSERT_EQ(back->m_TradeUpdateList.size(), 1u);
    EXPECT_EQ(back->m_TradeUpdateList[0]->m_RecordId, 9);
}

// This reply has two lists, so the item's number decides where it goes. Kind 35 belongs to neither
// and is skipped up to its end; otherwise its 34=OTHER~ and 513=7~ would overwrite the reply's own
// station and record id.
TEST(BasketList, ItemOfAnotherKindIsPassedOverWhole)
{
    auto m = ReceiveAs<CBasketOrderListRplyMsg>(
        TextFrame(MsgTypes::BasketOrderListRplyMsg, "34=PID1~25=35~34=OTHER~513=7~26=35~25=12~70=1~26=12~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Station, "PID1");
    EXPECT_EQ(m->m_BasketRecordId, 0);
    EXPECT_EQ(m->m_OrderUpdateList.size(), 1u);
    EXPECT_TRUE(m->m_TradeUpdateList.empty());

    // Skipping an item still checks its fields. The empty 34 fails the decode, the order before it
    // stays, and the execution after it is not read.
    auto bad = ReceiveAs<CBasketOrderListRplyMsg>(
        TextFrame(MsgTypes::BasketOrderListRplyMsg, "25=12~26=12~25=35~34=~26=35~25=14~26=14~"), false);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->m_OrderUpdateList.size(), 1u);
    EXPECT_TRUE(bad->m_TradeUpdateList.empty());

    // An execution that fails halfway is dropped, so the list holds no partly read entry.
    auto badTrade =
        ReceiveAs<CBasketOrderListRplyMsg>(TextFrame(MsgTypes::BasketOrderListRplyMsg, "25=14~29=~26=14~"), false);
    ASSERT_TRUE(badTrade);
    EXPECT_TRUE(badTrade->m_TradeUpdateList.empty());
}
