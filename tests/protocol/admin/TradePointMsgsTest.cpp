// Trade point messages: binary bodies behind the text routing part.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

namespace {

// The binary body behind 12=1~ of a plain frame.
QByteArray RawBody(const QByteArray& frame) { return frame.mid(frame.indexOf("12=1~") + 5); }

// Adjacent string literals are joined before the call, so the tests can split the hex text into
// groups that follow the body's layout.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

} // namespace

TEST(TradePointMsgs, EmptyListReply)
{
    CEpListRplyMsg m;
    EXPECT_TRUE(m.m_Compressed);
    EXPECT_FALSE(m.m_Binary);
    // A body starts with the byte count of its presence bitmap, then the bitmap. Here that is 01
    // and 00: no field present, as the list is empty and the price scale has its default of 14.
    const QByteArray out = EncodeExpecting(m, FieldsOf, Hex("0100"));
    // Field 267 gives the body's size before compression, two bytes here.
    EXPECT_NE(out.indexOf("267=0000000002~"), -1);
    auto b = ReceiveAs<CEpListRplyMsg>(out);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_PriceScale, 14);
    EXPECT_EQ(b->GetFirstItem(), nullptr);
}

TEST(TradePointMsgs, ListReplyRecords)
{
    CEpListRplyMsg m;
    // RawBody takes what follows the routing part as it stands, so the body must not be compressed
    // for the byte comparison.
    m.m_Compressed = false;
    CEpItem* a = m.m_items.AddNew();
    a->m_Symbol = "IBM";
    a->m_Price = 1.2345;
    CEpItem* b = m.m_items.AddNew();
    b->m_Detail2 = "d2";
    b->m_Number = -2;
    // bitmap 0x02 (count), count 2; record: length, 02, bitmap, fields
    EXPECT_EQ(RawBody(EncodeOf(m)), Hex("0102" "0200"
                                        "0d00" "02" "0300" "0349424d" "39300000"
                                        "0c00" "02" "4800" "026432" "feffffff"));
    for (bool compressed : {false, true}) {
        m.m_Compressed = compressed;
        auto r = RoundTrip<CEpListRplyMsg>(m);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->m_items.size(), 2);
        EXPECT_EQ(r->m_items.At(0)->m_Symbol, "IBM");
        EXPECT_DOUBLE_EQ(r->m_items.At(0)->m_Price, 1.2345);
        EXPECT_EQ(r->m_items.At(1)->m_Detail2, "d2");
        EXPECT_EQ(r->m_items.At(1)->m_Number, -2);
        EXPECT_TRUE(r->m_items.At(1)->m_Symbol.isEmpty());
    }
}

TEST(TradePointMsgs, PriceScales)
{
    // Scales 20 and 255 cannot express a price, so 0 comes back while the scale itself survives.
    // Scale 19 has nine decimals, and 1.5 becomes 1500000000, which still fits 32 bits.
    struct {
        int scale;
        double price;
        double back;
    } cases[] = {{14, 1.2345, 1.2345}, {12, 10.5, 10.5}, {20, 12.5, 0}, {255, 1, 0}, {19, 1.5, 1.5}};
    for (const auto& c : cases) {
        CEpListRplyMsg m;
        m.m_PriceScale = c.scale;
        m.m_items.AddNew()->m_Price = c.price;
        const QByteArray body = FieldsOf(EncodeOf(m));
        // The first body byte is the bitmap's size, so body[1] is the bitmap. Its lowest bit marks
        // a price scale that differs from the default 14.
        EXPECT_EQ(body[1] & 1, c.scale != 14 ? 1 : 0);
        auto r = ReceiveEncoded<CEpListRplyMsg>(m);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->m_PriceScale, c.scale);
        EXPECT_DOUBLE_EQ(r->GetFirstItem()->m_Price, c.back) << c.scale;

        CEpUpdateMsg u;
        u.m_PriceScale = c.scale;
        u.m_Price = c.price;
        auto ru = ReceiveEncoded<CEpUpdateMsg>(u);
        ASSERT_TRUE(ru);
        EXPECT_DOUBLE_EQ(ru->m_Price, c.back) << c.scale;
    }
}

TEST(TradePointMsgs, LongTextIsCutTo255Bytes)
{
    CEpUpdateMsg u;
    // Such texts carry a one-byte length, so 255 is the most that can be announced. The rest is
    // dropped without failing the message.
    u.m_Detail4 = QString(300, QLatin1Char('x'));
    auto r = RoundTrip<CEpUpdateMsg>(u);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Detail4, QString(255, QLatin1Char('x')));
}

TEST(TradePointMsgs, UpdateBytesAndObject)
{
    CEpUpdateMsg u;
    EXPECT_TRUE(u.m_Binary);
    EXPECT_FALSE(u.m_Compressed);
    // Unlike the list reply, an update writes its price scale even at the default: bitmap 0100,
    // then 0e for 14. The object falls back to -EP- when none is set.
    const QByteArray empty = EncodeExpecting(u, QByteArray("273=1~3=-EP-~690=1~12=1~") + Hex("0201000e"));
    u.m_Object = "K";
    u.m_Action = 'D';
    u.m_Symbol = "A";
    u.m_Number = 7;
    u.m_Detail1 = "x";
    // Read as little-endian, the bitmap 1701 is 0x0117, with bits 0, 1, 2, 4 and 8 set. The fields
    // follow in that order: scale 0e, action 44, symbol, first detail and the four-byte number.
    EXPECT_EQ(RawBody(EncodeOf(u)), Hex("02" "1701" "0e" "44" "0141" "0178" "07000000"));
    auto r = RoundTrip<CEpUpdateMsg>(u);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Object, "K");
    EXPECT_EQ(r->m_Action, 'D');
    EXPECT_EQ(r->m_Symbol, "A");
    EXPECT_EQ(r->m_Detail1, "x");
    EXPECT_EQ(r->m_Number, 7);
    EXPECT_EQ(r->m_PriceScale, 14);
}

TEST(TradePointMsgs, UpdateCarriesNoReasons)
{
    CEpUpdateMsg u;
    u.AddMsgReason(3);
    const QByteArray out = EncodeOf(u);
    // The added reason leaves no trace in the frame, so a receiver cannot learn it from an update.
    EXPECT_EQ(out.indexOf("27=3~"), -1);
    EXPECT_TRUE(RoundTrip<CEpUpdateMsg>(u));
}

TEST(TradePointMsgs, MaintReply)
{
    CEpMaintRplyMsg m;
    EXPECT_TRUE(m.m_Binary);
    EXPECT_EQ(RawBody(EncodeOf(m)), Hex("0100"));
    m.m_Result = 3;
    m.m_Action = 'X';
    // Bitmap 03 marks both fields, then come result 3 and 58, the code of X.
    auto r = RoundTripExpecting<CEpMaintRplyMsg>(m, RawBody, Hex("01030358"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Result, 3);
    EXPECT_EQ(r->m_Action, 'X');
    // A value above 0x7F checks that the action travels as a raw byte and is not changed by sign
    // or text conversion.
    m.m_Action = char(0xC8);
    EXPECT_EQ(RoundTrip<CEpMaintRplyMsg>(m)->m_Action, char(0xC8));
}

TEST(TradePointMsgs, RecordLongerThanItsFieldsIsSkipped)
{
    // two records: the first carries two bytes beyond its symbol
    const QByteArray body = Hex("0102" "0200"
                                "0900" "02" "0100" "0141" "eeee"
                                "0700" "02" "0100" "0142");
    auto r = ReceiveAs<CEpListRplyMsg>(TextFrame(MsgTypes::EpListRplyMsg, body));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->m_items.size(), 2);
    EXPECT_EQ(r->m_items.At(0)->m_Symbol, "A");
    EXPECT_EQ(r->m_items.At(1)->m_Symbol, "B");
}

TEST(TradePointMsgs, MalformedBodiesFailDecode)
{
    // The remaining rows break off at other places: before the bitmap, inside it, inside a text,
    // inside the four-byte number, or before a field that the bitmap announces.
    struct {
        int type;
        const char* hex;
    } cases[] = {
        {MsgTypes::EpListRplyMsg, ""},
        {MsgTypes::EpListRplyMsg, "01"},
        {MsgTypes::EpListRplyMsg, "0102" "0500"},                       // five announced, none there
        {MsgTypes::EpListRplyMsg, "0102" "0100" "0000" "02" "0000"},   // a record of length 0
        {MsgTypes::EpListRplyMsg, "0102" "0100" "ff00" "02" "0100"},   // longer than the body
        {MsgTypes::EpListRplyMsg, "0102" "0100" "0700" "02" "0100" "05"}, // its symbol runs past it
        {MsgTypes::EpListRplyMsg, "0103" "0e"},                        // count missing
        {MsgTypes::EpUpdateMsg, "02" "0400" "05" "41"},
        {MsgTypes::EpUpdateMsg, "0201"},
        {MsgTypes::EpUpdateMsg, "02" "0001" "0100"},
        {MsgTypes::EpMaintRplyMsg, "0103" "01"},
    };
    for (const auto& c : cases) {
        bool ok = true;
        // The text routing part is valid in each row, so the base message is created and the
        // failure must come from decoding the binary body.
        auto base = MakeReceivedMsg(TextFrame(c.type, Hex(c.hex)));
        ASSERT_TRUE(base);
        auto msg = CreateMessageOfType(*base, &ok);
        EXPECT_FALSE(ok) << c.type << " " << c.hex;
    }
}
