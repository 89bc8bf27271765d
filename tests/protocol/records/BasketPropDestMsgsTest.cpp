// Basket order and update; proprietary destination request and reply.
#include "protocol/MsgTestUtil.h"

#include "protocol/records/BasketMsgs.h"
#include "protocol/records/PropDestMsgs.h"

using namespace MsgTest;

// Checks basket orders and updates and the destination list by comparing encoded text with
// literals and decoding frames back into fields. The basket tests centre on which values count as
// unset and on how the key in tag 3 is derived. The destination tests go from a single item's text
// to replies that frame items between 25=33~ and 26=33~, plain and compressed, and end with items
// of other kinds and malformed ones.
TEST(BasketOrder, CountsWrittenOnlyWhenPositive)
{
    struct Case {
        int issues, qty, delta;
        const char* body;
    } cases[] = {
        {0, 0, 0, ""},
        {-2, -5, -3, "507=-3~"},
        {4, 400, 1, "514=4~60=400~507=1~"},
    };
    for (const Case& c : cases) {
        CBasketOrderMsg m;
        m.m_Object = "X";
        m.m_Issues = c.issues;
        m.m_Qty = c.qty;
        m.m_Delta = c.delta;
        EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray(c.body));
    }
}

TEST(BasketOrder, CancelCarriesOriginAndRecordIdUnderTheTradersKey)
{
    CBasketOrderMsg m;
    m.AddMsgReason(MsgReasons::Cancel);
    m.m_OriginPid = "ABC";
    m.m_OriginHostName = "H";
    m.m_OriginIp = "1.2.3.4";
    m.m_RecordId = 77;
    // With no Object set, the key is the origin pid followed by -S. The reason goes first in the
    // body as 27=4~, ahead of the origin fields.
    const QByteArray out = EncodeExpecting(m, "3=ABC-S~690=1~12=1~27=4~85=ABC~86=H~87=1.2.3.4~70=77~");

    // A key set by the caller is not replaced by the one from the origin pid, which still goes out
    // as 85.
    CBasketOrderMsg keep;
    keep.m_Object = "MINE";
    keep.m_OriginPid = "ABC";
    keep.m_Text = "why";
    keep.m_BasketName = "B1";
    keep.m_Multiplier = 1.5;
    EXPECT_EQ(EncodeOf(keep).mid(16), QByteArray("3=MINE~690=1~12=1~506=B1~508=1.5~85=ABC~94=why~"));

    auto back = ReceiveAs<CBasketOrderMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasReason(MsgReasons::Cancel));
    EXPECT_EQ(back->m_RecordId, 77);
    EXPECT_EQ(back->m_OriginIp, "1.2.3.4");
}

TEST(BasketUpdate, StatusAndSubTypeUnsetValues)
{
    CBasketUpdateMsg m;
    // The unset status is 3, not 0. That is why 0 appears on the wire below as 101=0~, and why a
    // frame without 101 reads back as 3.
    EXPECT_EQ(m.m_Status, 3);
    m.m_Station = "TR1";
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("3=TR1-S~690=1~12=1~34=TR1~"));
    m.m_Status = 0;
    m.m_Type = 'B';
    m.m_SubType = 'J';
    m.m_LogMsg = "rejected";
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("34=TR1~101=0~105=rejected~300=B~311=J~"));

    auto back = ReceiveAs<CBasketUpdateMsg>(TextFrame(153, "34=TR1~300=B~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Status, 3);
    EXPECT_EQ(back->m_SubType, 0);
    EXPECT_EQ(back->m_Type, 'B');
    // The false argument expects the decode to fail, here on the empty 107.
    ReceiveAs<CBasketUpdateMsg>(TextFrame(153, "34=TR1~107=~"), false);
}

TEST(PropDestItem, WritesSetFieldsInOrder)
{
    CPropDestItem d;
    d.m_Dest = "ARCA";
    d.m_Instrument = 'E';
    QByteArray out;
    // Encode returns the length of the item's text, 8 + 6 = 14 bytes. The 25 and 26 tags around an
    // item are not part of it; the reply adds them.
    EXPECT_EQ(d.Encode(out), 14);
    EXPECT_EQ(out, QByteArray("68=ARCA~308=E~"));

    CPropDestItem none;
    none.m_Dest = "X";
    // The buffer is shared between the cases and still holds the previous item's text.
    out.clear();
    none.Encode(out);
    EXPECT_EQ(out, QByteArray("68=X~"));

    CPropDestItem all;
    all.m_Dest = "D";
    all.m_Description = "desc";
    all.m_Type = 'P';
    all.m_Instrument = 'O';
    all.m_RealDest = "R";
    all.m_OrderTime = "0930";
    all.m_DestType = "T";
    all.m_Currency = "USD";
    all.m_Flags = 3;
    all.m_Region = 2;
    out.clear();
    all.Encode(out);
    // The wire order is fixed by the item and is not ascending: 68 comes before 32, and 299 before
    // 597.
    EXPECT_EQ(out, QByteArray("68=D~32=desc~300=P~308=O~361=R~104=0930~491=T~501=USD~299=3~597=2~"));
}

TEST(PropDestList, RequestAndReplyRoundTrip)
{
    CPropDestListRqstMsg rq;
    rq.m_Station = "TR1";
    // The station does not produce a key for this request, so no tag 3 is expected before 690.
    auto rqBack = RoundTripExpecting<CPropDestListRqstMsg>(rq, AfterHeader, "690=1~12=1~34=TR1~");
    ASSERT_TRUE(rqBack);
    EXPECT_EQ(rqBack->m_Station, "TR1");
    rqBack->Reset();
    EXPECT_TRUE(rqBack->m_Station.isEmpty());

    CPropDestListRplyMsg empty;
    EXPECT_EQ(EncodeOf(empty), QByteArray("1=000011~2=0095~690=1~12=1~"));

    // Both forms must give the same items back. The literal body is compared for the plain form
    // alone, since the compressed one is not readable text.
    for (bool compressed : {false, true}) {
        CPropDestListRplyMsg m;
        m.m_Station = "TR1";
        CPropDestItem a;
        a.m_Dest = "ARCA";
        a.m_Instrument = 'E';
        CPropDestItem b;
        b.m_Dest = "CBOE";
        b.m_Currency = "USD";
        m.m_Dests = {a, b};
        m.m_Compressed = compressed;
        const QByteArray out = EncodeOf(m);
        if (!compressed) {
            EXPECT_EQ(BodyOf(out), QByteArray("34=TR1~25=33~68=ARCA~308=E~26=33~25=33~68=CBOE~501=USD~26=33~"));
        }
        auto back = ReceiveAs<CPropDestListRplyMsg>(out);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_Compressed, compressed);
        EXPECT_EQ(back->m_Station, "TR1");
        ASSERT_EQ(back->m_Dests.size(), 2);
        EXPECT_EQ(back->m_Dests[0].m_Instrument, 'E');
        // Fields left out on the wire come back as 0, so an absent value and a zero look the same
        // to the reader.
        EXPECT_EQ(back->m_Dests[0].m_Type, 0);
        EXPECT_EQ(back->m_Dests[0].m_Flags, 0);
        EXPECT_EQ(back->m_Dests[1].m_Instrument, 0);
        EXPECT_EQ(back->m_Dests[1].m_Currency, "USD");
    }
}

TEST(PropDestList, ItemOfAnotherKindIsPassedOverWhole)
{
    // The item of kind 23 holds tags that also mean something outside it. Skipping it as a unit
    // keeps its 34 from replacing the station and its 68 from becoming a destination.
    auto m = ReceiveAs<CPropDestListRplyMsg>(TextFrame(95, "34=TR1~25=23~34=EVIL~68=X~26=23~25=33~68=ARCA~26=33~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Station, "TR1");
    ASSERT_EQ(m->m_Dests.size(), 1);
    EXPECT_EQ(m->m_Dests[0].m_Dest, "ARCA");

    // Malformed entries, framed either way, end the decode; earlier entries stay.
    auto bad = ReceiveAs<CPropDestListRplyMsg>(TextFrame(95, "25=33~68=A~26=33~25=33~68=~26=33~"), false);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->m_Dests.size(), 1);
    // Passing over an item still parses its fields, so an empty value inside a kind that is not
    // wanted fails the whole decode.
    auto badOther = ReceiveAs<CPropDestListRplyMsg>(TextFrame(95, "25=7~68=~26=7~"), false);
    ASSERT_TRUE(badOther);
    EXPECT_TRUE(badOther->m_Dests.isEmpty());
}
