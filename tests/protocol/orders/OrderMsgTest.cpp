// The order message and its legs.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/OrderMsgs.h"

using namespace MsgTest;

namespace {

// Builds a leg with just a symbol and a ratio and returns it as a unique_ptr, the form AddLeg is
// given in these tests.
std::unique_ptr<COrderLegItem> Leg(const char* sym, int ratio)
{
    auto leg = std::make_unique<COrderLegItem>();
    leg->m_LegSym = sym;
    leg->m_LegRatioQty = ratio;
    return leg;
}

} // namespace

// The result is the byte count: 6 + 8 + 13 + 8 + 6 + 6 + 6 = 53. The 25 and 26 around a leg are
// not part of it; they appear when the order is encoded.
TEST(OrderLeg, EncodesSetFieldsInTableOrder)
{
    COrderLegItem leg;
    QByteArray out;
    EXPECT_EQ(leg.Encode(out), 0);
    EXPECT_TRUE(out.isEmpty());

    leg.m_LegInstrument = 'O';
    leg.m_LegSym = "IBM";
    leg.m_LegMaturity = "20240119";
    leg.m_LegStrikePrice = 150;
    leg.m_LegPutCall = 'C';
    leg.m_LegSide = 'B';
    leg.m_LegRatioQty = 1;
    EXPECT_EQ(leg.Encode(out), 53);
    EXPECT_EQ(out, QByteArray("544=O~546=IBM~547=20240119~548=150~550=C~551=B~552=1~"));
}

// A positive result tells the caller where to go on reading. In the first case 8 + 6 + 6 = 20
// bytes, end field included. A failure gives -1, but fields read before it stay in the leg, so the
// caller has to discard the leg.
TEST(OrderLeg, DecodeStopsAfterAnyEndListItem)
{
    const struct {
        const char* text;
        int result;
        const char* sym;
        int ratio;
    } cases[] = {
        {"546=IBM~552=2~26=37~", 20, "IBM", 2},
        {"546=IBM~26=5~552=2~", 13, "IBM", 0},        // any value ends the leg
        {"25=37~999=x~546=IBM~26=37~", 26, "IBM", 0}, // unknown tags, a BeginListItem too, are skipped
        {"546=IBM~552=3~", 14, "IBM", 3},             // the text ends first: the count so far
        {"546=IBM~552=~26=37~", -1, "IBM", 0},        // an empty value is malformed
    };
    for (const auto& c : cases) {
        COrderLegItem leg;
        const QByteArray text(c.text);
        EXPECT_EQ(leg.Decode(text.constData(), text.constData() + text.size()), c.result) << c.text;
        EXPECT_EQ(leg.m_LegSym, c.sym) << c.text;
        EXPECT_EQ(leg.m_LegRatioQty, c.ratio) << c.text;
    }
}

// The round trip and reset tests walk these tables, so a field missing from a table would go
// unnoticed there. The counts catch that and must be changed together with the tables.
TEST(OrderMsg, TablesHoldEveryWireField)
{
    EXPECT_EQ(COrderMsg::Table().Defs().size(), 176u);
    EXPECT_EQ(COrderLegItem::Table().Defs().size(), 15u);
}

TEST(OrderMsg, FreshMessageWritesNoOwnField)
{
    COrderMsg m;
    EXPECT_EQ(BodyOf(m), QByteArray());
    const QByteArray frame = EncodeOf(m);
    // The length counts what follows the type field: 690=1~ and 12=1~ make 6 + 5 = 11 bytes.
    EXPECT_EQ(frame, QByteArray("1=000011~2=0006~690=1~12=1~"));
}

// Encoding writes the account into an empty m_Object, so it changes the message and not just the
// frame. An object set beforehand wins over the account.
TEST(OrderMsg, ObjectDefaultsToTheAccount)
{
    COrderMsg m;
    m.m_Acct = "A1";
    const QByteArray frame = EncodeExpecting(m, "3=A1~690=1~12=1~54=A1~");
    EXPECT_EQ(m.m_Object, "A1");

    COrderMsg set;
    set.m_Object = "OBJ";
    set.m_Acct = "A1";
    EXPECT_TRUE(EncodeOf(set).mid(16).startsWith("3=OBJ~"));
    EXPECT_EQ(set.m_Object, "OBJ");
}

// Whether zero is written depends on the field. Where zero is a real value, as in m_Display, the
// unset state must be something else; m_OldDisplay treats zero as unset. A negative
// m_TargetPctVolume is left out, while 0 is sent.
TEST(OrderMsg, FieldForms)
{
    const FieldForm<COrderMsg> cases[] = {
        {[](COrderMsg& m) { m.m_Display = 0; }, "145=0~"},
        {[](COrderMsg& m) { m.m_OldDisplay = 0; }, ""},
        {[](COrderMsg& m) { m.m_MarketStructure = 0; }, "454=0~"},
        {[](COrderMsg& m) { m.m_OrderCompletion = 0; }, "455=0~"},
        {[](COrderMsg& m) { m.m_TargetPctVolume = 0; }, "457=0~"},
        {[](COrderMsg& m) { m.m_TargetPctVolume = 12.5; }, "457=12.5~"},
        {[](COrderMsg& m) { m.m_TargetPctVolume = -0.5; }, ""},
        {[](COrderMsg& m) { m.m_LmtPrice = 0.1; }, "62=0.1~"},
        {[](COrderMsg& m) { m.m_Tilt = 0.1; }, "452=0.1~"},
        {[](COrderMsg& m) { m.m_StrikePrice = 1e-11; }, "475=1.0001e-11~"},
        {[](COrderMsg& m) { m.m_PossDupe = true; }, "97=1~"},
        {[](COrderMsg& m) { m.m_Side = 'B'; }, "58=B~"},
        {[](COrderMsg& m) {
             m.m_Qty = 100;
             m.m_OrigLvsQty = 5;
         },
         "59=5~60=100~"}, // encode order, not declaration order
        {[](COrderMsg& m) {
             m.m_GoodTilDate = "20240119";
             m.m_Fix1 = "F";
             m.m_OldFix2 = "G";
         },
         "621=20240119~711=F~714=G~"},
    };
    ExpectFieldForms(cases);
}

// Flags are not all read alike. 97=Y~ does not set m_PossDupe, so its value matters, while 289=0~
// and 468=x~ do set theirs because the tag is there. Moving a field from one rule to the other
// changes what existing senders mean.
TEST(OrderMsg, FlagReadings)
{
    const QByteArray body = "97=Y~201=1~289=0~467=1~468=x~";
    auto m = ReceiveAs<COrderMsg>(TextFrame(MsgTypes::OrderMsg, body));
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->m_PossDupe);
    EXPECT_TRUE(m->m_PriceQtyOverride);
    EXPECT_TRUE(m->m_CoverPos);
    EXPECT_TRUE(m->m_Moo);
    EXPECT_TRUE(m->m_Moc);
}

TEST(OrderMsg, CharacterIsTheFirstByte)
{
    auto m = Receive<COrderMsg>(TextFrame(MsgTypes::OrderMsg, "58=BUY~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Side, 'B');
}

// Legs go last, each between 25=37~ and 26=37~, and keep the order in which they were added. The
// reason, 27=3~, sits between the routing fields and the order's own fields.
TEST(OrderMsg, LegsFollowEveryOtherField)
{
    COrderMsg m;
    m.m_Acct = "A1";
    m.m_FutSettDate = "X";
    m.AddMsgReason(MsgReasons::Create);
    m.AddLeg(Leg("IBM", 1));
    m.AddLeg(Leg("MSFT", 2));
    const QByteArray frame = EncodeOf(m);
    EXPECT_TRUE(frame.endsWith("12=1~27=3~54=A1~503=X~25=37~546=IBM~552=1~26=37~25=37~546=MSFT~552=2~26=37~"));

    auto back = Receive<COrderMsg>(frame);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_Legs.size(), 2u);
    EXPECT_EQ(back->m_Legs[1]->m_LegSym, "MSFT");
    EXPECT_EQ(back->m_Legs[1]->m_LegRatioQty, 2);
    EXPECT_EQ(back->m_msgReasons, QList<int>{MsgReasons::Create});
}

// The number after 25 is ignored. Once 26 has closed the leg, tags belong to the order again, so
// 29=X~ sets its symbol.
TEST(OrderMsg, AnyItemKindIsReadAsALeg)
{
    auto m = Receive<COrderMsg>(TextFrame(MsgTypes::OrderMsg, "25=99~546=IBM~26=99~29=X~"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->m_Legs.size(), 1u);
    EXPECT_EQ(m->m_Legs[0]->m_LegSym, "IBM");
    EXPECT_EQ(m->m_Sym, "X");
}

// The second leg fails on its empty 552. It is dropped, the first one stays, and reading stops
// there: 60=5~ is never reached and the quantity remains 0.
TEST(OrderMsg, MalformedLegFailsAndIsDropped)
{
    auto m = ReceiveAs<COrderMsg>(
        TextFrame(MsgTypes::OrderMsg, "29=IBM~25=37~546=A~26=37~25=37~546=B~552=~26=37~60=5~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Sym, "IBM");
    ASSERT_EQ(m->m_Legs.size(), 1u);
    EXPECT_EQ(m->m_Legs[0]->m_LegSym, "A");
    EXPECT_EQ(m->m_Qty, 0);
}

// COrderMsg has an m_DbsNo of its own that hides the one in CBaseMsg, and tag 239 can occur in the
// routing and in the body. The routing value fills both members, then a value in the body replaces
// only the order's.
TEST(OrderMsg, OwnDbsNoTakesTheRoutingValueUnlessTheBodyHasOne)
{
    auto a = Receive<COrderMsg>(TextFrame(MsgTypes::OrderMsg, "29=IBM~", "239=5~12=1~"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_DbsNo, 5);
    auto b = Receive<COrderMsg>(TextFrame(MsgTypes::OrderMsg, "29=IBM~239=7~", "239=5~12=1~"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_DbsNo, 7);
    // The qualified name is needed to reach the base member, which keeps the routing value.
    EXPECT_EQ(b->CBaseMsg::m_DbsNo, 5u);
}

TEST(OrderMsg, EveryFieldRoundTrips)
{
    COrderMsg m;
    FillAll(m, COrderMsg::Table());
    // The instrument, the reasons and the legs are set and checked by hand, in addition to the
    // fields that the table covers.
    m.m_Instrument = 'O';
    m.AddMsgReason(MsgReasons::Replace);
    m.AddLeg(Leg("IBM", 1));
    auto back = RoundTripFields(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Instrument, 'O');
    EXPECT_EQ(back->m_Legs.size(), 1u);
    EXPECT_EQ(back->m_msgReasons, QList<int>{MsgReasons::Replace});

    COrderLegItem leg;
    FillAll(leg, COrderLegItem::Table());
    ExpectItemRoundTrip(leg, "26=37~");
}

// Reset clears the table's fields and the legs, but the instrument, the object and the reasons
// survive. Code that uses a message again has to set those anew, or the old values go out with the
// next order.
TEST(OrderMsg, ResetKeepsTheBaseFields)
{
    COrderMsg m;
    FillAll(m, COrderMsg::Table(), 3);
    m.AddLeg(Leg("IBM", 1));
    m.m_Instrument = 'F';
    m.m_Object = "OBJ";
    m.AddMsgReason(MsgReasons::Cancel);
    m.Reset();
    ExpectUnset(m, COrderMsg::Table());
    EXPECT_EQ(m.m_OldExecInst, QString());
    EXPECT_TRUE(m.m_Legs.empty());
    EXPECT_EQ(m.m_Instrument, 'F');
    EXPECT_EQ(m.m_Object, "OBJ");
    EXPECT_EQ(m.m_msgReasons, QList<int>{MsgReasons::Cancel});
}

// A message made with the default constructor has no received frame behind it, so Decode has
// nothing to read and must return false.
TEST(OrderMsg, DecodeWithoutAFrameFails)
{
    COrderMsg m;
    EXPECT_FALSE(m.Decode());
}
