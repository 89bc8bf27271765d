// Risk list requests and margin tier messages.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/RiskListMsgs.h"

using namespace MsgTest;

// Checks risk list and margin tier requests and replies. A request's object comes from its
// station, or from its account when there is no station. The replies hold entries between 25= and
// 26= fields, and these tests pin their bytes, the walk over them and the separation between an
// entry's tags and those of the message. Margin tier replies are compressed by default and risk
// list replies are not.
TEST(RiskListMsgs, RiskListRequestObject)
{
    // The station comes first in the choice of the object: ABC with 1234 gives ABC-S, and 1234 is
    // used when the station is empty. Both values are sent in the body regardless of which one
    // became the object.
    struct {
        const char* station;
        const char* acct;
        const char* object;
        const char* body;
    } cases[] = {
        {"ABC", "", "ABC-S", "34=ABC~"},
        {"", "1234", "1234", "54=1234~"},
        {"", "", "", ""},
        {"ABC", "1234", "ABC-S", "34=ABC~54=1234~"},
    };
    for (const auto& c : cases) {
        CRiskListRqstMsg m;
        m.m_Station = c.station;
        m.m_Acct = c.acct;
        auto b = RoundTripExpecting<CRiskListRqstMsg>(m, FieldsOf, c.body);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Object, c.object);
        EXPECT_EQ(b->m_Station, c.station);
        EXPECT_EQ(b->m_Acct, c.acct);
    }
}

TEST(RiskListMsgs, MarginTierRequest)
{
    CMarginTierRqstMsg m;
    m.m_Station = "ABC";
    EXPECT_EQ(RoundTripExpecting<CMarginTierRqstMsg>(m, AfterHeader, "3=ABC-S~690=1~12=1~34=ABC~")->m_Station, "ABC");
}

TEST(RiskListMsgs, MarginTierBytesAndRoundTrip)
{
    CMarginTierRplyMsg m;
    EXPECT_TRUE(m.m_Compressed);
    // Asking an empty list for its first entry gives null, so callers can start a walk without
    // checking the size.
    EXPECT_EQ(m.GetFirstItem(), nullptr);
    m.m_Station = "S";
    CMarginTierItem* t = m.m_items.AddNew();
    t->m_Instrument = 'E';
    t->m_Acct = "A1";
    t->m_Side = 'B';
    t->m_FloorPrice = 5;
    t->m_Value1 = 0.25;
    CMarginTierItem* u = m.m_items.AddNew();
    *u = *t;
    // These changes follow the copy from the first tier and must not reach it; the first tier is
    // later still read with side B and floor price 5.
    u->m_Side = 'S';
    // A zero floor price is not written, so the second tier has no 555 field and the reader's
    // default supplies the zero.
    u->m_FloorPrice = 0;
    u->m_Type1 = 'P';
    u->m_Type2 = 'D';
    u->m_Value2 = 2.5;
    // Account, instrument and the value 0.25 in the second tier come from the copy alone, which
    // shows that assignment carries them over.
    auto b = RoundTripExpecting<CMarginTierRplyMsg>(m, FieldsOf,
                                                    "34=S~25=38~308=E~54=A1~58=B~555=5~557=0.25~26=38~"
                                                    "25=38~308=E~54=A1~58=S~556=P~557=0.25~558=D~559=2.5~26=38~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Station, "S");
    CMarginTierItem* first = b->GetFirstItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_Side, 'B');
    EXPECT_DOUBLE_EQ(first->m_FloorPrice, 5);
    CMarginTierItem* second = b->GetNextItem();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_Instrument, 'E');
    EXPECT_EQ(second->m_Acct, "A1");
    EXPECT_DOUBLE_EQ(second->m_FloorPrice, 0);
    EXPECT_EQ(second->m_Type1, 'P');
    EXPECT_EQ(second->m_Type2, 'D');
    EXPECT_DOUBLE_EQ(second->m_Value2, 2.5);
    EXPECT_EQ(b->GetNextItem(), nullptr);

    // Copy construction has to carry the fields just as the assignment above does.
    CMarginTierItem copy(*second);
    EXPECT_EQ(copy.m_Acct, "A1");
    EXPECT_DOUBLE_EQ(copy.m_Value1, 0.25);
}

TEST(RiskListMsgs, MarginTierDecodeCases)
{
    // A tier's unknown tag is passed over and does not leak into the message: with 34=X inside and
    // 34=S after the tier, the station is S. An empty value in the second tier fails the decode
    // but leaves the first tier in the list.
    struct {
        const char* body;
        bool ok;
        int entries;
        const char* station;
    } cases[] = {
        {"25=31~54=A~26=31~", true, 1, ""},            // any kind starts a tier
        {"25=38~54=A~34=X~26=38~34=S~", true, 1, "S"}, // 34 inside a tier is not the tier's
        {"25=38~54=A~26=38~25=38~555=~26=38~", false, 1, ""},
    };
    ExpectDecodeCases<CMarginTierRplyMsg>(MsgTypes::MarginTierRplyMsg, cases, [](CMarginTierRplyMsg& b, const auto& c) {
        EXPECT_EQ(b.m_items.size(), c.entries) << c.body;
        EXPECT_EQ(b.m_Station, c.station) << c.body;
        // The rows use the same account A in their first tier, so one check serves them all.
        if (c.entries) {
            EXPECT_EQ(b.GetFirstItem()->m_Acct, "A");
        }
    });
}

TEST(RiskListMsgs, RiskListReply)
{
    CRiskListRplyMsg m;
    EXPECT_FALSE(m.m_Compressed);
    EXPECT_EQ(m.GetFirstItem(), nullptr);
    m.m_Acct = "A1";
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("54=A1~"));
    // Two entries that differ in product only, so the order of the list can be seen after
    // decoding.
    for (const char* product : {"IBM", "*"}) {
        CRiskItem* r = m.m_items.AddNew();
        r->m_Acct = "A1";
        r->m_Product = product;
        r->m_Type = 'E';
        r->m_QtyLmt = 500;
        // A zero limit is treated as unset: the expected bytes go from 391=500 straight to the end
        // of the entry.
        r->m_PositionCostLmt = 0;
    }
    // Tag 54 stands once for the message and once in each entry, and its place inside or outside
    // 25= and 26= tells the reader whose account it is.
    EXPECT_EQ(FieldsOf(EncodeOf(m)),
              QByteArray("54=A1~25=31~54=A1~388=IBM~300=E~391=500~26=31~25=31~54=A1~388=*~300=E~391=500~26=31~"));
    // The content must be the same after decoding whether the body was packed or not.
    for (bool compressed : {false, true}) {
        m.m_Compressed = compressed;
        auto b = ReceiveEncoded<CRiskListRplyMsg>(m);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Acct, "A1");
        CRiskItem* first = b->GetFirstItem();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_Product, "IBM");
        EXPECT_EQ(first->m_QtyLmt, 500);
        CRiskItem* second = b->GetNextItem();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->m_Product, "*");
        EXPECT_EQ(b->GetNextItem(), nullptr);
    }
}

TEST(RiskListMsgs, RiskListReplyDecodeCases)
{
    // The account B inside the entry must not replace the message's A1. In the last row the
    // message account was read before the faulty entry, so it stays although the decode fails and
    // the entry is dropped.
    struct {
        const char* body;
        bool ok;
        int entries;
        const char* acct;
    } cases[] = {
        {"54=A1~25=38~388=X~26=38~", true, 1, "A1"},          // any kind starts a risk entry
        {"25=31~54=B~999=1~26=31~54=A1~", true, 1, "A1"},     // tags inside belong to the entry
        {"54=A1~25=31~388=~26=31~", false, 0, "A1"},
    };
    ExpectDecodeCases<CRiskListRplyMsg>(MsgTypes::RiskListRplyMsg, cases, [](CRiskListRplyMsg& b, const auto& c) {
        EXPECT_EQ(b.m_items.size(), c.entries) << c.body;
        EXPECT_EQ(b.m_Acct, c.acct) << c.body;
    });
}
