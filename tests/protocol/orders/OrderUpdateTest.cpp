// The order update item, the order update message and the order list.
#include <gtest/gtest.h>

#include <zlib.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/OrderUpdateMsgs.h"

using namespace MsgTest;

namespace {

// Pins the wire text of order updates from both sides: objects are encoded and compared with
// literal text, and literal text is decoded and compared with fields. Item tests work on bare
// field text closed by tag 26, message tests add the routing part that ends with 12=1~, and list
// tests wrap items between 25=12~ and 26=12~. Table-driven comparisons cover whole objects, while
// the literal cases fix tag numbers, field order and number formats. The lists own their items
// through unique_ptr, so this helper hands over a heap item that a test can move straight into a
// list.
std::unique_ptr<COrderUpdateItem> Item(const char* acct, int recordId)
{
    auto item = std::make_unique<COrderUpdateItem>();
    item->m_Acct = acct;
    item->m_RecordId = recordId;
    return item;
}

} // namespace

// ---------------------------------------------------------------- item

TEST(OrderUpdateItem, TablesHoldEveryWireField)
{
    // The sizes are pinned exactly, so adding or dropping a table entry means changing the number
    // here. The item table is two entries longer than the COrderUpdateFields table, the message
    // table ten. Swapping one entry for another leaves the counts as they are.
    EXPECT_EQ(COrderUpdateItem::Table().Defs().size(), 123u);
    EXPECT_EQ(COrderUpdateMsg::Table().Defs().size(), 131u);
    EXPECT_EQ(COrderUpdateFields::Table().Defs().size(), 121u);
}

// A field at its unset value leaves no text, and unset is not the same as zero: MarketStructure
// and TargetPctVolume write 0 as a real value, while a TargetPctVolume of -0.5 writes nothing.
TEST(OrderUpdateItem, FieldForms)
{
    // The prices come in different forms. AvgExecPrice fits adding 1e-15 and keeping 15
    // significant digits, so 1.0 / 3 ends in 4. LmtPrice fits the same addition with 10 digits:
    // 0.1 stays 0.1, but 0.000001 becomes 1.000000001e-06. Tilt shows no such addition for the
    // same input.
    const FieldForm<COrderUpdateItem> cases[] = {
        {[](COrderUpdateItem&) {}, ""},
        {[](COrderUpdateItem& i) { i.m_Instrument = 'F'; }, "308=F~"},
        {[](COrderUpdateItem& i) { i.m_MarketStructure = 0; }, "454=0~"},
        {[](COrderUpdateItem& i) { i.m_TargetPctVolume = 0; }, "457=0~"},
        {[](COrderUpdateItem& i) { i.m_TargetPctVolume = 12.5; }, "457=12.5~"},
        {[](COrderUpdateItem& i) { i.m_TargetPctVolume = -0.5; }, ""},
        {[](COrderUpdateItem& i) { i.m_AvgExecPrice = 12.345; }, "103=12.345~"},
        {[](COrderUpdateItem& i) { i.m_AvgExecPrice = 0.1; }, "103=0.100000000000001~"},
        {[](COrderUpdateItem& i) { i.m_AvgExecPrice = 1.0 / 3; }, "103=0.333333333333334~"},
        {[](COrderUpdateItem& i) { i.m_LmtPrice = 0.1; }, "62=0.1~"},
        {[](COrderUpdateItem& i) { i.m_LmtPrice = 0.000001; }, "62=1.000000001e-06~"},
        {[](COrderUpdateItem& i) { i.m_Tilt = 0.000001; }, "452=1e-06~"},
        {[](COrderUpdateItem& i) { i.m_Side = 'B'; }, "58=B~"},
        {[](COrderUpdateItem& i) {
             // Assigned in the reverse of the expected order, to show that the item's own field
             // order decides: 179 goes before 29, whatever was set first and whichever tag is
             // smaller.
             i.m_Sym = "IBM";
             i.m_ListingExch = 'N';
         },
         "179=N~29=IBM~"},
        {[](COrderUpdateItem& i) { i.m_Moo = true; }, "467=1~"},
        {[](COrderUpdateItem& i) {
             i.m_Fix2 = "B";
             i.m_Fix1 = "A";
             i.m_OfferPrice = 2;
         },
         "580=2~711=A~712=B~"},
    };
    ExpectFieldForms(cases);
}

TEST(OrderUpdateItem, Decode)
{
    // The result is the number of bytes read, end tag included: 6 + 7 + 7 + 7 + 6 = 33. The 60=5~
    // behind 26=12~ is left unread.
    const QByteArray text = "54=A1~29=IBM~61=100~101=13~26=12~60=5~";
    COrderUpdateItem item;
    EXPECT_EQ(DecodeItem(item, text), 33);
    EXPECT_EQ(item.m_Acct, "A1");
    EXPECT_EQ(item.m_Sym, "IBM");
    EXPECT_EQ(item.m_LvsQty, 100);
    EXPECT_EQ(item.m_Status, OrderStatus::New);
    // Comparing the whole table also proves that nothing else was touched, such as m_Qty from the
    // text after the end tag.
    COrderUpdateItem expected;
    expected.m_Acct = "A1";
    expected.m_Sym = "IBM";
    expected.m_LvsQty = 100;
    expected.m_Status = 13;
    ExpectSameFields(item, expected, COrderUpdateItem::Table());

    // A char field keeps the first character of FUT, and m_Moo becomes true because its tag is
    // present, even with the value 0. The start tag 25 and the unknown 999 are passed over, and a
    // 26 with another kind's value still closes the item, giving 8 + 6 + 6 + 6 + 6 = 32.
    COrderUpdateItem flags;
    EXPECT_EQ(DecodeItem(flags, "308=FUT~467=0~25=12~999=1~26=99~"), 32);
    EXPECT_EQ(flags.m_Instrument, 'F');
    EXPECT_TRUE(flags.m_Moo);

    // Text that runs out after a complete field is accepted without an end tag; the result is then
    // the full length, 7 + 5 = 12.
    COrderUpdateItem open;
    EXPECT_EQ(DecodeItem(open, "29=IBM~60=5~"), 12);
    EXPECT_EQ(open.m_Qty, 5);
    // An empty value for a number and a value of 1025 characters both give -1, which sets a
    // failure apart from a byte count.
    COrderUpdateItem bad;
    EXPECT_EQ(DecodeItem(bad, "29=IBM~60=~26=12~"), -1);
    EXPECT_EQ(DecodeItem(bad, "29=" + QByteArray(1025, 'x') + "~26=12~"), -1);
}

TEST(OrderUpdateItem, CopyHasNoCacheLinkAndResetClearsAll)
{
    COrderUpdateItem item;
    FillAll(item, COrderUpdateItem::Table());
    // Stands in for a cache record; just its address is compared, so it must outlive the items
    // that point to it.
    int record = 0;
    item.m_CacheLink = &record;

    COrderUpdateItem copy(item);
    ExpectSameFields(copy, item, COrderUpdateItem::Table());
    EXPECT_FALSE(copy.m_CacheLink);
    COrderUpdateItem assigned;
    // The target starts with a link of its own, so the check below shows that assignment clears it
    // rather than leaving the old one in place.
    assigned.m_CacheLink = &record;
    assigned = item;
    ExpectSameFields(assigned, item, COrderUpdateItem::Table());
    EXPECT_FALSE(assigned.m_CacheLink);
    EXPECT_EQ(item.m_CacheLink.get(), &record);

    // Reset comes last because the copies above are compared with the filled item.
    item.Reset();
    ExpectUnset(item, COrderUpdateItem::Table());
    EXPECT_FALSE(item.m_CacheLink);
}

// ---------------------------------------------------------------- message

TEST(OrderUpdateMsg, FreshMessageWritesItsAction)
{
    // Tag 1 counts the bytes after the type field: 690=1~ is 6, 12=1~ is 5 and 146=C~ is 6,
    // together 17. The action defaults to C, so it has to be set to 0 before the body can be
    // empty.
    COrderUpdateMsg m;
    EXPECT_EQ(EncodeOf(m), QByteArray("1=000017~2=0019~690=1~12=1~146=C~"));
    m.m_Action = 0;
    EXPECT_EQ(BodyOf(m), QByteArray());
    m.m_ListingExch = 'N';
    m.m_Sym = "IBM"; // before ListingExch here, after it in the item
    m.m_LogMsg = "L";
    m.m_Fix2 = "F";
    EXPECT_EQ(BodyOf(m), QByteArray("29=IBM~179=N~105=L~712=F~"));
}

TEST(OrderUpdateMsg, ObjectAndInstrument)
{
    COrderUpdateMsg m;
    m.m_Acct = "A1";
    m.m_Instrument = 'F';
    // mid(16) drops the 9 bytes of the length field and the 7 of the type field. With no Object
    // set, Encode takes the key from m_Acct. The instrument goes into the routing part and is not
    // repeated in the body.
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("3=A1~308=F~690=1~12=1~146=C~54=A1~"));

    // An Object set by the caller wins over the account, and with neither of them tag 3 is left
    // out altogether.
    COrderUpdateMsg set;
    set.m_Object = "OBJ";
    set.m_Acct = "A1";
    EXPECT_TRUE(EncodeOf(set).mid(16).startsWith("3=OBJ~"));
    COrderUpdateMsg none;
    EXPECT_FALSE(EncodeOf(none).contains("~3="));

    // TextFrame takes the body before the routing part. The two disagree about 308 here, and the
    // routing value F is the one that stays.
    auto back = Receive<COrderUpdateMsg>(TextFrame(MsgTypes::OrderUpdateMsg, "308=O~54=A1~", "308=F~12=1~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Instrument, 'F');
}

TEST(OrderUpdateMsg, EveryTypeOfTheFamilyDecodesAlike)
{
    for (int type : {MsgTypes::OrderUpdateMsg, MsgTypes::BulletOrderUpdateMsg, MsgTypes::FuturesOrderUpdateMsg,
                     MsgTypes::OptionsOrderUpdateMsg, MsgTypes::ForexOrderUpdateMsg}) {
        COrderUpdateMsg m;
        // The type must be set before encoding, since the receiving side picks the class from it.
        m.m_type = type;
        FillAll(m, COrderUpdateMsg::Table(), type);
        auto back = RoundTripFields(m);
        ASSERT_TRUE(back) << type;
    }
}

TEST(OrderUpdateMsg, DecodeRules)
{
    // Repeated 27 fields collect in m_msgReasons in wire order. The body has no 239, so m_DbsNo
    // takes the 5 of the routing part.
    const QByteArray body = "27=1~27=9~146=D~431=5.5~467=0~103=0.100000000000001~";
    auto a = ReceiveAs<COrderUpdateMsg>(TextFrame(MsgTypes::FuturesOrderUpdateMsg, body, "239=5~12=1~"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_type, MsgTypes::FuturesOrderUpdateMsg);
    EXPECT_EQ(a->m_DbsNo, 5);
    EXPECT_EQ(a->m_Action, 'D');
    EXPECT_TRUE(a->m_Moo);
    EXPECT_EQ(a->m_msgReasons, (QList<int>{1, 9}));
    EXPECT_DOUBLE_EQ(a->m_AvgExecPrice, 0.100000000000001);

    // The message has an m_DbsNo that hides the one of CBaseMsg. A 239 in the body sets the
    // message's own to 7, while the base keeps the 5 it was routed with.
    auto b = Receive<COrderUpdateMsg>(TextFrame(MsgTypes::OrderUpdateMsg, "239=7~", "239=5~12=1~"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_DbsNo, 7);
    EXPECT_EQ(b->CBaseMsg::m_DbsNo, 5u);

    // The empty 60 stops the decode: the symbol before it is kept, and the 61=3~ after it is not
    // read.
    auto c = ReceiveAs<COrderUpdateMsg>(TextFrame(MsgTypes::OrderUpdateMsg, "29=IBM~60=~61=3~"), false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_Sym, "IBM");
    EXPECT_EQ(c->m_LvsQty, 0);
}

TEST(OrderUpdateMsg, ItemFilledByTag)
{
    COrderUpdateMsg m;
    FillAll(m, COrderUpdateMsg::Table());
    // Set after FillAll so that the value compared below is known whatever FillAll wrote.
    m.m_Instrument = 'O';
    COrderUpdateItem item;
    // The message's table does not supply a trigger price, so FillItem has to leave this one alone
    // instead of resetting the item first.
    item.m_TriggerPrice = 4.5;
    m.FillItem(item);
    EXPECT_EQ(item.m_Instrument, 'O');
    EXPECT_EQ(item.m_Acct, m.m_Acct);
    EXPECT_EQ(item.m_Moo, m.m_Moo);
    EXPECT_DOUBLE_EQ(item.m_AvgExecPrice, m.m_AvgExecPrice);
    EXPECT_DOUBLE_EQ(item.m_TriggerPrice, 4.5);

    // On the way back, fields that the item lacks keep the defaults of a fresh message, such as
    // the action C.
    COrderUpdateMsg back;
    back.FillFromItem(item);
    EXPECT_EQ(back.m_Instrument, 'O');
    EXPECT_EQ(back.m_FutSettDate, m.m_FutSettDate);
    EXPECT_EQ(back.m_LogMsg, QString()); // only the message has it
    EXPECT_EQ(back.m_Action, 'C');
}

// ---------------------------------------------------------------- order list

TEST(OrderList, Request)
{
    // The key is the station followed by -S, which leaves just -S for an empty station. Encode
    // also stores it in m_Object, so encoding changes the message.
    COrderListRqstMsg r;
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000037~2=0021~267=0000000000~266=1~3=-S~690=1~12=1~"));
    EXPECT_EQ(r.m_Object, "-S");

    COrderListRqstMsg page;
    page.m_Station = "TR7";
    page.m_RecordCnt = 250;
    EXPECT_EQ(EncodeOf(page).mid(16), QByteArray("267=0000000000~266=1~3=TR7-S~690=1~12=1~34=TR7~128=250~"));
    // A count of 0 is a real value and is written; the untouched request above has no 128 at all.
    page.m_RecordCnt = 0;
    EXPECT_TRUE(EncodeOf(page).endsWith("34=TR7~128=0~"));

    COrderListRqstMsg set;
    set.m_Object = "OBJ";
    set.m_Station = "TR7";
    set.m_RqstType = 'A';
    set.m_RecordId = 9;
    set.m_Date = "20240119";
    EXPECT_TRUE(EncodeOf(set).endsWith("3=OBJ~690=1~12=1~34=TR7~127=A~70=9~106=20240119~"));
    auto back = RoundTripFields(set);
    ASSERT_TRUE(back);
    // The request is flagged as compressed although its body is plain text; a 267 of zero goes
    // with such a body.
    EXPECT_TRUE(back->m_Compressed);
}

TEST(OrderList, ReplyBodyAndWalk)
{
    COrderListRplyMsg m;
    m.m_Station = "TR7";
    m.m_RqstRecordCnt = 250;
    m.m_OrderUpdateList.push_back(Item("A1", 1));
    m.m_OrderUpdateList.push_back(Item("B2", 2));
    EXPECT_EQ(BodyOf(m), QByteArray("34=TR7~130=250~25=12~54=A1~70=1~26=12~25=12~54=B2~70=2~26=12~"));
    EXPECT_EQ(m.m_Object, QString()); // no Object rule

    // GetNextItem depends on a GetFirstItem before it. The loop then shows that GetFirstItem
    // restarts a finished walk and that going past the end keeps giving null.
    EXPECT_EQ(m.GetNextItem(), nullptr); // no walk yet
    for (int walk = 0; walk < 2; ++walk) {
        EXPECT_EQ(m.GetFirstItem()->m_RecordId, 1);
        EXPECT_EQ(m.GetNextItem()->m_RecordId, 2);
        EXPECT_EQ(m.GetNextItem(), nullptr);
        EXPECT_EQ(m.GetNextItem(), nullptr);
    }
    COrderListRplyMsg empty;
    EXPECT_EQ(empty.GetFirstItem(), nullptr);
}

TEST(OrderList, CompressedReplyAtTheDefaultLevel)
{
    COrderListRplyMsg m;
    m.m_Station = "TR7";
    m.m_DbsNo = 4;
    for (int i = 0; i < 20; ++i) {
        auto item = Item("A1", i + 1);
        FillAll(*item, COrderUpdateItem::Table(), i);
        m.m_OrderUpdateList.push_back(std::move(item));
    }
    // A second reply with copied items supplies the uncompressed body, as encoding m itself yields
    // compressed bytes. The list holds unique_ptr, so the items have to be cloned one by one.
    COrderListRplyMsg plain;
    plain.m_Station = "TR7";
    plain.m_DbsNo = 4;
    for (const auto& item : m.m_OrderUpdateList)
        plain.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>(*item));
    const QByteArray plainBody = BodyOf(plain);

    m.m_Compressed = true;
    const QByteArray frame = EncodeOf(m);
    EXPECT_EQ(m.m_OrigBodyLen, plainBody.size());
    // compress2 takes the buffer's capacity in len and returns the used size there, so the buffer
    // is oversized first and cut to len for the comparison. The level matters: another one may
    // inflate to the same body and still differ in bytes.
    QByteArray expected(int(12 + 1.1 * plainBody.size()), '\0');
    uLongf len = uLongf(expected.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &len,
                        reinterpret_cast<const Bytef*>(plainBody.constData()), uLong(plainBody.size()),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    EXPECT_TRUE(frame.endsWith(expected.left(int(len))));

    auto back = ReceiveAs<COrderListRplyMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Station, "TR7");
    EXPECT_EQ(back->m_DbsNo, 4);
    ASSERT_EQ(back->m_OrderUpdateList.size(), 20u);
    for (size_t i = 0; i < 20; ++i)
        ExpectSameFields(*back->m_OrderUpdateList[i], *m.m_OrderUpdateList[i], COrderUpdateItem::Table());
}

TEST(OrderList, CompressedEmptyReplyGoesOutPlain)
{
    COrderListRplyMsg m;
    m.m_Compressed = true;
    // With no body there is nothing to compress, so Encode clears m_Compressed on the message. The
    // frame still carries 266=1~ with a zero 267, and the receiver must read that as an empty
    // list.
    const QByteArray frame = EncodeOf(m);
    EXPECT_FALSE(m.m_Compressed);
    EXPECT_EQ(frame, QByteArray("1=000032~2=0022~267=0000000000~266=1~690=1~12=1~"));
    auto back = ReceiveAs<COrderListRplyMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_OrderUpdateList.empty());
}

TEST(OrderList, ReplyDecodeOfItems)
{
    // An empty item counts as an item. In the third case the first two are kept and the one with
    // the empty 54 is dropped; in the last, the empty 239 fails the decode after the station was
    // read.
    const struct {
        const char* body;
        bool ok;
        int items;
        const char* station;
    } cases[] = {
        {"25=14~54=A1~26=14~", true, 1, ""},                   // any item kind starts an order
        {"34=S~25=12~54=A1~26=12~25=12~54=B2~", true, 2, "S"}, // the body ends inside the second item
        {"25=12~54=A1~26=12~25=12~26=12~25=12~54=~26=12~", false, 2, ""},
        {"34=S~239=~", false, 0, "S"},
    };
    ExpectDecodeCases<COrderListRplyMsg>(MsgTypes::OrderListRplyMsg, cases, [](COrderListRplyMsg& m, const auto& c) {
        EXPECT_EQ(m.m_OrderUpdateList.size(), size_t(c.items)) << c.body;
        EXPECT_EQ(m.m_Station, c.station) << c.body;
    });
}

TEST(OrderList, ReplyRefusesMoreItemsThanTheBound)
{
    QByteArray body;
    // The bound is inclusive here, which makes one item more than allowed.
    for (size_t i = 0; i <= MsgBody::MaxListItems; ++i)
        body += "25=12~26=12~";
    // A bare CBaseMsg writes the routing part and AppendBodyAndFinish adds the hand-made body, so
    // no list of that size has to be built. Encode must run first because it produces the frame
    // that is extended.
    CBaseMsg carrier(MsgTypes::OrderListRplyMsg);
    carrier.m_Compressed = true;
    QByteArray frame;
    ASSERT_TRUE(carrier.Encode(frame));
    ASSERT_TRUE(carrier.AppendBodyAndFinish(frame, body));
    auto m = ReceiveAs<COrderListRplyMsg>(frame, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_OrderUpdateList.size(), MsgBody::MaxListItems);
}

TEST(OrderList, BodyThatDoesNotInflateFails)
{
    // A nonzero 267 announces 100 bytes of inflated body. The decode fails, yet the message object
    // is still handed back.
    QByteArray frame = TextFrame(MsgTypes::OrderListRplyMsg, "not zlib data", "267=0000000100~266=1~12=1~");
    auto m = ReceiveAs<COrderListRplyMsg>(frame, false);
    ASSERT_TRUE(m);
}

TEST(OrderList, MissingRecordCountDoesNotEndThePagingEarly)
{
    COrderListRplyMsg m;
    for (int i = 0; i < 250; ++i)
        m.m_OrderUpdateList.push_back(Item("A1", i + 1));
    // The results fit a page being last when it is empty or holds fewer items than the smaller of
    // page size and record count. INT_MAX for a missing count leaves the page size to decide: 250
    // items are a full page, 249 are not. With a count of 100, 249 items are no longer short.
    EXPECT_EQ(m.m_RqstRecordCnt, INT_MAX);
    EXPECT_FALSE(m.IsLastPage(250));
    m.m_OrderUpdateList.pop_back();
    EXPECT_TRUE(m.IsLastPage(250));
    m.m_RqstRecordCnt = 100;
    EXPECT_FALSE(m.IsLastPage(250));
    m.m_OrderUpdateList.clear();
    m.m_RqstRecordCnt = 0;
    EXPECT_TRUE(m.IsLastPage(250)); // an empty page always ends it
}
