// The character rules of the grid's in-place editors: decimal and whole numbers, and the price
// field of the combo editor (whole, decimal and fractional prices, price words).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/ScopedLocale.h"
#include "controls/InPlaceEdit.h"
#include "controls/InPlaceList.h"

namespace {
// Checks the static character filters of CInPlaceEdit and CComboEdit by calling them directly,
// with no window or editor made. A case holds the field's text, the selection from s to e (a bare
// caret when they are equal), the character typed and whether it must be taken. Three
// parameterized suites share this type and its naming function, each with its own table and filter
// arguments. The plain tests cover what the tables hold fixed: the number of decimals, the minus
// switch, the display locale and the letters of price words.
struct GridEditCharCase {
    const char* text;
    int s;
    int e;
    char ch;
    bool accepted;
};

// GoogleTest finds this by argument lookup and uses it in failure messages, so it must stay in the
// namespace of the struct. Control characters are written raw.
void PrintTo(const GridEditCharCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" [" << c.s << ',' << c.e << "] '" << c.ch << '\'';
}

// "1.23" [3,4] '5' taken: "1p23_At3To4_5_Taken".
std::string GridEditCharName(const ::testing::TestParamInfo<GridEditCharCase>& info)
{
    const GridEditCharCase& c = info.param;
    // GoogleTest allows only letters, digits and underscores in a case name, so punctuation is
    // spelled out as a word.
    const auto charName = [](char ch) -> std::string {
        switch (ch) {
        case '.': return "Point";
        case '-': return "Minus";
        case ' ': return "Space";
        case '/': return "Bar";
        case '#': return "Hash";
        case '\b': return "Backspace";
        case '\r': return "Return";
        case '\x1b': return "Escape";
        }
        if (std::isalnum(static_cast<unsigned char>(ch))) return std::string(1, ch);
        // Control codes 1 to 26 become their letter by adding '@' (64): '\x16' is 22, and 22 + 64
        // = 86 is 'V', giving "CtrlV". A new punctuation mark in a table needs its own case above,
        // as it would otherwise land here too.
        return "Ctrl" + std::string(1, char('@' + ch));
    };
    std::string name;
    for (const char* p = c.text; *p; ++p) name += std::isdigit(static_cast<unsigned char>(*p)) ? std::string(1, *p) : charName(*p);
    if (name.empty()) name = "Empty";
    // The end is added only for a real selection. "-12" [0,1] '-' taken becomes
    // "Minus12_At0To1_Minus_Taken", and an empty text with the caret at 0 starts "Empty_At0".
    // Names must be unique within a suite, so the same row cannot stand twice in a table.
    name += "_At" + std::to_string(c.s) + (c.e != c.s ? "To" + std::to_string(c.e) : "");
    return name + "_" + charName(c.ch) + (c.accepted ? "_Taken" : "_Refused");
}

class GridEditDecimalTest : public ::testing::TestWithParam<GridEditCharCase> {};
class GridEditWholeTest : public ::testing::TestWithParam<GridEditCharCase> {};
class GridEditPriceCharTest : public ::testing::TestWithParam<GridEditCharCase> {};

// Two decimals, negatives allowed.
TEST_P(GridEditDecimalTest, TwoDecimalsWithNegatives)
{
    const GridEditCharCase& c = GetParam();
    // The characters in the table are all below 128, so widening a possibly signed char to UINT
    // cannot turn one into a huge value.
    EXPECT_EQ(CInPlaceEdit::DecimalCharAccepted(QString::fromLatin1(c.text), c.s, c.e, UINT(c.ch), 2, true), c.accepted);
}

// A key is judged by the text it would leave once the selection is replaced. '.' at 1 in "12345"
// would give "1.2345", four decimals where two are allowed, so it is refused; '5' over [3,4] of
// "1.23" gives "1.25" and is taken. Control characters pass although they are neither digit, point
// nor minus.
INSTANTIATE_TEST_SUITE_P(Chars, GridEditDecimalTest,
                         ::testing::Values(GridEditCharCase{"1.23", 4, 4, '5', false},  // no room behind the point
                                           GridEditCharCase{"1.23", 0, 0, '5', true},   // in front of the point
                                           GridEditCharCase{"1.23", 3, 4, '5', true},   // over a selected decimal
                                           GridEditCharCase{"1.2", 3, 3, '5', true},    // room for one more
                                           GridEditCharCase{"12", 2, 2, '.', true},     // no point yet
                                           GridEditCharCase{"12345", 1, 1, '.', false}, // too many digits behind
                                           GridEditCharCase{"1.2", 3, 3, '.', false},   // a point outside the selection
                                           GridEditCharCase{"1.2", 0, 3, '.', true},    // the selection takes the point
                                           GridEditCharCase{"12", 0, 0, '-', true},
                                           GridEditCharCase{"12", 1, 1, '-', false},    // only at the start
                                           GridEditCharCase{"-12", 0, 0, '-', false},   // only once
                                           GridEditCharCase{"-12", 0, 1, '-', true},    // over the old one
                                           GridEditCharCase{"-12", 0, 0, '7', false},   // not in front of the minus
                                           GridEditCharCase{"-12", 1, 1, '7', true},
                                           GridEditCharCase{"12", 2, 2, 'x', false},
                                           GridEditCharCase{"12", 2, 2, '\b', true},
                                           GridEditCharCase{"12", 2, 2, '\x16', true}),
                         GridEditCharName); // Ctrl+V

TEST(GridEditDecimalRulesTest, NoPointWithoutDecimalsAndNoMinusUnlessAllowed)
{
    // With 0 decimals even the first point is refused, although "12" has none yet.
    EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 2, 2, '.', 0, true));
    EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 0, 0, '-', 2, false));
    // The text already has six decimals; the limit of 99 leaves room for a seventh.
    EXPECT_TRUE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("1.234567"), 8, 8, '8', 99, false));
}

// Under a decimal comma a cell takes ',' or '.' as its one point; under English ',' is no point.
TEST(GridEditDecimalRulesTest, ThePointIsTheUsersSeparatorOrAPlainPoint)
{
    {
        // The inner braces end the life of this locale object before the English one is made, so
        // the two never overlap.
        const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_TRUE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 2, 2, ',', 2, false));
        EXPECT_TRUE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 2, 2, '.', 2, false));
        // Either sign counts as the one point: "12,5" refuses '.' just as "12.5" refuses ','.
        EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12,5"), 4, 4, '.', 2, false));
        EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12.5"), 4, 4, ',', 2, false));
        // Decimals are counted behind the comma too: "12,55" is full at two, while "12,5" below
        // has room for one more.
        EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12,55"), 5, 5, '1', 2, false));
        EXPECT_TRUE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12,5"), 4, 4, '1', 2, false));
    }
    const ScopedDisplayLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 2, 2, ',', 2, false));
    EXPECT_TRUE(CInPlaceEdit::DecimalCharAccepted(QStringLiteral("12"), 2, 2, '.', 2, false));
}

// Negatives allowed.
TEST_P(GridEditWholeTest, WholeNumbersWithNegatives)
{
    const GridEditCharCase& c = GetParam();
    EXPECT_EQ(CInPlaceEdit::WholeCharAccepted(QString::fromLatin1(c.text), c.s, c.e, UINT(c.ch), true), c.accepted);
}

// The minus must stay first. '1' at 0 in "-5" would give "1-5" and is refused, but over the
// selected minus it gives "15" and is taken. A '-' over the whole text leaves a lone "-", which
// has to be allowed so that a negative number can be typed from its start.
INSTANTIATE_TEST_SUITE_P(Chars, GridEditWholeTest,
                         ::testing::Values(GridEditCharCase{"", 0, 0, '-', true},
                                           GridEditCharCase{"5", 1, 1, '-', false},
                                           GridEditCharCase{"-5", 0, 0, '-', false},
                                           GridEditCharCase{"-5", 0, 2, '-', true},
                                           GridEditCharCase{"-5", 0, 0, '1', false},
                                           GridEditCharCase{"-5", 0, 1, '1', true},
                                           GridEditCharCase{"-5", 2, 2, '1', true},
                                           GridEditCharCase{"5", 1, 1, '.', false},
                                           GridEditCharCase{"5", 1, 1, 'a', false},
                                           GridEditCharCase{"5", 1, 1, '\x18', true}),
                         GridEditCharName); // Ctrl+X

// Negatives not allowed.
TEST_P(GridEditPriceCharTest, PriceField)
{
    const GridEditCharCase& c = GetParam();
    EXPECT_EQ(CComboEdit::PriceCharAccepted(QString::fromLatin1(c.text), c.s, c.e, UINT(c.ch), false), c.accepted);
}

// The field may grow into a whole number, a decimal or a fraction such as "12 3/8", but not a mix.
// After a space or a bar no point is taken, and after a point neither a space nor a bar. The limit
// of three digits counts only those behind the bar: '8' at the end of "3/888" is refused, while
// '1' at 0 gives "13/888" and is taken.
INSTANTIATE_TEST_SUITE_P(Chars, GridEditPriceCharTest,
                         ::testing::Values(GridEditCharCase{"12", 2, 2, ' ', true},
                                           GridEditCharCase{"", 0, 0, ' ', false},        // not at the start
                                           GridEditCharCase{"12 3", 4, 4, ' ', false},    // one space
                                           GridEditCharCase{"12 3", 4, 4, '/', true},
                                           GridEditCharCase{"12 3/", 5, 5, '8', true},
                                           GridEditCharCase{"3/888", 5, 5, '8', false},   // three digits at most
                                           GridEditCharCase{"3/888", 4, 5, '8', true},    // over a selected one
                                           GridEditCharCase{"3/888", 0, 0, '1', true},    // in front of the bar
                                           GridEditCharCase{"3/8", 3, 3, '/', false},     // one bar
                                           GridEditCharCase{"1.5", 3, 3, '/', false},     // no fraction of a decimal
                                           GridEditCharCase{"1.5", 3, 3, ' ', false},
                                           GridEditCharCase{"12", 2, 2, '.', true},
                                           GridEditCharCase{"1.5", 3, 3, '.', false},
                                           GridEditCharCase{"12 3", 4, 4, '.', false},
                                           GridEditCharCase{"3/8", 3, 3, '.', false},
                                           GridEditCharCase{"12", 0, 0, '-', false},      // no negatives
                                           GridEditCharCase{"12", 2, 2, '\r', true},
                                           GridEditCharCase{"12", 2, 2, '\x1b', true},
                                           GridEditCharCase{"12", 2, 2, '#', false}),
                         GridEditCharName);

TEST(GridEditPriceRulesTest, MinusWhenAllowedAndTheWordLetters)
{
    EXPECT_TRUE(CComboEdit::PriceCharAccepted(QStringLiteral("12"), 0, 0, '-', true));
    EXPECT_FALSE(CComboEdit::PriceCharAccepted(QStringLiteral("-12"), 0, 0, '-', true));
    EXPECT_TRUE(CComboEdit::PriceCharAccepted(QStringLiteral("-12"), 0, 1, '-', true));
    // Replacing the "1" would leave "- 3/8", a minus followed by a space.
    EXPECT_FALSE(CComboEdit::PriceCharAccepted(QStringLiteral("1 3/8"), 0, 1, '-', true)); // the space stays
    // Upper and lower case are mixed, so a filter that knew only one of them would fail. Digits
    // are left to PriceCharAccepted, which is why '1' is refused below.
    for (const char c : {'A', 'b', 'C', 'e', 'L', 'm', 'O', 'p', 'S', 't', 'W'})
        EXPECT_TRUE(CComboEdit::IsPriceWordLetter(UINT(c))) << c;
    for (const char c : {'D', 'k', 'x', '1'})
        EXPECT_FALSE(CComboEdit::IsPriceWordLetter(UINT(c))) << c;
}

} // namespace
