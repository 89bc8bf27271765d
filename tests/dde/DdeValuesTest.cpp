// juxdde's value rules: a link's data, two decimals, percent change, unrealised P&L, entitlements.
#include <clocale>
#include <gtest/gtest.h>

#include "dde/layer/DdeFrame.h"
#include "dde/server/DdeValues.h"

// Calls the value rules directly, without a server or socket, and compares their results with
// figures worked out by hand. Link data is checked as text and as a table cell, the latter against
// the frame layer's own encoder. The arithmetic rules are checked where a price, a cost or a base
// is absent, since they must then fall back and not divide or multiply by it.
TEST(DdeValues, LinkDataInTextAndTable)
{
    struct Case {
        int field;
        double value;
        const char* text;
        const char* want;
    };
    // Fields 14, 27 and 30 send their text and ignore the number; the others here print the number
    // with six decimals and no grouping.
    const Case cases[] = {
        {1, -1.0, "", "-1.000000"},      {1, 101.5, "", "101.500000"},    {12, 1234567, "", "1234567.000000"},
        {14, 0, "12:30:05", "12:30:05"}, {27, 0, "03/15/26", "03/15/26"}, {30, 0, "459200101", "459200101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JuxDde::LinkData(c.field, c.value, c.text, Dde::Text), QByteArray(c.want)) << c.field;
    EXPECT_EQ(JuxDde::LinkData(1, 1.5, "", Dde::Table), Dde::TableCell(1.5));
    EXPECT_EQ(JuxDde::LinkData(14, 0, "12:30:05", Dde::Table), Dde::TableCell(QByteArray("12:30:05")));
}

TEST(DdeValues, NumbersIgnoreTheUsersLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale may overwrite the string it returned.
    const std::string saved = before ? before : "C";
    // A failed setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
    EXPECT_EQ(JuxDde::LinkData(1, 101.5, "", Dde::Text), QByteArray("101.500000"));
    EXPECT_DOUBLE_EQ(JuxDde::RoundTo2(2.5), 2.5);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DdeValues, TwoDecimalRules)
{
    EXPECT_DOUBLE_EQ(JuxDde::RoundTo2(3.14159), 3.14);
    EXPECT_DOUBLE_EQ(JuxDde::RoundTo2(-2.675), -2.67); // as printed: 2.675 is 2.67499...
    EXPECT_DOUBLE_EQ(JuxDde::PercentChange(105, 100), 5.0);
    // The change is -0.001 percent, which rounds to zero; the comparison takes -0.0 and 0.0 as
    // equal.
    EXPECT_DOUBLE_EQ(JuxDde::PercentChange(99.999, 100), -0.0);
    // A base of zero or below gives 0, not a division.
    EXPECT_DOUBLE_EQ(JuxDde::PercentChange(10, 0), 0.0);
    EXPECT_DOUBLE_EQ(JuxDde::PercentChange(10, -1), 0.0);
}

TEST(DdeValues, UnrealizedPnl)
{
    struct Case {
        double cost, position, last, close, want;
    };
    // Cost + position x price, to two decimals: -1000 + 100 x 12.5 = 250, and for the short 500 -
    // 50 x 10.004 = -0.2. With no price the cost itself is the result.
    const Case cases[] = {
        {-1000, 100, 0, 0, -1000},  // no price yet
        {-1000, 100, 12.5, 0, 250}, // the last
        {-1000, 100, 0, 11, 100},   // else the close
        {-1000, 100, -1, 9, -100},  // a last that is not positive
        {0, 100, 12.5, 11, 0},      // no cost
        {500, -50, 10.004, 0, -0.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(JuxDde::UnrealizedPnl(c.cost, c.position, c.last, c.close), c.want) << c.cost << " " << c.last;
}

TEST(DdeValues, QuoteEntitlements)
{
    JuxDde::CEntitlements none;
    EXPECT_TRUE(none.Test(127));
    EXPECT_FALSE(none.Test(5));
    JuxDde::CEntitlements some;
    // Four words of 32 bits: bit 5 of the first is number 5, and bit 30 of the last is 3 x 32 + 30
    // = 126.
    some.Set(1u << 5, 0, 0, 1u << 30);
    struct Case {
        int number;
        bool entitled;
    };
    // 127 is granted even with nothing set. 37 is bit 5 of the second word, so it would pass if
    // the word were ignored.
    for (const Case c : {Case{5, true}, Case{4, false}, Case{126, true}, Case{127, true}, Case{128, false},
                         Case{-1, false}, Case{37, false}}) {
        EXPECT_EQ(some.Test(c.number), c.entitled) << c.number;
    }
}
