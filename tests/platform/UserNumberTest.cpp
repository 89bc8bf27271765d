// What a trader types, read under English and a decimal comma: the user's separator and a plain '.'
// both mark the fraction; a thousands separator or trailing text is refused by the whole-text reader.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "common/ScopedLocale.h"
#include "platform/UserNumber.h"

namespace {

// Each text goes through both readers under the same locale. German "1.234,5" shows the
// difference: the '.' is taken as the fraction mark, so ",5" is left over. Read refuses the text,
// while Leading stops there and gives 1.234.
TEST(UserNumber, ReadsTheUsersSeparatorAndThePlainPoint)
{
    struct Case {
        QLocale::Language language;
        QLocale::Country country;
        const char* text;
        // No value means that Read must refuse the text.
        std::optional<double> whole; // Read
        // The number the text begins with, or 0 when it begins with none. English "0,05" gives 0
        // because reading stops at the comma.
        double leading;              // Leading
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, "0,05", 0.05, 0.05},
        {QLocale::German, QLocale::Germany, "0.05", 0.05, 0.05},
        {QLocale::German, QLocale::Germany, " -12,5 ", -12.5, -12.5},
        {QLocale::German, QLocale::Germany, ",25", 0.25, 0.25},
        {QLocale::German, QLocale::Germany, "7", 7.0, 7.0},
        {QLocale::German, QLocale::Germany, "1.234,5", std::nullopt, 1.234},
        {QLocale::German, QLocale::Germany, "12abc", std::nullopt, 12.0},
        {QLocale::German, QLocale::Germany, "", std::nullopt, 0.0},
        {QLocale::German, QLocale::Germany, "1,5e2", 150.0, 150.0},
        {QLocale::English, QLocale::UnitedStates, "0.05", 0.05, 0.05},
        {QLocale::English, QLocale::UnitedStates, "0,05", std::nullopt, 0.0},
        {QLocale::English, QLocale::UnitedStates, "1,234.5", std::nullopt, 1.0},
        {QLocale::French, QLocale::France, "3,75", 3.75, 3.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Has to be a named object: a temporary would be gone at the end of the statement, before
        // the readers run.
        const ScopedDisplayLocale locale(QLocale(c.language, c.country));
        // A marker that no case expects as a result, so a write on refusal would show.
        double value = -99;
        const bool read = UserNumber::Read(QString::fromLatin1(c.text), value);
        EXPECT_EQ(read, c.whole.has_value());
        if (c.whole) {
            EXPECT_DOUBLE_EQ(value, *c.whole);
        } else {
            EXPECT_EQ(value, -99); // a refused text leaves the value
        }
        EXPECT_DOUBLE_EQ(UserNumber::Leading(QString::fromLatin1(c.text)), c.leading);
    }
}

// Here the separator groups digits instead of marking a fraction, so German "1.000" is 1000. The
// grouping must be well formed: "1.00" has a short last group, "1000,000" an overlong first one,
// and ",000" has nothing before the separator. Blanks around the number and a minus sign are
// accepted.
TEST(UserNumber, WholeQuantitiesTakeTheUsersThousandsSeparatorOnly)
{
    struct Case {
        QLocale::Language language;
        QLocale::Country country;
        const char* text;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, "1.000", 1000},
        {QLocale::German, QLocale::Germany, " 12.345.678 ", 12345678},
        {QLocale::German, QLocale::Germany, "1,000", std::nullopt}, // a fraction under a decimal comma
        {QLocale::German, QLocale::Germany, "1.00", std::nullopt},
        {QLocale::German, QLocale::Germany, "250", 250},
        {QLocale::English, QLocale::UnitedStates, "1,000", 1000},
        {QLocale::English, QLocale::UnitedStates, "-1,000", -1000},
        {QLocale::English, QLocale::UnitedStates, "1,5", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "1.5", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "1000,000", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "12abc", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, "", std::nullopt},
        {QLocale::English, QLocale::UnitedStates, ",000", std::nullopt},
        {QLocale::French, QLocale::France, "1,000", std::nullopt},
        {QLocale::French, QLocale::France, "4500", 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScopedDisplayLocale locale(QLocale(c.language, c.country));
        qint64 value = -99;
        EXPECT_EQ(UserNumber::ReadWhole(QString::fromLatin1(c.text), value), c.value.has_value());
        // Covers both outcomes: the parsed value on success, the untouched marker on refusal.
        EXPECT_EQ(value, c.value.value_or(-99));
    }
}

// Stricter than ReadWhole in that a minus sign is refused. The result must fit an int: 2147483647
// is read, while 2147483648 is refused and neither wrapped nor clamped.
TEST(UserNumber, ReadsACountInTheUsersGrouping)
{
    struct Case {
        bool german;
        const char* text;
        std::optional<int> count;
    };
    const Case cases[] = {
        {false, "1000", 1000},     {false, " 1,000 ", 1000},      {false, "12,345,678", 12345678},
        {false, "1.000", std::nullopt}, {false, "1,,000", std::nullopt}, {false, ",100", std::nullopt},
        {false, "100,", std::nullopt},  {false, "-5", std::nullopt},     {false, "", std::nullopt},
        {false, "12abc", std::nullopt}, {false, "2147483648", std::nullopt}, {false, "2147483647", 2147483647},
        {true, "1.000", 1000},     {true, "1000", 1000},          {true, "1,000", std::nullopt},
        {true, "1,5", std::nullopt},
    };
    for (const Case& c : cases) {
        // The language is part of the trace because the same text occurs under both: "1.000" is
        // refused in English and is 1000 in German.
        SCOPED_TRACE(std::string(c.german ? "de " : "en ") + c.text);
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        int value = -99;
        EXPECT_EQ(UserNumber::ReadCount(QString::fromLatin1(c.text), value), c.count.has_value());
        EXPECT_EQ(value, c.count.value_or(-99));
    }
}

TEST(UserNumber, FileFormAndShownFormRoundTrip)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The text is an expression and not a bare number: the decimal comma becomes a point and
    // everything around it stays.
    EXPECT_EQ(UserNumber::ToPlain(QStringLiteral("(Bid) + ,05")), QStringLiteral("(Bid) + .05"));
    EXPECT_EQ(UserNumber::FromPlain(QStringLiteral("150.75")), QStringLiteral("150,75"));
    EXPECT_EQ(UserNumber::DecimalSeparator(), QStringLiteral(","));
    // Set on top of the German locale, which is still in scope. The two are undone in reverse
    // order when the test ends.
    const ScopedDisplayLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UserNumber::FromPlain(QStringLiteral("150.75")), QStringLiteral("150.75"));
    // The comma is no decimal separator in English, so ToPlain leaves it alone.
    EXPECT_EQ(UserNumber::ToPlain(QStringLiteral("1,5")), QStringLiteral("1,5"));
}

} // namespace
