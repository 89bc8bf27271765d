// The number conversions and picture patterns, under en_US and de_DE.
#include <gtest/gtest.h>

#include "addons/common/util/AddonNumbers.h"

namespace {

// Runs tables of cases through the AddonNumbers conversions: text to number, number to text,
// number to a 32-bit integer, and number through a picture pattern. Where marks for decimals or
// groups matter, the locale is handed in, so results do not hang on the machine's settings. The
// loops print the failing input, which is the only way to tell which row broke.
TEST(AddonNumbers, LeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot go on with the number: "1e" has no exponent
    // digits and gives 1, "1,5" stops at the comma, "3.e2x" still takes its exponent. With no
    // number at the start the result is 0.
    const Case cases[] = {{"12", 12}, {"  12abc", 12}, {"2.5", 2.5}, {"-1e3", -1000}, {"1e", 1},  {".5", 0.5},
                          {".", 0},   {"", 0},         {"abc", 0},   {"+7", 7},       {"1,5", 1}, {"3.e2x", 300}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AddonNumbers::LeadingNumber(QLatin1String(c.text)), c.expected) << c.text;
}

TEST(AddonNumbers, StrictNumberUnderTheLocale)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
    struct Case {
        const char* text;
        bool german;
        bool ok;
        double expected;
    };
    // Groups must be whole: "1,00" and "12,3456" fail on the last group, "1234,567" on the first.
    // In German the point is the group mark, so "1.000" is a thousand while "0.05" is refused.
    const Case cases[] = {
        {"0.05", false, true, 0.05}, {"1,234.5", false, true, 1234.5}, {"1,234,567", false, true, 1234567},
        {"1,00", false, false, 0},   {"12,3456", false, false, 0},     {" -3 ", false, true, -3},
        {"1e3", false, true, 1000},  {"abc", false, false, 0},         {"", false, false, 0},
        {"1.2.3", false, false, 0},  {"1234,567", false, false, 0},    {",5", false, false, 0},
        {"0.05", true, false, 0},    {"0,05", true, true, 0.05},       {"1.234,5", true, true, 1234.5},
        {"1.000", true, true, 1000}, {"1.00", true, false, 0},         {"5", true, true, 5},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(AddonNumbers::StrictNumber(QLatin1String(c.text), &v, c.german ? de : us), c.ok)
            << c.text << (c.german ? " de_DE" : " en_US");
        // After a refusal the output value is left unchecked; callers have only the false to go
        // by.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.expected) << c.text;
        }
    }
}

TEST(AddonNumbers, GeneralTextAndRounding)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(AddonNumbers::GeneralText(0.05, us), QStringLiteral("0.05"));
    EXPECT_EQ(AddonNumbers::GeneralText(0.05, de), QStringLiteral("0,05"));
    EXPECT_EQ(AddonNumbers::GeneralText(1234.5, us), QStringLiteral("1234.5"));
    // As doubles this sum is slightly above 0.3; the text must not show that tail.
    EXPECT_EQ(AddonNumbers::GeneralText(0.1 + 0.2, us), QStringLiteral("0.3"));
    EXPECT_EQ(AddonNumbers::GeneralText(100, us), QStringLiteral("100"));
    EXPECT_EQ(AddonNumbers::GeneralText(1e20, us), QStringLiteral("1E+20"));
    EXPECT_EQ(AddonNumbers::GeneralText(-0.0, us), QStringLiteral("0"));
    struct Case {
        double value;
        bool ok;
        qint32 expected;
    };
    // Halves go to the even neighbour, and 3e9 is refused because it is above 2147483647.
    const Case cases[] = {{2.5, true, 2}, {3.5, true, 4}, {-2.5, true, -2}, {2.4999, true, 2}, {3e9, false, 0}};
    for (const Case& c : cases) {
        qint32 v = -1;
        EXPECT_EQ(AddonNumbers::ToLong(c.value, &v), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(v, c.expected) << c.value;
        }
    }
}

TEST(AddonNumbers, PicturePatterns)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
    struct Case {
        double value;
        const char* pattern;
        bool german;
        const char* expected;
    };
    // Halves round away from zero, by the decimal value as written: 1.005 is a little less in
    // binary and still gives 1.01. The sign goes when the result rounds to zero, as with -0.001.
    // "#" prints no lone zero, so 0.4 under "#,###" gives an empty text, and "#0.##" drops the
    // decimal point along with unused places.
    const Case cases[] = {
        {0, "#0.00", false, "0.00"},
        {1.005, "#0.00", false, "1.01"},
        {-1.005, "#0.00", false, "-1.01"},
        {12.3456, "#0.000", false, "12.346"},
        {0.00005, "#0.0000", false, "0.0001"},
        {99.995, "#0.00", false, "100.00"},
        {1234567, "#,###", false, "1,234,567"},
        {999.5, "#,###", false, "1,000"},
        {0, "#,###", false, ""},
        {0.4, "#,###", false, ""},
        {-0.001, "#0.00", false, "0.00"},
        {1234.5, "#,###", true, "1.235"},
        {1234.5, "#0.00", true, "1234,50"},
        {5, "#0.##", false, "5"},
        {5.25, "#0.##", false, "5.25"},
        {1e-9, "#0.0000", false, "0.0000"},
        {123, "#0.00", false, "123.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddonNumbers::Picture(c.value, QLatin1String(c.pattern), c.german ? de : us),
                  QLatin1String(c.expected))
            << c.value << " " << c.pattern;
}

} // namespace
