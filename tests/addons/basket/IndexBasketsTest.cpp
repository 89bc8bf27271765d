/*
 * Checks the per-index data of index baskets: divisor, weighting type and shares per symbol,
 * looked up by name without regard to case, and the index value calculated from them and a list of
 * prices.
 */
#include <gtest/gtest.h>

#include "addons/basket/IndexBaskets.h"

using IndexBaskets::CIndexData;

TEST(IndexBaskets, DefaultsAndCaseFreeNames)
{
    CIndexData data;
    EXPECT_EQ(data.Divisor("Banks"), 1);
    EXPECT_EQ(data.IndexType("Banks"), IndexBaskets::PriceWeighted);
    data.SetDivisor("Tech", 2.5);
    data.SetIndexType("Tech", IndexBaskets::MktCapWeighted);
    EXPECT_EQ(data.Divisor("TECH"), 2.5);
    EXPECT_TRUE(data.HasDivisor("tech"));
    EXPECT_EQ(data.IndexType("tech"), IndexBaskets::MktCapWeighted);
    data.ClearLists();
    // Clearing removes the entries themselves, not just their values, so the Has calls turn false.
    EXPECT_FALSE(data.HasDivisor("Tech"));
    EXPECT_FALSE(data.HasIndexType("Tech"));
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
    // An unknown symbol or index yields 0 shares rather than an error.
    EXPECT_EQ(data.Shares("Banks", "IBM"), 0);
    EXPECT_EQ(data.Shares("None", "IBM"), 0);

    const std::vector<CIndexData::Price> prices{{"IBM", 10}, {"MSFT", 20}};
    data.SetDivisor("Tech", 2);
    // Price weighting ignores the shares: (10 + 20) / 2 = 15.
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 15);
    data.SetIndexType("Tech", IndexBaskets::MktCapWeighted);
    // Cap weighting multiplies by the shares first: (10 * 100 + 20 * 50) / 2 = 1000.
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 1000);
    data.SetIndexType("Tech", "price weighted"); // the exact text only means price weighting
    EXPECT_DOUBLE_EQ(data.IndexValue("Tech", prices), 1000);
}
