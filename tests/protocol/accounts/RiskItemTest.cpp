// Risk limit entries and the lookup of the entry for an order.
#include "protocol/MsgTestUtil.h"

#include "protocol/accounts/RiskItem.h"

using namespace MsgTest;

TEST(RiskItem, EncodeRules)
{
    CRiskItem r;
    QByteArray out;
    EXPECT_EQ(r.Encode(out), 7);
    EXPECT_EQ(out, QByteArray("576=-2~"));
    r.m_PositionCostLmt = 0;
    out.clear();
    EXPECT_EQ(r.Encode(out), 0);
    r.m_Acct = "A1";
    r.m_Dest = "D";
    r.m_Product = "*.TO";
    r.m_Type = 'E';
    r.m_Margin = 0.25;
    r.m_MarginAdj = 3;
    r.m_QtyLmt = 100;
    r.m_PosLmt = 200;
    r.m_DollarLmt = 1e-16;
    r.m_DayMulti = 4;
    r.m_NightMulti = 2;
    r.m_PositionCostLmt = 5000;
    r.m_OpenOrderLmt = 7;
    r.Encode(out);
    EXPECT_EQ(out, QByteArray("54=A1~68=D~388=*.TO~300=E~389=0.25~390=3~391=100~392=200~445=1.1e-15~447=4~448=2~"
                              "576=5000~600=7~"));
}

TEST(RiskItem, DecodeCases)
{
    CRiskItem r;
    EXPECT_EQ(DecodeItem(r, "389=0.25~390=3~999=x~26=77~54=NEXT~"), 27);
    EXPECT_EQ(r.m_Margin, 0.25);
    EXPECT_EQ(r.m_MarginAdj, 3);
    EXPECT_EQ(r.m_PositionCostLmt, -2); // not written when 0, so it reads back as -2
    EXPECT_TRUE(r.m_Acct.isEmpty());
    EXPECT_EQ(DecodeItem(r, "54=A1~300=Ox~"), 13);
    EXPECT_EQ(r.m_Type, 'O');
    EXPECT_EQ(DecodeItem(r, "54=A1~388=~26=31~"), -1);
}

TEST(RiskItem, LookupForAnOrder)
{
    QList<CRiskItem> items(3);
    items[0].m_Product = "*.TO";
    items[1].m_Product = "*";
    items[2].m_Product = "IBM";
    for (auto& i : items)
        i.m_Type = 'E';
    struct Case {
        const char* sym;
        char instrument;
        bool exact;
        int found; // index, -1 for none
    } cases[] = {
        {"IBM", 'E', false, 2},    {"ABC.TO", 'E', false, 0}, {"MSFT", 'E', false, 1}, {"IBM", 'O', false, -1},
        {"ABC.TO", 'E', true, -1}, {"IBM", 'E', true, 2},     {"*", 'E', true, 1},     {"ABC.to", 'E', false, 1},
    };
    for (const auto& c : cases) {
        const CRiskItem* r = FindRiskItem(items, c.sym, c.instrument, c.exact);
        EXPECT_EQ(r, c.found < 0 ? nullptr : &items[c.found]) << c.sym << ' ' << c.instrument << ' ' << c.exact;
    }
    QList<CRiskItem*> pointers = {&items[1], &items[0]};
    EXPECT_EQ(FindRiskItem(pointers, "ABC.TO", 'E'), &items[0]); // a suffix match comes before "*"
    EXPECT_EQ(FindRiskItem(QList<CRiskItem*>(), "IBM", 'E'), nullptr);
}
