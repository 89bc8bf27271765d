// The trade update item, the trade update message and the trade list.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/TradeUpdateMsgs.h"

using namespace MsgTest;

namespace {

// Checks trade updates at three levels: the item as bare field text, the message with its routing
// part, and the list request and reply around them. Literal text fixes tags, order, rounding and
// the two ways flags are read, and table-driven round trips then cover the remaining fields.
// FillItem links the levels by carrying a received message's fields into an item. This helper
// makes the heap items that a reply takes over by move.
std::unique_ptr<CTradeUpdateItem> TradeItem(const char* sym, int recordId)
{
    auto item = std::make_unique<CTradeUpdateItem>();
    item->m_Sym = sym;
    item->m_RecordId = recordId;
    return item;
}

} // namespace

// ---------------------------------------------------------------- item

TEST(TradeUpdateItem, TablesHoldEveryWireField)
{
    // The item has one table entry more than CTradeUpdateFields and the message fifteen more. A
    // changed table needs its number changed here.
    EXPECT_EQ(CTradeUpdateItem::Table().Defs().size(), 75u);
    EXPECT_EQ(CTradeUpdateMsg::Table().Defs().size(), 89u);
    EXPECT_EQ(CTradeUpdateFields::Table().Defs().size(), 74u);
}

// m_Clear and m_EcnFee are written when false and m_CoverPos and m_PossDupe when true, because
// what goes out is the departure from the unset value.
TEST(TradeUpdateItem, FieldForms)
{
    // m_ExecPrice fits adding 1e-15 and keeping 10 significant digits. That lifts the half in
    // 1.2345678905 to 1.234567891, but moves the negative price towards zero, to -1.23456789. For
    // 1e-16 the addition dominates and gives 1.1e-15.
    const FieldForm<CTradeUpdateItem> cases[] = {
        {[](CTradeUpdateItem&) {}, ""},
        {[](CTradeUpdateItem& i) { i.m_Instrument = 'F'; }, "308=F~"},
        {[](CTradeUpdateItem& i) { i.m_Clear = false; }, "206=0~"},
        {[](CTradeUpdateItem& i) { i.m_EcnFee = false; }, "228=0~"},
        {[](CTradeUpdateItem& i) { i.m_CoverPos = true; }, "289=1~"},
        {[](CTradeUpdateItem& i) { i.m_PossDupe = true; }, "97=1~"},
        {[](CTradeUpdateItem& i) { i.m_ExecPrice = 1.2345678905; }, "89=1.234567891~"},
        {[](CTradeUpdateItem& i) { i.m_ExecPrice = -1.2345678905; }, "89=-1.23456789~"},
        {[](CTradeUpdateItem& i) { i.m_ExecPrice = 0.1; }, "89=0.1~"},
        {[](CTradeUpdateItem& i) { i.m_ExecPrice = 1e-16; }, "89=1.1e-15~"},
        {[](CTradeUpdateItem& i) {
             i.m_CommType = 'S';
             i.m_CommRate = 0.5;
         },
         "177=0.5~178=S~"},
        {[](CTradeUpdateItem& i) {
             // The expected order 560, 341, 571 follows neither the assignments nor the tag
             // numbers, so sorting the fields would change the wire text.
             i.m_LastMkt = "N";
             i.m_User1 = "U";
             i.m_SettCurrAmt = 2;
         },
         "560=2~341=U~571=N~"},
    };
    ExpectFieldForms(cases);
}

TEST(TradeUpdateItem, Decode)
{
    // Results are bytes read up to and including the end tag: 7 + 6 + 6 = 19 with the unknown 999
    // passed over. Any kind in 26 closes the item, so 26=7~ ends it at 12 and the quantity behind
    // it stays 0. A failure gives -1 but keeps the symbol read before it.
    const struct {
        const char* text;
        int result;
        const char* sym;
        int qty;
    } cases[] = {
        {"29=IBM~999=x~26=14~", 19, "IBM", 0},
        {"29=IBM~26=7~60=5~", 12, "IBM", 0},
        {"29=IBM~60=5~", 12, "IBM", 5},
        {"29=IBM~60=~26=14~", -1, "IBM", 0},
    };
    for (const auto& c : cases) {
        CTradeUpdateItem item;
        EXPECT_EQ(DecodeItem(item, c.text), c.result) << c.text;
        EXPECT_EQ(item.m_Sym, c.sym) << c.text;
        EXPECT_EQ(item.m_Qty, c.qty) << c.text;
    }
    CTradeUpdateItem big;
    EXPECT_EQ(DecodeItem(big, "29=" + QByteArray(1025, 'x') + "~26=14~"), -1);

    // The two flags are read differently. m_Clear starts true and looks at the value, so 0 and 2
    // both make it false; m_CoverPos starts false and turns true on the mere presence of its tag,
    // even as 289=0~.
    const struct {
        const char* text;
        bool clear;
        bool coverPos;
    } flags[] = {
        {"26=14~", true, false},
        {"206=1~289=0~26=14~", true, true},
        {"206=0~26=14~", false, false},
        {"206=2~26=14~", false, false},
    };
    for (const auto& f : flags) {
        CTradeUpdateItem item;
        DecodeItem(item, f.text);
        EXPECT_EQ(item.m_Clear, f.clear) << f.text;
        EXPECT_EQ(item.m_CoverPos, f.coverPos) << f.text;
    }
}

TEST(TradeUpdateItem, CopyAndReset)
{
    CTradeUpdateItem item;
    FillAll(item, CTradeUpdateItem::Table());
    CTradeUpdateItem copy(item);
    ExpectSameFields(copy, item, CTradeUpdateItem::Table());
    // The round trip has to run before Reset, while the item still holds its filled values.
    ExpectItemRoundTrip(item, "26=14~");
    item.Reset();
    ExpectUnset(item, CTradeUpdateItem::Table());
}

// ---------------------------------------------------------------- message

TEST(TradeUpdateMsg, ObjectAndFieldForms)
{
    CTradeUpdateMsg m;
    m.m_Acct = "A1";
    // Without an Object of its own, the message is keyed by its account, and the action defaults
    // to C.
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("3=A1~690=1~12=1~146=C~54=A1~"));

    // The action is set to 0 in these cases to keep 146=C~ out of the expected text. The amount is
    // rounded to 10 significant digits, so 12.345678905 goes out as 12.34567891.
    const FieldForm<CTradeUpdateMsg> cases[] = {
        {[](CTradeUpdateMsg& t) { t.m_Action = 0; }, ""},
        {[](CTradeUpdateMsg& t) {
             t.m_Action = 0;
             t.m_Clear = false;
         },
         "206=0~"},
        {[](CTradeUpdateMsg& t) {
             t.m_Action = 0;
             t.m_SettCurrAmt = 12.345678905;
         },
         "560=12.34567891~"},
        {[](CTradeUpdateMsg& t) {
             t.m_Action = 'D';
             t.m_DbsNo = 3;
             t.m_LogMsg = "L";
         },
         "146=D~105=L~239=3~"},
    };
    ExpectFieldForms(cases);
}

TEST(TradeUpdateMsg, DecodeRules)
{
    // The database number comes from the routing part, as the body has none. The flags follow the
    // item's rules: 206=2~ reads as false, 289=0~ as true.
    auto a = ReceiveAs<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, "27=9~206=2~289=0~97=1~", "239=7~12=1~"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_DbsNo, 7);
    EXPECT_FALSE(a->m_Clear);
    EXPECT_TRUE(a->m_CoverPos);
    EXPECT_TRUE(a->m_PossDupe);
    EXPECT_EQ(a->m_msgReasons, QList<int>{9});

    // With 239 in both parts, the body sets the message's own m_DbsNo and the hidden member of
    // CBaseMsg keeps the routing value.
    auto b = Receive<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, "239=9~", "239=7~12=1~"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_DbsNo, 9);
    EXPECT_EQ(b->CBaseMsg::m_DbsNo, 7u);

    // Decoding stops at the empty price, so the quantity after it stays 0 while the symbol is
    // kept.
    auto c = ReceiveAs<CTradeUpdateMsg>(TextFrame(MsgTypes::TradeUpdateMsg, "29=IBM~89=~60=3~"), false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_Sym, "IBM");
    EXPECT_EQ(c->m_Qty, 0);
}

TEST(TradeUpdateMsg, EveryTypeOfTheFamilyDecodesAlike)
{
    for (int type : {MsgTypes::TradeUpdateMsg, MsgTypes::FuturesTradeUpdateMsg, MsgTypes::OptionsTradeUpdateMsg,
                     MsgTypes::ForexTradeUpdateMsg}) {
        CTradeUpdateMsg m;
        m.m_type = type;
        // Set before FillAll and still O after the round trip: the instrument is not among the
        // fields that the message's table fills.
        m.m_Instrument = 'O';
        FillAll(m, CTradeUpdateMsg::Table(), type);
        auto back = RoundTripFields(m);
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(back->m_Instrument, 'O');

        // The item is filled from the received message, so these checks cover decoding and the
        // copy into the item together.
        CTradeUpdateItem item;
        back->FillItem(item);
        EXPECT_EQ(item.m_Instrument, 'O');
        EXPECT_EQ(item.m_ExchExecId, m.m_ExchExecId);
        EXPECT_EQ(item.m_Clear, m.m_Clear);
        EXPECT_DOUBLE_EQ(item.m_SettCurrAmt, m.m_SettCurrAmt);
    }
    // 114 is not one of them
    EXPECT_FALSE(Receive<CTradeUpdateMsg>(TextFrame(MsgTypes::BulletTradeUpdateMsg, "29=IBM~")));
}

// ---------------------------------------------------------------- trade list

TEST(TradeList, Request)
{
    CTradeListRqstMsg r;
    r.m_Station = "S1";
    // The length is 15 + 6 + 7 + 6 + 5 + 6 = 45, counted from 267 to the end. The key is the
    // station with -S behind it.
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000045~2=0023~267=0000000000~266=1~3=S1-S~690=1~12=1~34=S1~"));

    CTradeListRqstMsg page;
    page.m_Station = "S1";
    page.m_RecordCnt = 250;
    EXPECT_TRUE(EncodeOf(page).endsWith("12=1~34=S1~128=250~"));
    page.m_PriorTradingDate = true;
    // The date flag goes between the station and the record count, although it is set last here.
    EXPECT_TRUE(EncodeOf(page).endsWith("12=1~34=S1~115=1~128=250~"));

    // This flag goes by its value, not by presence: neither 0 nor yes turns it on, whereas Encode
    // writes it as 1.
    for (const char* value : {"0", "yes"}) {
        auto back =
            Receive<CTradeListRqstMsg>(TextFrame(MsgTypes::TradeListRqstMsg, QByteArray("115=") + value + "~"));
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->m_PriorTradingDate);
    }

    CTradeListRqstMsg all;
    FillAll(all, CTradeListRqstMsg::Table());
    ASSERT_TRUE(RoundTripFields(all));
}

TEST(TradeList, ReplyBodyWalkAndCompression)
{
    CTradeListRplyMsg m;
    m.m_Station = "S1";
    m.m_TradeUpdateList.push_back(TradeItem("IBM", 1));
    m.m_TradeUpdateList.push_back(TradeItem("MSFT", 2));
    EXPECT_EQ(BodyOf(m), QByteArray("34=S1~25=14~29=IBM~70=1~26=14~25=14~29=MSFT~70=2~26=14~"));
    EXPECT_EQ(m.GetFirstItem()->m_Sym, "IBM");
    EXPECT_EQ(m.GetNextItem()->m_Sym, "MSFT");
    EXPECT_EQ(m.GetNextItem(), nullptr);
    // GetFirstItem starts over after the walk has run off the end.
    EXPECT_EQ(m.GetFirstItem()->m_Sym, "IBM");

    // Filling the reply's own table leaves the item list alone, so the two items are still there
    // for the compressed round trip. The first item is filled separately.
    FillAll(m, CTradeListRplyMsg::Table());
    FillAll(*m.m_TradeUpdateList[0], CTradeUpdateItem::Table());
    m.m_Compressed = true;
    m.AddMsgReason(MsgReasons::Trade);
    auto back = RoundTripFields(m);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_TradeUpdateList.size(), 2u);
    ExpectSameFields(*back->m_TradeUpdateList[0], *m.m_TradeUpdateList[0], CTradeUpdateItem::Table());
    EXPECT_EQ(back->m_msgReasons, QList<int>{MsgReasons::Trade});

    CTradeListRplyMsg empty;
    EXPECT_EQ(empty.GetFirstItem(), nullptr);
    empty.m_Compressed = true;
    const QByteArray frame = EncodeOf(empty);
    // An empty reply goes out with a zero 267 even when compression was asked for, and it has to
    // come back as a valid empty list.
    EXPECT_EQ(frame, QByteArray("1=000032~2=0024~267=0000000000~266=1~690=1~12=1~"));
    auto emptyBack = ReceiveAs<CTradeListRplyMsg>(frame);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->m_TradeUpdateList.empty());
}

TEST(TradeList, ReplyDecodeOfItems)
{
    // The item that fails is dropped and the ones before it stay. The last case fails because 29=B
    // lacks its closing ~; a body that ends after a complete field is a different matter.
    const struct {
        const char* body;
        bool ok;
        int items;
    } cases[] = {
        {"25=12~29=IBM~26=12~", true, 1}, // any item kind starts an execution
        {"25=14~29=A~26=14~25=14~29=B~89=~26=14~", false, 1},
        {"25=14~29=A~26=14~25=14~29=B", false, 1},
    };
    ExpectDecodeCases<CTradeListRplyMsg>(MsgTypes::TradeListRplyMsg, cases, [](CTradeListRplyMsg& m, const auto& c) {
        EXPECT_EQ(m.m_TradeUpdateList.size(), size_t(c.items)) << c.body;
    });
}

TEST(TradeList, MissingRecordCountDoesNotEndThePagingEarly)
{
    // The reply has two empty items and no 130, so the count keeps its INT_MAX default and the
    // page size decides: two items fill a page of 2 but fall short of a page of 3.
    auto m = Receive<CTradeListRplyMsg>(TextFrame(MsgTypes::TradeListRplyMsg, "25=14~26=14~25=14~26=14~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_RqstRecordCnt, INT_MAX);
    EXPECT_FALSE(m->IsLastPage(2));
    EXPECT_TRUE(m->IsLastPage(3));
}
