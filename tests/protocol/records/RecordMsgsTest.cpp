// Order and trade record requests and replies: unset values, special forms, flags.
#include "protocol/MsgTestUtil.h"

#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

TEST(RecordRqst, ObjectRuleAndEmptyBodies)
{
    COrderRecordRqstMsg o;
    EXPECT_EQ(EncodeOf(o), QByteArray("1=000011~2=0054~690=1~12=1~"));
    o.m_Acct = "A1";
    o.m_RecordId = 12;
    EXPECT_EQ(EncodeOf(o).mid(16), QByteArray("3=A1~690=1~12=1~54=A1~70=12~"));

    CTradeRecordRqstMsg t;
    t.m_Object = "KEEP";
    t.m_Acct = "A1";
    t.m_Date = "20261216";
    t.m_RecordId = 9;
    EXPECT_EQ(EncodeOf(t).mid(16), QByteArray("3=KEEP~690=1~12=1~54=A1~106=20261216~70=9~"));
    t.m_SeqNo = 4;
    EXPECT_EQ(BodyOf(EncodeOf(t)), QByteArray("54=A1~55=4~106=20261216~70=9~"));
    t.Reset();
    EXPECT_EQ(BodyOf(EncodeOf(t)), QByteArray());

    // Received requests stay plain, but the classes read them.
    for (int type : {52, 54}) {
        auto plain = Receive(TextFrame(type, "54=A1~70=3~"));
        ASSERT_TRUE(plain);
        const auto& plainObject = *plain;
        EXPECT_EQ(typeid(plainObject), typeid(CBaseMsg));
    }
    auto back = DecodeDirectAs<CTradeRecordRqstMsg>(TextFrame(52, "54=A1~55=2~106=20260101~70=3~27=5~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Date, "20260101");
    EXPECT_EQ(back->m_SeqNo, 2);
    EXPECT_EQ(back->m_RecordId, 3);
    EXPECT_EQ(back->m_msgReasons, QList<int>{5});
}

TEST(OrderRecordRply, FreshReplyWritesNothing)
{
    COrderRecordRplyMsg m;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray());
    EXPECT_EQ(m.m_MarketStructure, -1);
    EXPECT_EQ(m.m_OrderCompletion, -1);
    EXPECT_EQ(m.m_TargetPctVolume, -1.0);
}

TEST(OrderRecordRply, SpecialForms)
{
    const FieldForm<COrderRecordRplyMsg> cases[] = {
        {[](COrderRecordRplyMsg& m) { m.m_MarketStructure = 0; }, "454=0~"},
        {[](COrderRecordRplyMsg& m) { m.m_TargetPctVolume = 0; }, "457=0~"},
        {[](COrderRecordRplyMsg& m) { m.m_TargetPctVolume = -0.5; }, ""},
        {[](COrderRecordRplyMsg& m) { m.m_TargetPctVolume = 0.1; }, "457=0.1~"},
        {[](COrderRecordRplyMsg& m) { m.m_AvgExecPrice = 10.125; }, "103=10.125~"},
        {[](COrderRecordRplyMsg& m) { m.m_AvgExecPrice = 0.1; }, "103=0.100000000000001~"},
        {[](COrderRecordRplyMsg& m) { m.m_LmtPrice = 0.1; }, "62=0.1~"},
        {[](COrderRecordRplyMsg& m) { m.m_Tilt = 1e-16; }, "452=1e-16~"},
        {[](COrderRecordRplyMsg& m) { m.m_Open = true; }, "197=1~"},
        {[](COrderRecordRplyMsg& m) { m.m_Moo = true; }, "467=1~"},
        {[](COrderRecordRplyMsg& m) {
             m.m_RecordId = 5;
             m.m_ParentRecordId = 6;
             m.m_CommType = 'S';
         },
         "70=5~378=6~178=S~"},
    };
    ExpectFieldForms(cases);
}

TEST(OrderRecordRply, FlagReading)
{
    struct Case {
        const char* body;
        bool open, moo;
    } cases[] = {
        {"197=1~", true, false},
        {"197=0~", false, false},
        {"197=Y~", false, false},
        {"467=0~", false, true},
        {"197=1~197=0~467=N~", false, true},
    };
    ExpectDecodeCases<COrderRecordRplyMsg>(55, cases, [](COrderRecordRplyMsg& m, const Case& c) {
        EXPECT_EQ(m.m_Open, c.open);
        EXPECT_EQ(m.m_Moo, c.moo);
    });
}

TEST(OrderRecordRply, MalformedFieldEndsDecode)
{
    auto m = ReceiveAs<COrderRecordRplyMsg>(TextFrame(55, "54=A1~58=~29=IBM~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "A1");
    EXPECT_TRUE(m->m_Sym.isEmpty());

    const QByteArray longValue(1025, 'x');
    ReceiveAs<COrderRecordRplyMsg>(TextFrame(55, "29=" + longValue + "~"), false);
    auto atLimit = ReceiveAs<COrderRecordRplyMsg>(TextFrame(55, "29=" + QByteArray(1024, 'x') + "~"));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->m_Sym.size(), 1024);
}

TEST(TradeRecordRply, ClearAndEcnFeeAreOnWhenUnset)
{
    CTradeRecordRplyMsg m;
    EXPECT_TRUE(m.m_Clear);
    EXPECT_TRUE(m.m_EcnFee);
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray());
    m.m_Clear = false;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("206=0~"));

    struct Case {
        const char* body;
        bool clear, coverPos, deleted;
    } cases[] = {
        {"206=0~", false, false, false},     {"206=1~", true, false, false}, {"54=A~", true, false, false},
        {"289=0~207=0~", true, true, false}, {"207=1~", true, false, true},
    };
    ExpectDecodeCases<CTradeRecordRplyMsg>(53, cases, [](CTradeRecordRplyMsg& r, const Case& c) {
        EXPECT_EQ(r.m_Clear, c.clear);
        EXPECT_EQ(r.m_CoverPos, c.coverPos);
        EXPECT_EQ(r.m_Deleted, c.deleted);
    });
    ReceiveAs<CTradeRecordRplyMsg>(TextFrame(53, "54=A~29=~"), false);
}

TEST(TradeRecordRply, CommissionOfZeroIsKept)
{
    struct Case {
        double commAmt;
        const char* body;
    } cases[] = {
        {-1, ""},
        {0, "198=0~"},
        {2.5, "198=2.5~"},
    };
    for (const Case& c : cases) {
        CTradeRecordRplyMsg m;
        m.m_CommAmt = c.commAmt;
        auto back = RoundTripExpecting<CTradeRecordRplyMsg>(m, BodyOf, c.body);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_CommAmt, c.commAmt);
    }
    auto minusOne = ReceiveAs<CTradeRecordRplyMsg>(TextFrame(53, "198=-1~"));
    ASSERT_TRUE(minusOne);
    EXPECT_EQ(minusOne->m_CommAmt, -1);
}
