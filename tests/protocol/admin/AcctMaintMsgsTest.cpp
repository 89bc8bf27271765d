// Account maintenance request (61, received as 64 and 194) and reply.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/AcctMaintMsgs.h"

using namespace MsgTest;

namespace {

const char* const kMasks = "296=536870911~302=2147483647~442=2147483647~535=536870911~537=0~";

QByteArray Fields(const char* before, const char* after = "")
{
    // before: fields ahead of the masks up to FlagsMask; the rest sorted by the caller
    return QByteArray(before) + kMasks + after;
}

} // namespace

TEST(AcctMaintMsgs, NewRequestCarriesTheMasks)
{
    CAcctMaintRqstMsg m;
    EXPECT_TRUE(m.m_Compressed);
    EXPECT_EQ(m.m_MsgVersion, 502u);
    m.m_Action = 'C';
    m.m_Acct = "A1";
    const QByteArray out = EncodeExpecting(m, FieldsOf, Fields("146=C~54=A1~"));
    EXPECT_NE(out.indexOf("266=1~"), -1);
    EXPECT_NE(out.indexOf("3=-ALLACCTS-~"), -1);
    EXPECT_NE(out.indexOf("492=502~"), -1);
    EXPECT_EQ(out.indexOf("54=A1~"), -1); // the body went compressed
}

TEST(AcctMaintMsgs, LeftOutRules)
{
    struct Case {
        void (*set)(CAcctMaintRqstMsg&);
        const char* expect; // a field that must be there, or null
        const char* absent; // a field that must not be there, or null
    } cases[] = {
        {[](CAcctMaintRqstMsg& m) { m.m_BaseCurrency = "usd"; }, "577=usd~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_BaseCurrency = "USD"; }, nullptr, "577="},
        {[](CAcctMaintRqstMsg& m) { m.m_BaseCurrency.clear(); }, nullptr, "577="},
        {[](CAcctMaintRqstMsg& m) { m.m_MaxLossAction = 'N'; }, nullptr, "398="},
        {[](CAcctMaintRqstMsg& m) { m.m_MaxLossAction = 'Y'; }, "398=Y~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_MinBalAction = 0; }, nullptr, "401="},
        {[](CAcctMaintRqstMsg& m) { m.m_ShortSaleEnforcement = 0; }, "180=0~", "299="},
        {[](CAcctMaintRqstMsg& m) { m.m_ShortSaleEnforcement = -1; }, nullptr, "180="},
        {[](CAcctMaintRqstMsg& m) { m.m_ShortSaleEnforcement = 3; }, "180=3~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_LongSaleEnforcement = -5; }, nullptr, "301="},
        {[](CAcctMaintRqstMsg& m) { m.m_Instrument = 'E'; }, nullptr, "308="},
        {[](CAcctMaintRqstMsg& m) { m.m_Instrument = 'O'; }, "308=O~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_NetLiq = 123456789012.0; }, "321=123456789012~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_Equity = 123456789012.0; }, "363=1.23456789e+11~", nullptr},
        {[](CAcctMaintRqstMsg& m) { m.m_PassThru = true; }, "170=1~", nullptr},
    };
    for (const Case& c : cases) {
        CAcctMaintRqstMsg m;
        c.set(m);
        const QByteArray body = "~" + FieldsOf(EncodeOf(m));
        if (c.expect) {
            EXPECT_NE(body.indexOf(QByteArray("~") + c.expect), -1) << body.constData();
        }
        if (c.absent) {
            EXPECT_EQ(body.indexOf(QByteArray("~") + c.absent), -1) << body.constData();
        }
    }
    CAcctMaintRqstMsg m;
    m.m_ShortSaleEnforcement = 3;
    EncodeOf(m);
    EXPECT_EQ(m.m_Flags, 1);
}

TEST(AcctMaintMsgs, RoundTripWithEntries)
{
    CAcctMaintRqstMsg m;
    m.m_Action = 'C';
    m.m_Acct = "A1";
    m.m_Description = "main";
    m.m_AcctType = 'M';
    m.m_ShortSaleEnforcement = 0;
    m.m_Rate = 0.005;
    m.m_PassThru = true;
    m.m_FieldMask = 0x10;
    m.m_NetLiq = 1234567.891;
    m.m_UpdateFields = 2 | 8;
    m.m_Instrument = 'F';
    CBaseMsg& base = m;
    base.m_Instrument = 'O'; // the routing part's own
    m.m_MaxLossAction = 'Y';
    m.m_AcctStatus = 2;
    m.m_Flags4Mask = 0x4;
    m.m_BaseCurrency = "CAD";
    m.m_Text = "Close/Cancel Only";
    m.m_CashAvailable = 2500.5;
    CRoutingItem* r = m.m_routingItems.AddNew();
    r->m_Dest = "D1";
    r->m_Instrument = 'O';
    CMarginTierItem* t = m.m_marginTierItems.AddNew();
    t->m_Side = 'B';
    t->m_FloorPrice = 5;
    CRiskItem* risk = m.m_riskItems.AddNew();
    risk->m_Acct = "A1";
    risk->m_Product = "*";
    risk->m_Type = 'E';
    risk->m_MarginAdj = 40;

    auto b = RoundTrip<CAcctMaintRqstMsg>(m);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_MsgVersion, 502u);
    EXPECT_TRUE(b->m_Compressed);
    EXPECT_EQ(b->m_Action, 'C');
    EXPECT_EQ(b->m_Acct, "A1");
    EXPECT_EQ(b->m_Description, "main");
    EXPECT_EQ(b->m_AcctType, 'M');
    EXPECT_EQ(b->m_ShortSaleEnforcement, 0);
    EXPECT_EQ(b->m_LongSaleEnforcement, -1);
    EXPECT_DOUBLE_EQ(b->m_Rate, 0.005);
    EXPECT_TRUE(b->m_PassThru);
    EXPECT_EQ(b->m_FieldMask, 0x10);
    EXPECT_EQ(b->m_FlagsMask, 0x7FFFFFFF);
    EXPECT_DOUBLE_EQ(b->m_NetLiq, 1234567.891);
    EXPECT_EQ(b->m_UpdateFields, 10);
    EXPECT_EQ(b->m_Instrument, 'F');
    EXPECT_EQ(static_cast<CBaseMsg&>(*b).m_Instrument, 'O');
    EXPECT_EQ(b->m_MaxLossAction, 'Y');
    EXPECT_EQ(b->m_MinBalAction, 'N');
    EXPECT_EQ(b->m_AcctStatus, 2);
    EXPECT_EQ(b->m_Flags4Mask, 4);
    EXPECT_EQ(b->m_BaseCurrency, "CAD");
    EXPECT_EQ(b->m_Text, "Close/Cancel Only");
    EXPECT_DOUBLE_EQ(b->m_CashAvailable, 2500.5);
    ASSERT_EQ(b->m_routingItems.size(), 1);
    EXPECT_EQ(b->m_routingItems.At(0)->m_Dest, "D1");
    EXPECT_EQ(b->m_routingItems.At(0)->m_Instrument, 'O');
    ASSERT_EQ(b->m_riskItems.size(), 1);
    EXPECT_EQ(b->m_riskItems.At(0)->m_Product, "*");
    EXPECT_EQ(b->m_riskItems.At(0)->m_Type, 'E');
    EXPECT_EQ(b->m_riskItems.At(0)->m_MarginAdj, 40);
    ASSERT_EQ(b->m_marginTierItems.size(), 1);
    EXPECT_EQ(b->m_marginTierItems.At(0)->m_Side, 'B');
    EXPECT_DOUBLE_EQ(b->m_marginTierItems.At(0)->m_FloorPrice, 5);
}

TEST(AcctMaintMsgs, EntryFraming)
{
    CAcctMaintRqstMsg m;
    m.m_Compressed = false;
    m.m_routingItems.AddNew()->m_Dest = "D1";
    m.m_marginTierItems.AddNew()->m_Acct = "A";
    CRiskItem* risk = m.m_riskItems.AddNew();
    risk->m_Product = "IBM";
    risk->m_PositionCostLmt = 0;
    EXPECT_EQ(FieldsOf(EncodeOf(m)), Fields("", "25=23~68=D1~26=23~25=31~388=IBM~26=31~25=38~54=A~26=38~"));
}

TEST(AcctMaintMsgs, ReceivedUpdatesAndMasks)
{
    for (int type : {MsgTypes::AcctUpdateMsg, MsgTypes::RiskUpdateMsg}) {
        auto b = ReceiveAs<CAcctMaintRqstMsg>(TextFrame(type, "54=A1~402=1~50=20240102-10:00:00~"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetType(), type);
        EXPECT_EQ(b->m_Acct, "A1");
        EXPECT_EQ(b->m_AcctStatus, 1);
        EXPECT_EQ(b->m_UpdateTime, "20240102-10:00:00");
        EXPECT_EQ(b->m_FieldMask, 0);
        EXPECT_EQ(b->m_FlagsMask, 0);
        EXPECT_EQ(b->m_Flags2Mask, 0);
        EXPECT_EQ(b->m_Flags3Mask, 0x1FFFFFFF);
        EXPECT_EQ(b->m_Flags4Mask, 0);
        EXPECT_EQ(b->m_MsgVersion, 0u);
    }
    auto flags = Receive<CAcctMaintRqstMsg>(TextFrame(MsgTypes::AcctUpdateMsg, "170=0~242=Y~193=1~"));
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->m_PassThru); // presence counts
    EXPECT_TRUE(flags->m_CarryOverPosition);
    EXPECT_TRUE(flags->m_NoRouting);
}

TEST(AcctMaintMsgs, EntriesOfOtherKindsDoNotTouchTheMessage)
{
    struct {
        const char* body;
        bool ok;
        int routes;
    } cases[] = {
        {"54=A1~25=21~54=X~94=x~26=21~", true, 0},
        {"54=A1~656=40~54=X~657=40~", true, 0},
        {"54=A1~25=23~68=D~54=X~26=23~", true, 1}, // 54 inside a routing entry is not read
        {"54=A1~25=23~68=~26=23~", false, 0},
        {"54=A1~25=21~54=X~94=~26=21~", false, 0},
    };
    ExpectDecodeCases<CAcctMaintRqstMsg>(MsgTypes::AcctUpdateMsg, cases, [](CAcctMaintRqstMsg& b, const auto& c) {
        EXPECT_EQ(b.m_Acct, "A1") << c.body;
        EXPECT_TRUE(b.m_Text.isEmpty()) << c.body;
        EXPECT_EQ(b.m_routingItems.size(), c.routes) << c.body;
    });
}

TEST(AcctMaintMsgs, Reply)
{
    CAcctMaintRplyMsg m;
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray(""));
    m.m_Action = 'C';
    m.m_Acct = "A1";
    m.m_Text = "ok";
    auto b = RoundTripExpecting<CAcctMaintRplyMsg>(m, FieldsOf, "146=C~54=A1~94=ok~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Action, 'C');
    EXPECT_EQ(b->m_Acct, "A1");
    EXPECT_EQ(b->m_Text, "ok");
    EXPECT_TRUE(b->m_Object.isEmpty());
}
