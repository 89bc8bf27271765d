/*
 * Checks how numbers, money, share sizes, prices and dates are shown to the user and read back
 * from typed text. The results depend on two things shared by the whole process, the default
 * QLocale and the loaded resource library. The fixture therefore sets US English before each test
 * and undoes both afterwards, and tests that need another locale switch it themselves.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"

namespace {
class Formatting : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Also runs after a failed test. Unloading matters because the price-text test begins by
    // relying on no library being loaded.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        UnloadResourceLibrary();
    }
};

TEST_F(Formatting, GroupedNumbers)
{
    EXPECT_EQ(FormatIntGrouped(1234567, true, false), "1,234,567");
    EXPECT_EQ(FormatIntGrouped(1234567, false, false), "1234567");
    // Three digits get no separator; the minus sign must not be counted as a fourth character.
    EXPECT_EQ(FormatIntGrouped(-123, true, false), "-123");
    EXPECT_EQ(FormatIntGrouped(-1234, true, false), "-1,234");
    EXPECT_EQ(FormatIntGrouped(-1234, true, true), "(1,234)");
    // The smallest 32-bit int, written as a difference because 2147483648 is no int literal. Its
    // positive counterpart does not fit an int either, so simply negating it would overflow.
    EXPECT_EQ(FormatIntGrouped(-2147483647 - 1, true, true), "(2,147,483,648)");
    EXPECT_EQ(FormatIntParenNegative(-5), "(5)");
    EXPECT_EQ(FormatIntParenNegative(5), "5");
    EXPECT_EQ(FormatDoubleGrouped(1234.5, true), "1,234.5");
    EXPECT_EQ(FormatDoubleGrouped(-1234567.25, true), "-1,234,567.25");
    EXPECT_EQ(FormatDoubleGrouped(0, true), "0");
    EXPECT_EQ(FormatDoubleGrouped(0.1, false), "0.1");
    // The last argument is the threshold: 1,250,000 reaches it and is cut to thousands, while
    // 999,999 is shown in full. With the flag off the size makes no difference.
    EXPECT_EQ(FormatCountInThousands(1250000, true, 1000000), "1,250k");
    EXPECT_EQ(FormatCountInThousands(999999, true, 1000000), "999,999");
    EXPECT_EQ(FormatCountInThousands(1250000, false, 1000000), "1,250,000");
}

TEST_F(Formatting, MoneyAndDecimals)
{
    EXPECT_EQ(FormatMoney(-1234.5, true, true), "($1,234.50)");
    EXPECT_EQ(FormatMoney(999, false, false), "999");
    EXPECT_EQ(FormatMoney(1234567.891, true, true), "$1,234,567.89");
    EXPECT_EQ(FormatPriceDecimals(1.5, 2, false, true), "1.50");
    // With these flags the 2 is a minimum: 1.5 is padded to 1.50, but 1.123456 keeps its six
    // decimals.
    EXPECT_EQ(FormatPriceDecimals(1.123456, 2, false, true), "1.123456");
    EXPECT_EQ(FormatPriceDecimals(1.25, 4, false, false), "1.2500");
    EXPECT_EQ(FormatPriceDecimals(2, 0, false, true), "2");
    EXPECT_EQ(FormatPriceDecimals(-1.25, 2, true, false), "(1.25)");
    EXPECT_EQ(FormatPriceDecimals(-1.5, 2, true, true), "(1.50)");
    EXPECT_EQ(FormatPriceDecimals(-1.5, 2, false, true), "-1.50");
}

TEST_F(Formatting, OtherLocaleSeparators)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatIntGrouped(1234567, true, false), "1.234.567");
    EXPECT_EQ(FormatMoney(-1234.5, true, true), "($1.234,50)");
    EXPECT_EQ(FormatDoubleGrouped(1234.5, true), "1.234,5");
    // Typed text follows the locale too, so the comma is the decimal sign here. Fractions read the
    // same as in English.
    EXPECT_DOUBLE_EQ(ParsePriceText("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ParsePriceText("3 1/8"), 3.125);
}

TEST_F(Formatting, ShareSizes)
{
    // Sizes are counted in lots of 100. The first flag shows lots, the second rounds down to whole
    // ones: 250 becomes 2 lots or 200 shares. Without rounding, a size that is no whole number of
    // lots is shown in full with a star.
    EXPECT_EQ(FormatShareSize(250, true, false), "250*");
    EXPECT_EQ(FormatShareSize(250, true, true), "2");
    EXPECT_EQ(FormatShareSize(300, true, false), "3");
    EXPECT_EQ(FormatShareSize(250, false, true), "200");
    EXPECT_EQ(FormatShareSize(250, false, false), "250");
    EXPECT_EQ(FormatRoundLotSize(500), "5s");
    EXPECT_EQ(FormatRoundLotSize(550), "550");
}

TEST_F(Formatting, TypedPrices)
{
    // Two results mark unusable input: 0 for an empty text or one that is no number, -1 for a
    // broken fraction such as a missing part or a zero denominator. "3 1/8" is 3 + 0.125 = 3.125.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"25.5", 25.5}, {"  12  ", 12}, {"", 0},     {"abc", 0},  {"1/8", 0.125}, {"3 1/8", 3.125},
        {"/8", -1},     {"3/", -1},     {"3 8", -1}, {"1/0", -1}, {"3 1/0", -1},  {"1/2 3", -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParsePriceText(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(Formatting, ValidPriceTexts)
{
    // The second argument decides whether a price of zero is accepted.
    EXPECT_FALSE(IsValidPriceText("0", false));
    EXPECT_TRUE(IsValidPriceText("0", true));
    EXPECT_TRUE(IsValidPriceText("(LAST) + .05", false));
    EXPECT_FALSE(IsValidPriceText("-1.5", false));
    EXPECT_FALSE(IsValidPriceText("1/0", false)); // a zero denominator is no price
    EXPECT_TRUE(IsValidPriceText(" 1 1/2 ", false));
    EXPECT_FALSE(IsValidPriceText("", false)); // no library: no word matches the empty text
    EXPECT_FALSE(IsValidPriceText("MKT", false));
    // Order words are known only once the library is loaded: MKT was refused just above and is
    // accepted below. Spaces around a word are ignored, but its case counts.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
    for (const char* w : {"MKT", "MKT CLO", "PEG", "MTL", " CLO "})
        EXPECT_TRUE(IsValidPriceText(QString::fromLatin1(w), false)) << w;
    EXPECT_FALSE(IsValidPriceText("mkt", false));
}

TEST_F(Formatting, DisplayDates)
{
    // One date in three field orders: month, day or year first, as the default locale has it.
    const struct {
        QLocale locale;
        const char* shown;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "03/05/24"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "05/03/24"},
        {QLocale(QLocale::Chinese, QLocale::China), "24/03/05"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(FormatDateForDisplay("20240305"), QString::fromLatin1(c.shown)) << c.shown;
        EXPECT_EQ(FormatDateForDisplay("20240305093000"), QString::fromLatin1(c.shown));
        // Reading back adds a midnight time, so a stamp that had a time does not return unchanged.
        EXPECT_EQ(ParseDisplayDate(QString::fromLatin1(c.shown)), "20240305000000") << c.shown;
    }
    // The texts below are meant as month, day, year, so the last locale of the loop must not stay
    // in force.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatDateForDisplay("2024030"), "");
    EXPECT_EQ(ParseDisplayDate("3/5/24"), "");
    EXPECT_EQ(ParseDisplayDate("13/05/24"), ""); // month 13
    // Month and day are each within range, but February has no 30th.
    EXPECT_EQ(ParseDisplayDate("02/30/24"), "");
}

} // namespace
