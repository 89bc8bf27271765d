#include <gtest/gtest.h>

#include "addons/basket/IndexBaskets.h"

using IndexBaskets::CIndexData;

TEST(IndexBaskets, ListsReadWholeAndWriteEveryListedBasket)
{
    CIndexData data;
    // Longer than a profile read's old 254-character cut: every entry survives.
    QString divisors;
    for (int i = 0; i < 40; ++i)
        divisors += QStringLiteral("Basket%1_%2,").arg(i).arg(i + 1);
    divisors += QStringLiteral("Tech_2.5,");
    ASSERT_GT(divisors.size(), 254);
    data.ReadLists(divisors, QStringLiteral("Tech_Mkt Cap Weighted,dangling"));
    EXPECT_EQ(data.Divisor("Basket39"), 40);
    EXPECT_EQ(data.Divisor("TECH"), 2.5);
    EXPECT_EQ(data.Divisor("Banks"), 1);
    EXPECT_TRUE(data.HasDivisor("tech"));
    EXPECT_EQ(data.IndexType("Tech"), IndexBaskets::MktCapWeighted);
    EXPECT_EQ(data.IndexType("Banks"), IndexBaskets::PriceWeighted);
    EXPECT_FALSE(data.HasIndexType("dangling"));

    const QStringList listed{"Banks", "Tech"};
    EXPECT_EQ(data.DivisorList(listed), "Banks_1,Tech_2.5,");
    EXPECT_EQ(data.IndexTypeList(listed), "Banks_Price Weighted,Tech_Mkt Cap Weighted,");
    EXPECT_EQ(data.DivisorList({}), "");

    data.SetDivisor("Banks", 0.125);
    EXPECT_EQ(data.DivisorList(listed), "Banks_0.125,Tech_2.5,");
}

TEST(IndexBaskets, ParseListKeepsTheFirstValueAndTheTextBeforeTheSecondUnderscore)
{
    const auto map = IndexBaskets::ParseList("A_1_x,a_2,B_3,C,");
    EXPECT_EQ(map.value("a"), "1");
    EXPECT_EQ(map.value("b"), "3");
    EXPECT_FALSE(map.contains("c"));
}

TEST(IndexBaskets, SharesAndIndexValues)
{
    CIndexData data;
    data.AddShares("Tech", "IBM", 100);
    data.AddShares("Banks", "JPM", 7);
    data.AddShares("Tech", "MSFT", 50);
    data.AddShares("tech", "ibm", 999); // a symbol's first row wins
    EXPECT_EQ(data.Shares("Tech", "IBM"), 100);
    EXPECT_EQ(data.Shares("Banks", "JPM"), 7);
    EXPECT_EQ(data.Shares("Banks", "IBM"), 0);
    EXPECT_EQ(data.Shares("None", "IBM"), 0);

    const std::vector<CIndexData::Price> prices{{"IBM", 10}, {"MSFT", 20}};
    data.SetDivisor("Tech", 2);
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 15);
    data.SetIndexType("Tech", IndexBaskets::MktCapWeighted);
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 1000);
    data.SetIndexType("Tech", "price weighted"); // the exact text only means price weighting
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 1000);
}
