// The classic window's order defaults, headless: the checks and the field they name, what a set
// fills in a staged order, the section keys and the one-step spins.
#include <gtest/gtest.h>

#include "common/ScopedLocale.h"
#include "core/trading/StagedOrder.h"
#include "protocol/texts/DateTexts.h"
#include "windows/algo/ClassicDefaults.h"
#include "windows/algo/ClassicIds.h"

namespace {

using Field = CAoeOrderDefaults::Field;
using namespace ClassicIds;

// Limits are tested in pairs on either side of the edge: a duration of 1000 passes and 1001 is
// refused, a target of 100 passes and 100.0001 is refused. Text that is no number, such as "abc",
// counts as no fault.
TEST(ClassicDefaults, TheChecksNameTheFirstFieldAtFault)
{
    // The pointer to member lets one loop write a different text field for each row. A row that
    // expects Field::None also expects message 0.
    struct Case {
        QString CAoeOrderDefaults::*value;
        const char* text;
        // Decides how slices is judged: as a percentage 101 is refused, as a count 5000 passes,
        // and -1 is refused even as a count.
        bool slicesAsCount;
        Field field;
        UINT message;
    } cases[] = {
        {&CAoeOrderDefaults::slices, "100", false, Field::None, 0},
        {&CAoeOrderDefaults::slices, "101", false, Field::Slices, IdsAoeSlicePctRange},
        {&CAoeOrderDefaults::slices, "5000", true, Field::None, 0},
        {&CAoeOrderDefaults::slices, "-1", true, Field::Slices, IdsAoeSlicesNegative},
        {&CAoeOrderDefaults::display, "-5", false, Field::Display, IdsAoeDisplayNegative},
        {&CAoeOrderDefaults::duration, "1000", false, Field::None, 0},
        {&CAoeOrderDefaults::duration, "1001", false, Field::Duration, IdsAoeDurationRange},
        {&CAoeOrderDefaults::targetPctVol, "100", false, Field::None, 0},
        {&CAoeOrderDefaults::targetPctVol, "100.0001", false, Field::TargetPctVol, IdsAoeTargetPctRange},
        {&CAoeOrderDefaults::ratio, "0", false, Field::None, 0},
        {&CAoeOrderDefaults::ratio, "-0.5", false, Field::Ratio, IdsAoeRatioNegative},
        {&CAoeOrderDefaults::maxVol, "101", false, Field::MaxVol, IdsAoeMaxVolRange},
        {&CAoeOrderDefaults::duration, "abc", false, Field::None, 0},
    };
    for (const Case& c : cases) {
        // All rows share the same two expectations, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        // A new object for each row, so a bad value from an earlier row cannot be the fault
        // reported.
        CAoeOrderDefaults d;
        d.*c.value = QString::fromLatin1(c.text);
        const CAoeOrderDefaults::Check check = d.Validate(c.slicesAsCount);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, c.message);
    }
    CAoeOrderDefaults vol;
    vol.minVol = QStringLiteral("30");
    vol.maxVol = QStringLiteral("20");
    EXPECT_EQ(vol.Validate(false).message, IdsAoeMinOverMaxVol);
    // A maximum of 0 sets no upper limit, so a minimum of 30 passes against it.
    vol.maxVol = QStringLiteral("0");
    EXPECT_EQ(vol.Validate(false).field, Field::None);
    // Equal bounds are allowed; the minimum has to exceed the maximum to be refused.
    vol.maxVol = QStringLiteral("30");
    EXPECT_EQ(vol.Validate(false).field, Field::None);
}

TEST(ClassicDefaults, ASetFillsTheFieldsOfANewStagedOrder)
{
    CAoeOrderDefaults d;
    d.dest = QStringLiteral("FBCO");
    d.strategy = QStringLiteral("VWAP");
    d.price = QStringLiteral("MKT");
    d.acct = QStringLiteral("ACC1");
    d.aggression = CStagedOrder::AggressionCode(5);
    d.display = QStringLiteral("200");
    d.ratio = QStringLiteral("1.5");
    // ApplyTo puts this in the percent-per-slice field, so 10 here means 10 percent.
    d.slices = QStringLiteral("10");
    d.maxVol = QStringLiteral("25");
    d.start = ParseTimeHms(QStringLiteral("093000"));
    // The blanks are deliberate: the staged order must still read 60.
    d.duration = QStringLiteral(" 60 ");
    d.targetPctVol = QStringLiteral("12.5");
    CStagedOrder order;
    d.ApplyTo(order);
    EXPECT_EQ(order.Text(CStagedOrder::Dest), "FBCO");
    EXPECT_EQ(order.Text(CStagedOrder::AggressionText), "Neutral (5)");
    EXPECT_EQ(order.Int(CStagedOrder::Display), 200);
    // Exact comparison works because 1.5 and 12.5 have exact binary forms.
    EXPECT_EQ(order.Double(CStagedOrder::Ratio), 1.5);
    EXPECT_EQ(order.Int(CStagedOrder::PctPerSlice), 10);
    EXPECT_EQ(order.Int(CStagedOrder::MaxPctVolume), 25);
    EXPECT_EQ(order.Int(CStagedOrder::Duration), 60);
    EXPECT_EQ(order.Double(CStagedOrder::TargetPctVolume), 12.5);
    EXPECT_EQ(FormatTimeHms(order.Time(CStagedOrder::StartTime)), "093000");
    // No end time was set above, and 0 is how the order shows that.
    EXPECT_EQ(order.Time(CStagedOrder::EndTime), 0);
    // Pins the number of text keys and the place of DefAgg at index 4, so adding or reordering
    // keys means updating these two lines.
    EXPECT_EQ(CAoeOrderDefaults::TextKeys().size(), 15u);
    EXPECT_STREQ(CAoeOrderDefaults::TextKeys()[4].name, "DefAgg");
}

// Ratio and Target % volume typed under a decimal comma: their editors take the user's separator, and the
// staged order and the checks read it.
TEST(ClassicDefaults, DecimalsAreReadInTheUsersSeparator)
{
    // Has to be in place before ApplyTo and Validate run, as both read decimals by this locale.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    CAoeOrderDefaults d;
    d.ratio = QStringLiteral("0,5");
    d.targetPctVol = QStringLiteral("12,5");
    CStagedOrder order;
    d.ApplyTo(order);
    EXPECT_EQ(order.Double(CStagedOrder::Ratio), 0.5);
    EXPECT_EQ(order.Double(CStagedOrder::TargetPctVolume), 12.5);
    // Just over the limit of 100. Unreadable text would give Field::None, so the reported field
    // also proves that the comma was understood.
    d.targetPctVol = QStringLiteral("100,5");
    EXPECT_EQ(d.Validate(false).field, Field::TargetPctVol);
    // Replaces the value over the limit, so that the next check reports the ratio and not the
    // target.
    d.targetPctVol = QStringLiteral("12.5");
    d.ratio = QStringLiteral("-0,5");
    EXPECT_EQ(d.Validate(false).field, Field::Ratio);
}

// The arguments are the text, the direction and the upper limit; the lower limit is 0. A delta of
// 3 still moves " 41 " to 42, since its size is ignored, and "x" counts as 0 and steps to 1.
TEST(ClassicDefaults, SpinsStepByOneWithinTheirLimits)
{
    EXPECT_EQ(ClassicDefaults::StepByOne(QStringLiteral("1000"), 1, 1000), "1000");
    EXPECT_EQ(ClassicDefaults::StepByOne(QStringLiteral("0"), -1, 100), "0");
    EXPECT_EQ(ClassicDefaults::StepByOne(QStringLiteral(" 41 "), 3, 100), "42");
    EXPECT_EQ(ClassicDefaults::StepByOne(QStringLiteral("x"), 1, 100), "1");
}

} // namespace
