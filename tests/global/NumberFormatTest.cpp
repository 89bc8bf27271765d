// Prices, amounts, quantities and numbers as the windows show them.
#include <gtest/gtest.h>

#include <limits>

#include "common/ScopedLocale.h"
#include "core/global/Global.h"
#include "platform/Resources.h"

namespace {

class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    CGlobal g;
    // Refers into g, so it has to be declared after it.
    CGlobal::CNumberSettings& s = g.m_numberSettings;
};

TEST_F(NumberFormatTest, FormatNumber)
{
    // Decimals are printed up to max, then trailing zeros are trimmed down to min. The -456 case
    // checks that the sign is not counted as a digit, which would give "-,456". A null text marks
    // the case checked by length only.
    struct Case {
        double value;
        int min, max;
        bool group;
        const char* text;
    } cases[] = {
        {1234567.5, 0, 4, true, "1,234,567.5"},
        {1234567.5, 2, 4, true, "1,234,567.50"},
        {2.0, 0, 3, false, "2"},
        {-456, 0, 2, true, "-456"},
        {-1234, 0, 2, true, "-1,234"},
        {1.5, 2, 2, false, "1.50"},   // max equal to min trims nothing
        {100, 0, 0, true, "100"},
        {1000, 0, 0, true, "1,000"},
        {0.125, 0, 2, false, "0.12"}, // printed as the C library rounds: to even on the exact binary value
        {1e300, 0, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = g.FormatNumber(c.value, c.min, c.max, c.group);
        if (c.text)
            EXPECT_EQ(text, QLatin1String(c.text)) << c.value;
        else
            EXPECT_EQ(text.size(), 301) << "a long magnitude is printed whole";
    }
}

TEST_F(NumberFormatTest, FormatNumberKeepsThePointOfItsOwnPrintWhateverTheLocale)
{
    // The thousands separator is now the same character as the decimal point. Trimming works on
    // the printed "2.00", and the point left behind goes with the zeros.
    s.thousandsSep = QStringLiteral(".");
    // The text is printed with '.', so a dangling point goes even where ',' is the user's separator.
    EXPECT_EQ(g.FormatNumber(2.0, 0, 2, false), "2");
    EXPECT_EQ(g.FormatNumber(1234.5, 0, 2, true), "1.234.5");
}

TEST_F(NumberFormatTest, FormatQuantity)
{
    // From a million on, the quantity is cut to thousands and not rounded: 1234567 gives 1,234k.
    const std::pair<quint32, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {999999, "999,999"}, {1000000, "1,000k"}, {1234567, "1,234k"},
        {4000000000u, "4,000,000k"},
    };
    for (const auto& [q, text] : cases)
        EXPECT_EQ(g.FormatQuantity(q), QLatin1String(text)) << q;
    s.volThousands = false;
    // The value is above 2147483647, the largest signed 32-bit number, so a signed conversion on
    // the way would show.
    EXPECT_EQ(g.FormatQuantity(4000000000u), "4,000,000,000"); // unsigned, never shown negative
    s.volThousands = true;
    // The threshold itself already takes the short form, while 4999 is still written out.
    s.volThreshold = 5000;
    EXPECT_EQ(g.FormatQuantity(4999), "4,999");
    EXPECT_EQ(g.FormatQuantity(5000), "5k");
}

TEST_F(NumberFormatTest, FormatAmountAndPrice)
{
    EXPECT_EQ(g.FormatAmount(-3.5, 2), "-3.50");
    EXPECT_EQ(g.FormatPrice(-3.5, 2), "-3.50");
    EXPECT_EQ(g.FormatPrice(12.345, 2), "12.35");
    EXPECT_EQ(g.FormatPriceDefault(7), "7.00");
    // Brackets replace the minus sign, and positive values and zero stay as they are.
    s.parentheses = true;
    EXPECT_EQ(g.FormatAmount(-3.5, 2), "(3.50)");
    EXPECT_EQ(g.FormatAmount(3.5, 1), "3.5");
    EXPECT_EQ(g.FormatPrice(-3.5, 2), "(3.50)");
    EXPECT_EQ(g.FormatPrice(0, 2), "0.00");

    // The requested decimals become a minimum, with up to six shown where the value has them:
    // 12.345 keeps its third place and 12.3 is filled up to 12.30. Zero decimals are not extended.
    // The brackets are still on, hence (12).
    s.minPrecision = true;
    const std::tuple<double, int, const char*> trimmed[] = {
        {12.345, 2, "12.345"},   {12.3, 2, "12.30"}, {12.5, 0, "12"},          {0.000001, 2, "0.000001"},
        {-12.5, 0, "(12)"},      {3, 6, "3.000000"}, {1.23456789, 8, "1.234568"}, {100, 1, "100.0"},
    };
    for (const auto& [v, d, text] : trimmed)
        EXPECT_EQ(g.FormatPrice(v, d), QLatin1String(text)) << v << " " << d;
}

TEST(ParseIntNoCommasTest, Reads)
{
    // Commas are dropped and leading blanks skipped; reading stops at the first other character,
    // and without digits the result is 0.
    EXPECT_EQ(ParseIntNoCommas("1,234,567"), 1234567);
    EXPECT_EQ(ParseIntNoCommas("  -1,000"), -1000);
    EXPECT_EQ(ParseIntNoCommas("abc"), 0);
    EXPECT_EQ(ParseIntNoCommas("12abc"), 12);
}

// Under a decimal comma every form shows the user's separators: ',' for the fraction, the user's
// thousands separator (the display locale's when the one read at start-up is the decimal separator).
TEST_F(NumberFormatTest, EveryFormShowsTheUsersSeparators)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    // In the second pass the separator equals the decimal comma, so the locale's '.' takes its
    // place and both passes expect the same texts.
    for (const QString& thousands : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(thousands.toStdString());
        s.thousandsSep = thousands;
        // Used by FormatPriceDefault, which is given no number of decimals.
        s.precision = 2;
        EXPECT_EQ(g.FormatPrice(5378.0, 2), "5378,00");
        EXPECT_EQ(g.FormatPriceDefault(159.74), "159,74");
        EXPECT_EQ(g.FormatAmount(-0.5, 4), "-0,5000");
        EXPECT_EQ(g.FormatNumber(1234567.5, 2, 4, true), "1.234.567,50");
        EXPECT_EQ(g.FormatNumber(2.0, 0, 2, false), "2");
        EXPECT_EQ(g.FormatQuantity(999999), "999.999");
        s.parentheses = true;
        EXPECT_EQ(g.FormatPrice(-1.25, 2), "(1,25)");
        // Switched off again, because the next pass expects -0,5000 with a minus sign.
        s.parentheses = false;
        s.minPrecision = true;
        EXPECT_EQ(g.FormatPrice(1.2345, 2), "1,2345");
        s.minPrecision = false;
    }
}

} // namespace
