/*
 * Checks the number handling behind the basket window: reading numbers typed in the user's locale,
 * writing them back, and the arithmetic on share quantities. Strict reading refuses doubtful text,
 * while lenient reading always yields a number. The quantity tests build on that: rows are scaled
 * and rounded to a total, priced and summed, and the up and down buttons step a field's text.
 * English and German locales are both used because comma and point swap their roles.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/Quantities.h"

using namespace AddonNumbers;

namespace {

const QLocale En(QLocale::English, QLocale::UnitedStates);
const QLocale De(QLocale::German, QLocale::Germany);

} // namespace

// An empty optional marks a text that must be refused. A group separator needs one to three digits
// before the first and exactly three after each, so "1,00" and "1000,000" fail. In German the
// point is the group separator, so "0.05" is refused instead of being read as 5.
TEST(BasketAddonNumbers, StrictNumberTakesSeparatorsOnlyBetweenGroupsOfThree)
{
    struct Case {
        const QLocale* locale;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {&En, "150", 150},
        {&En, " 1,000.5 ", 1000.5},
        {&En, "1,234,567", 1234567},
        {&En, "-0.005", -0.005},
        {&En, "1e3", 1000},
        {&En, ".5", 0.5},
        {&En, "5.", 5},
        {&En, "1,00", {}},
        {&En, ",100", {}},
        {&En, "1,0000", {}},
        {&En, "1000,000", {}},
        {&En, "12abc", {}},
        {&En, "", {}},
        {&En, "-", {}},
        {&En, "1e", {}},
        {&En, "1,000,00", {}},
        {&De, "0,05", 0.05},
        {&De, "1.000", 1000},
        {&De, "1.000,25", 1000.25},
        {&De, "0.05", {}},
        {&De, "1.5", {}},
        {&De, "12.345.678", 12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrictNumber(QString::fromLatin1(c.text), *c.locale), c.value);
    }
}

TEST(BasketAddonNumbers, LeadingNumberNeverFails)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12}, {" 1 2\t3", 123}, {"abc", 0},     {"", 0},      {"-2.5x", -2.5},
        {"1e2", 100},  {"1e", 1},        {"1.2.3", 1.2}, {"+.5", 0.5}, {"1,5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2
        // and the comma ends "1,5" at 1. Blanks are skipped even between digits, so " 1 2\t3"
        // gives 123.
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text), Blanks::Anywhere), c.value);
    }
}

TEST(BasketAddonNumbers, WrittenForms)
{
    EXPECT_EQ(GeneralText(150, En), "150");
    EXPECT_EQ(GeneralText(0.015, En), "0.015");
    // The sum is slightly above 0.3 in binary, and the general form must not show that tail.
    EXPECT_EQ(GeneralText(0.1 + 0.2, En), "0.3");
    EXPECT_EQ(GeneralText(0.015, De), "0,015");
    // The pattern has no required digit before the point, so values below 1 start with the point
    // itself. It adds no group separators either.
    EXPECT_EQ(Picture(0, QStringLiteral("#.00"), En), ".00");
    EXPECT_EQ(Picture(0.5, QStringLiteral("#.00"), En), ".50");
    EXPECT_EQ(Picture(12345.678, QStringLiteral("#.00"), En), "12345.68");
    EXPECT_EQ(Picture(-0.25, QStringLiteral("#.00"), En), "-.25");
    EXPECT_EQ(Picture(3.5, QStringLiteral("#.00"), De), "3,50");
}

// The fraction has to exceed 0.45 as stored in binary. 1.45 is held slightly below its decimal
// value and rounds down, while 2.45 and 3.45 are held slightly above and round up. Negative values
// mirror this: -2.6 gives -3.
TEST(Quantities, RoundMathRoundsAboveFortyFiveHundredths)
{
    struct Case {
        double value, result;
    } cases[] = {{1.46, 2}, {2.5, 3}, {1.45, 1}, {2.45, 3}, {3.45, 4}, {-2.3, -2}, {-2.6, -3}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Quantities::RoundMath(c.value, 0), c.result);
    }
}

TEST(Quantities, TotalRoundsToTheUnitAboveAHundredShares)
{
    struct Case {
        double q;
        int unit;
        double total;
    } cases[] = {
        {80, 100, 80},     {150, 100, 200},   {145, 100, 100},  {146, 100, 200},  {245, 100, 300},
        {100.5, 100, 101}, {101.4, 100, 100}, {104.5, 10, 100}, {104.6, 10, 110}, {145, 10, 150},
        {2.5, 1, 3},       {1.45, 1, 1},      {2.45, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q << " unit " << c.unit);
        EXPECT_EQ(Quantities::RoundedTotal(c.q, c.unit), c.total);
    }
    // A unit of 0 leaves nothing to divide by, so there is no total above a hundred shares; 50
    // never needs the unit and passes. 3e9 is refused even with unit 1, being more than a signed
    // 32-bit integer can hold.
    EXPECT_FALSE(Quantities::RoundedTotal(500, 0));
    EXPECT_FALSE(Quantities::RoundedTotal(3e9, 1));
    EXPECT_EQ(Quantities::RoundedTotal(50, 0), 50);
}

TEST(Quantities, CalcScalesRowsAndValuesTheBasket)
{
    std::vector<Quantities::Row> rows{{"300", "10", ""}, {"1,000", "2.5", ""}};
    std::vector<float> values;
    // Each quantity is scaled by the multiplier 2 and by 50 percent, so 300 stays 300 and 1,000
    // stays 1000. At prices 10 and 2.5 the rows are worth 3000 and 2500, together 5500.
    const auto result = Quantities::Calc(rows, "2", "50", 100, values, En);
    EXPECT_EQ(result.failedRow, -1);
    EXPECT_EQ(rows[0].totalQty, "300");
    EXPECT_EQ(rows[1].totalQty, "1000");
    EXPECT_EQ(result.value, "5500.00");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[1], 2500);

    rows[1].checked = false;
    // The row values from Calc are reused here, so unticking the second row just leaves its 2500
    // out of the sum.
    EXPECT_EQ(Quantities::CheckedValue(rows, values, En), "3000.00");

    // An empty multiplier counts as 0.
    EXPECT_EQ(Quantities::Calc(rows, "", "100", 1, values, En).value, ".00");
    EXPECT_EQ(rows[0].totalQty, "0");

    std::vector<Quantities::Row> none;
    EXPECT_EQ(Quantities::Calc(none, "1", "100", 1, values, En).value, "0.00");
    EXPECT_EQ(Quantities::CheckedValue(none, values, En), "0.00");
    // The empty list's text is fixed; a value goes through the pattern in the user's separators.
    EXPECT_EQ(Quantities::Calc(none, "1", "100", 1, values, De).value, "0.00");
    EXPECT_EQ(Quantities::CheckedValue(none, values, De), "0.00");
    // The rows' values are still the zeros left by the empty multiplier, since the calls on the
    // empty list took no rows.
    EXPECT_EQ(Quantities::CheckedValue(rows, values, De), ",00");
}

TEST(Quantities, CalcStopsAtAQuantityThatIsNoNumber)
{
    std::vector<Quantities::Row> rows{{"100", "1", "old"}, {"Qty", "1", "old"}, {"5", "1", "old"}};
    std::vector<float> values;
    const auto result = Quantities::Calc(rows, "1", "100", 1, values, En);
    // failedRow counts from 0 and is -1 on success. Rows before the failing one already carry
    // their new total, and those after it keep the old text.
    EXPECT_EQ(result.failedRow, 1);
    EXPECT_EQ(rows[0].totalQty, "100");
    EXPECT_EQ(rows[2].totalQty, "old");
    // Under a decimal comma "0.05" is no quantity (it never reads as 5).
    std::vector<Quantities::Row> de{{"0.05", "1", ""}};
    EXPECT_EQ(Quantities::Calc(de, "1", "100", 1, values, De).failedRow, 0);
}

// The first field stays within 0 and 100, the second moves by 0.01 and stops at 0, and the
// multiplier moves by 1 and may go negative. Text that is no number does not block a step: "x" up
// gives 100, an empty second field gives 0, and "two" up gives 1.
TEST(Quantities, UpDownSteps)
{
    using namespace Quantities;
    EXPECT_EQ(StepDelta("100", true, En), "100");
    EXPECT_EQ(StepDelta("0", false, En), "0");
    EXPECT_EQ(StepDelta("0.5", false, En), "0");
    EXPECT_EQ(StepDelta("x", true, En), "100");
    EXPECT_EQ(StepMod("0.01", false, En), "0");
    EXPECT_EQ(StepMod("0.005", false, En), "0");
    EXPECT_EQ(StepMod("0.005", true, En), "0.015");
    EXPECT_EQ(StepMod("", true, En), "0");
    EXPECT_EQ(StepMod("0,005", true, De), "0,015");
    EXPECT_EQ(StepMultiplier("1", false, En), "0");
    EXPECT_EQ(StepMultiplier("0", false, En), "-1");
    EXPECT_EQ(StepMultiplier("two", true, En), "1");
    EXPECT_EQ(TifWords().first(), "DAY");
    EXPECT_EQ(TifWords().size(), 10);
}
