// The Mini order entry window's order defaults: the side and quantity a position offers, the
// quantity for a side, the default price of a side and the window keys that keep them.
#include <gtest/gtest.h>

#include "common/CaseNames.h"
#include "windows/orderentry/MiniOeDefaults.h"

namespace {

// A row sets the defaults from position to flatPrice on a fresh CMiniOeDefaults and holds the side
// and quantity that ChooseSide must answer for them; name only labels a failure.
struct MiniSideCase {
    const char* name;
    qint32 position;
    bool qtyIsClose;
    qint32 qtyToOpen, qtyToClose, qtyToInc;
    const char* flatPrice;
    // The three numbers override the defaults in order, the first non-zero one winning: {25, 10,
    // 0} gives 25, {0, 10, 0} gives 10 and {0, 0, 700} gives 700, where {} falls back to
    // QtyToOpen's 200.
    CMiniOeDefaults::SymbolQuantities symbol;
    const char* side;
    qint32 quantity;
};

// A negative QtyToClose is a number of shares, a positive one a percentage: on a short of 300,
// -1000 gives 1000 (not cut to the position), 50 gives 150 and 30 gives 90. A QtyToInc of -1 fills
// up to the next multiple of QtyToOpen: 250 with lots of 100 needs 50, 300 needs a whole 100, and
// a lot of 0 gives 0.
const MiniSideCase kMiniSideCases[] = {
    {"flat long opens a buy", 0, false, 200, 0, 100, "Long", {}, "B", 200},
    {"flat short opens a short", 0, false, 200, 0, 100, "Short", {}, "SS", 200},
    {"short closed by shares", -300, true, 100, -1000, 100, "Long", {}, "B", 1000},
    {"short closed by half", -300, true, 100, 50, 100, "Long", {}, "B", 150},
    {"short closed by percent", -300, true, 100, 30, 100, "Long", {}, "B", 90},
    {"long closed by sale", 400, true, 100, 0, 100, "Long", {}, "S", 0},
    {"long increased to the next lot", 250, false, 100, 0, -1, "Long", {}, "B", 50},
    {"long on a lot increased by a lot", 300, false, 100, 0, -1, "Long", {}, "B", 100},
    {"short increased by a number", -300, false, 100, 0, 200, "Long", {}, "SS", 200},
    {"no lot to round up to gives nothing", 250, false, 0, 0, -1, "Long", {}, "B", 0},
    {"trading unit wins", 0, false, 200, 0, 100, "Long", {0, 10, 0}, "B", 10},
    {"order quantity wins over the unit", 0, false, 200, 0, 100, "Long", {25, 10, 0}, "B", 25},
    {"per-symbol entry", 0, false, 200, 0, 100, "Long", {0, 0, 700}, "B", 700},
};

class MiniSideTest : public testing::TestWithParam<MiniSideCase> {};

TEST_P(MiniSideTest, ChoosesSideAndQuantityFromThePosition)
{
    const MiniSideCase& c = GetParam();
    CMiniOeDefaults d;
    d.m_QtyIsClose = c.qtyIsClose;
    d.m_QtyToOpen = c.qtyToOpen;
    d.m_QtyToClose = c.qtyToClose;
    d.m_QtyToInc = c.qtyToInc;
    d.m_FlatPrice = QLatin1String(c.flatPrice);
    const CMiniOeDefaults::SideChoice choice = d.ChooseSide(c.position, c.symbol, false);
    EXPECT_EQ(choice.side, QLatin1String(c.side)) << c.name;
    EXPECT_EQ(choice.quantity, c.quantity) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniSideTest, testing::ValuesIn(kMiniSideCases), NamedCase());

// Here the side is given, and its direction against the position's sign decides between opening,
// closing and adding.
struct MiniQtyCase {
    const char* name;
    const char* side;
    qint32 position;
    CMiniOeDefaults::SymbolQuantities symbol;
    qint32 quantity;
};

// QtyToOpen 100, QtyToClose 50 (half), QtyToInc 300.
const MiniQtyCase kMiniQtyCases[] = {
    {"flat", "S", 0, {}, 100},
    {"a buy closes a short", "B", -400, {}, 200},
    {"a cover closes a short", "C", -400, {}, 200},
    {"a sale closes a long", "S", 400, {}, 200},
    {"a buy adds to a long", "B", 400, {}, 300},
    {"a short adds to a short", "SS", -400, {}, 300},
    {"the unit first", "B", 400, {0, 10, 0}, 10},
    {"the symbol's quantity before the unit", "B", 400, {30, 10, 0}, 30},
    {"the per-symbol table after the unit", "B", 400, {0, 0, 70}, 70},
};

class MiniQtyTest : public testing::TestWithParam<MiniQtyCase> {};

// The symbol's own quantities are asked before the position: a buy on a long of 400 would be 300,
// yet a unit of 10 makes it 10.
TEST_P(MiniQtyTest, DefaultQuantityForASide)
{
    const MiniQtyCase& c = GetParam();
    CMiniOeDefaults d;
    d.m_QtyToOpen = 100;
    // Positive, so a percentage: closing 400 either way gives 200.
    d.m_QtyToClose = 50;
    d.m_QtyToInc = 300;
    EXPECT_EQ(d.DefaultQuantity(QLatin1String(c.side), c.position, c.symbol, false), c.quantity) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MiniQtyTest, testing::ValuesIn(kMiniQtyCases), NamedCase());

// The flag picks the word: true takes the regular one with its increment, false the Pre one. The
// increment is written as a signed term without its leading zero, so -0.02 becomes "- .02".
TEST(MiniOeDefaults, DefaultPriceBySideAndOpeningPrice)
{
    CMiniOeDefaults d;
    d.m_BuyPrice = QStringLiteral("(Ask)");
    d.m_BuyInc = 0.05;
    d.m_SellPrice = QStringLiteral("(Bid)");
    d.m_SellInc = -0.02;
    d.m_BuyPricePre = QStringLiteral("(Last)");
    d.m_SellPricePre = QStringLiteral("(Last)");
    EXPECT_EQ(d.DefaultPrice(QStringLiteral("B"), true), QStringLiteral("(Ask) + .05"));
    EXPECT_EQ(d.DefaultPrice(QStringLiteral("SS"), true), QStringLiteral("(Bid) - .02"));
    EXPECT_EQ(d.DefaultPrice(QStringLiteral("B"), false), QStringLiteral("(Last)"));
    // An unknown side gives an empty text, not one of the two prices.
    EXPECT_EQ(d.DefaultPrice(QStringLiteral("X"), true), QString());
}

TEST(MiniOeDefaults, SideWordsAreComparedExactly)
{
    for (const char* buy : {"B", "C", "M"}) EXPECT_TRUE(CMiniOeDefaults::IsBuyText(QLatin1String(buy))) << buy;
    for (const char* sell : {"S", "SS", "T", "P", "E"}) EXPECT_TRUE(CMiniOeDefaults::IsSellText(QLatin1String(sell))) << sell;
    // Both tests must refuse these, so a text that is no buy is not thereby a sell.
    for (const char* other : {"b", "BUY", "", "SSS"}) {
        EXPECT_FALSE(CMiniOeDefaults::IsBuyText(QLatin1String(other))) << other;
        EXPECT_FALSE(CMiniOeDefaults::IsSellText(QLatin1String(other))) << other;
    }
}

// The quantities are written as open, close, increase and the close flag as 1; the prices have a
// blank before each word and six decimals.
TEST(MiniOeDefaults, WindowKeysRoundTripAndMalformedOnesKeepTheValues)
{
    CMiniOeDefaults d;
    d.m_QtyToOpen = 300;
    d.m_QtyToClose = -500;
    d.m_QtyToInc = -1;
    d.m_QtyIsClose = true;
    d.m_FlatPrice = QStringLiteral("Short");
    d.m_BuyPrice = QStringLiteral("(Ask)");
    d.m_SellPrice = QStringLiteral("(Bid)");
    d.m_BuyInc = 0.05;
    d.m_SellInc = 0.25;
    EXPECT_EQ(d.QuantitiesText(), QStringLiteral("300,-500,-1,1"));
    EXPECT_EQ(d.PricesText(), QStringLiteral(" Short, (Ask), (Bid),0.050000,0.250000"));
    CMiniOeDefaults back;
    back.ReadQuantitiesText(d.QuantitiesText());
    back.ReadPricesText(d.PricesText());
    EXPECT_EQ(back.QuantitiesText(), d.QuantitiesText());
    EXPECT_EQ(back.PricesText(), d.PricesText());
    // Too few, non-numeric or too many fields leave the values of the good read above in place.
    for (const char* bad : {"", "1,2,3", "a,b,c,d", "1,2,3,4,5"}) {
        back.ReadQuantitiesText(QLatin1String(bad));
        EXPECT_EQ(back.QuantitiesText(), d.QuantitiesText()) << bad;
    }
    // The second text starts with a valid "Long" while the kept value is "Short", so a reader that
    // stored fields before it met the bad "x" would fail here.
    for (const char* bad : {"", "Long, (Ask), (Bid),x,0", "Long,(Ask)"}) {
        back.ReadPricesText(QLatin1String(bad));
        EXPECT_EQ(back.PricesText(), d.PricesText()) << bad;
    }
}

} // namespace
