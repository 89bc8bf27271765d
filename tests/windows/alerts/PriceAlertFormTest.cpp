// The price alerts window's headless parts: the add/edit form's refusals in their order and the
// rule it makes, the summary sentence, the colour schemes, the log's reading of triggered-alert
// lines and its batches.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"

#include "windows/alerts/PriceAlertForm.h"
#include "windows/alerts/PriceAlertsIds.h"

using namespace PriceAlertsIds;

namespace {

// The form that the tests spoil or extend: IBM's last price at or above 120, with message and
// beep. Whatever is not set here keeps the form's own defaults, and those have to pass the check,
// since the "valid" case expects no error from this form unchanged.
CAlertEditForm Valid()
{
    CAlertEditForm f;
    f.symbol = QStringLiteral("IBM");
    f.first.source = CAlert::SourceLast;
    f.first.op = CAlert::OpAtOrAbove;
    f.first.valueText = QStringLiteral("120");
    f.message = true;
    f.beep = true;
    return f;
}

// Handed to the check as its way of telling a spread name, so the tests need no cache: IBMSPR is a
// spread and every other name is not.
bool IsSpread(const QString& s)
{
    return s == QLatin1String("IBMSPR");
}

} // namespace

// An alert edited in a decimal-comma locale: the form shows the value in the user's separator and
// takes it back.
TEST(PriceAlertForm, AValueInTheUsersDecimalCommaReadsBack)
{
    // Has to live to the end of the test, because the locale matters three times: reading "120,5",
    // writing it back in FromRule and reading that text again.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    CAlertEditForm f = Valid();
    f.first.valueText = QStringLiteral("120,5");
    const CAlertEditCheck r = CheckAlertEditForm(f, IsSpread);
    ASSERT_EQ(r.error, 0u);
    EXPECT_DOUBLE_EQ(r.rule.m_value1, 120.5);
    // The rule holds the number 120.5 and not the typed text, so the comma seen here was put in
    // again by FromRule.
    const CAlertEditForm shown = CAlertEditForm::FromRule(r.rule);
    EXPECT_EQ(shown.first.valueText, QStringLiteral("120,5"));
    const CAlertEditCheck again = CheckAlertEditForm(shown, IsSpread);
    ASSERT_EQ(again.error, 0u);
    EXPECT_DOUBLE_EQ(again.rule.m_value1, 120.5);
}

namespace {

// Each case changes a fresh valid form and names the refusal and the control that should get the
// focus. Where a changed form breaks two rules, the expected error also fixes which check runs
// first, so moving a check in CheckAlertEditForm can fail a case whose own rule still works.
TEST(PriceAlertForm, RefusalsInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(CAlertEditForm&)> change;
        UINT error, focus;
    };
    // Zero for both error and focus means accepted. A symbol of nothing but blanks and brackets
    // counts as none. A tilde in a comment would end its field in the rule's saved text, and a
    // comma would push the rest of the comment into the values of a triggered line.
    const Case cases[] = {
        {"valid", [](CAlertEditForm&) {}, 0, 0},
        {"no symbol", [](CAlertEditForm& f) { f.symbol = QStringLiteral(" [ ] "); }, IdsPaNeedSymbol, IdcPaSymbol},
        {"tilde", [](CAlertEditForm& f) { f.comment = QStringLiteral("a~b"); }, IdsPaBadComment, IdcPaComment},
        {"bar", [](CAlertEditForm& f) { f.comment = QStringLiteral("a|b"); }, IdsPaBadComment, IdcPaComment},
        {"comma", [](CAlertEditForm& f) { f.comment = QStringLiteral("above 150, soon"); }, IdsPaBadComment,
         IdcPaComment},
        {"no source", [](CAlertEditForm& f) { f.first.source = -1; }, IdsPaNeedSource, IdcPaSource1},
        {"scanner on bid",
         [](CAlertEditForm& f) {
             // The operator is still >=, which a scanner refuses as well (see "scanner with >="),
             // so this case also shows that the source is checked before the scanner's operator.
             f.symbol = QStringLiteral("[NEWHIGH]");
             f.first.source = CAlert::SourceBid;
         },
         IdsPaLastOnlyScannerSpread, IdcPaSource1},
        {"no operator", [](CAlertEditForm& f) { f.first.op = -1; }, IdsPaNeedOperator, IdcPaOperator1},
        {"no value", [](CAlertEditForm& f) { f.first.valueText = QStringLiteral("  "); }, IdsPaNeedValue, IdcPaValue1},
        {"not a number", [](CAlertEditForm& f) { f.first.valueText = QStringLiteral("12x"); }, IdsPaNeedValue,
         IdcPaValue1},
        {"high with >=", [](CAlertEditForm& f) { f.first.valueName = 0; }, IdsPaBadCombination, IdcPaOperator1},
        {"5 with hits a new", [](CAlertEditForm& f) { f.first.op = CAlert::OpHitsNew; }, IdsPaBadCombination,
         IdcPaOperator1},
        {"high on the bid",
         [](CAlertEditForm& f) {
             // "Hits a new" with value name 0 is an allowed pair, which leaves the bid as the one
             // thing to refuse.
             f.first.op = CAlert::OpHitsNew;
             f.first.valueName = 0;
             f.first.source = CAlert::SourceBid;
         },
         IdsPaLastOnlyHitsNew, IdcPaSource1},
        {"gains without unit",
         [](CAlertEditForm& f) {
             f.first.op = CAlert::OpGains;
             f.first.units = -1;
         },
         IdsPaNeedUnit, IdcPaUnits1},
        {"scanner with >=", [](CAlertEditForm& f) { f.symbol = QStringLiteral("[NEWHIGH]"); }, IdsPaBadScannerOperator,
         IdcPaOperator1},
        {"spread hits a new",
         [](CAlertEditForm& f) {
             // The same operator and value name on the last price, so the refusal comes from the
             // symbol being a spread.
             f.symbol = QStringLiteral("IBMSPR");
             f.first.op = CAlert::OpHitsNew;
             f.first.valueName = 0;
         },
         IdsPaBadSpreadOperator, IdcPaOperator1},
        {"no join",
         [](CAlertEditForm& f) {
             // The second condition has no operator yet either, as "second without operator"
             // shows, so the missing join is reported ahead of it.
             f.second = true;
             f.join = -1;
         },
         IdsPaNeedJoin, IdcPaJoin},
        {"no second source",
         [](CAlertEditForm& f) {
             f.second = true;
             f.next.source = -1;
         },
         IdsPaNeedSource2, IdcPaSource2},
        {"spread second on the bid",
         [](CAlertEditForm& f) {
             // Again without a second operator: the source a spread does not allow is refused
             // first.
             f.symbol = QStringLiteral("IBMSPR");
             f.second = true;
             f.next.source = CAlert::SourceBid;
         },
         IdsPaLastOnlyScannerSpread2, IdcPaSource2},
        {"second without operator", [](CAlertEditForm& f) { f.second = true; }, IdsPaNeedOperator, IdcPaOperator2},
        {"second high on the ask",
         [](CAlertEditForm& f) {
             f.second = true;
             // In order: source, operator, value text, value name, units.
             f.next = {CAlert::SourceAsk, CAlert::OpHitsNew, {}, 0, 0};
         },
         IdsPaLastOnlyHitsNew, IdcPaSource2},
    };
    for (const Case& c : cases) {
        CAlertEditForm f = Valid();
        c.change(f);
        const CAlertEditCheck r = CheckAlertEditForm(f, IsSpread);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
    }
}

TEST(PriceAlertForm, TheRuleItMakes)
{
    CAlertEditForm f = Valid();
    f.comment = QStringLiteral("  breakout ");
    f.separateLog = true;
    f.disableAfterTrigger = true;
    CAlertEditCheck r = CheckAlertEditForm(f, IsSpread);
    ASSERT_EQ(r.error, 0u);
    // The id is set by hand here and on the second rule below, so that the two texts can be
    // compared whole.
    r.rule.m_id = 7;
    EXPECT_EQ(r.rule.FormatText(), "1=7~2=1~3=IBM~4=breakout~6=0~7=0~8=120~9=-1~10=-1~11=0~12=0~13=0~14=-1~15=5~16=1~"
                                   "17=1~18=0~19=0~22=1~");
    // Message and beep are on. With both off, further down, the rule is still accepted and this
    // flag alone tells the caller that it would do nothing visible or audible.
    EXPECT_FALSE(r.noActions);
    // The form of the rule gives the same rule again.
    const CAlertEditCheck again = CheckAlertEditForm(CAlertEditForm::FromRule(r.rule), IsSpread);
    CAlert back = again.rule;
    back.m_id = 7;
    EXPECT_EQ(back.FormatText(), r.rule.FormatText());

    // A scanner name from the list, in brackets: a scanner rule on the bare name.
    f = Valid();
    f.symbol = QStringLiteral("[NEWHIGH]");
    f.first.op = CAlert::OpGains;
    f.first.valueText = QStringLiteral("1");
    f.second = true;
    f.join = CAlert::JoinAnd;
    // "Hits a new" takes a named value, here name 2, and no typed text.
    f.next = {CAlert::SourceLast, CAlert::OpHitsNew, {}, 2, 0};
    f.message = f.beep = false;
    r = CheckAlertEditForm(f, IsSpread);
    ASSERT_EQ(r.error, 0u);
    EXPECT_TRUE(r.rule.m_scannerAlert);
    EXPECT_EQ(r.rule.m_symbol, "NEWHIGH");
    EXPECT_EQ(r.rule.m_units1, 0);
    // Name 2 is kept as -2 in the field that otherwise holds a typed number, and FromRule turns it
    // back into 2. The unit given as 0 becomes -1, as this operator has none.
    EXPECT_EQ(r.rule.m_value2, -2);
    EXPECT_EQ(r.rule.m_units2, -1);
    EXPECT_TRUE(r.noActions);
    // The rule keeps the bare name and the scanner flag; the brackets are put back from the flag.
    EXPECT_EQ(CAlertEditForm::FromRule(r.rule).symbol, "[NEWHIGH]");
    EXPECT_EQ(CAlertEditForm::FromRule(r.rule).next.valueName, 2);

    // A spread name without brackets gives a spread rule; a second source adds its watched bit.
    f = Valid();
    f.symbol = QStringLiteral("IBMSPR");
    r = CheckAlertEditForm(f, IsSpread);
    EXPECT_TRUE(r.rule.m_spreadAlert);
    f = Valid();
    f.second = true;
    f.join = CAlert::JoinOr;
    f.next = {CAlert::SourceAsk, CAlert::OpAtOrBelow, QStringLiteral("119.5"), -1, 0};
    r = CheckAlertEditForm(f, IsSpread);
    // One bit for each condition's source: last from the first, ask from the second.
    EXPECT_EQ(r.rule.m_watchedFields, CAlert::WatchLast | CAlert::WatchAsk);
}

TEST(PriceAlertForm, SummarySentence)
{
    // The sentence is built from the language texts, so they must be loaded first.
    ASSERT_TRUE(LoadTestLanguage(false));
    CAlertSummaryParts p;
    p.symbol = QStringLiteral("XYZ");
    p.source1 = QStringLiteral("last price");
    p.op1 = QStringLiteral(">=");
    p.value1 = QStringLiteral("120");
    p.message = p.beep = true;
    EXPECT_EQ(AlertSummaryText(p), "XYZ:  WHEN the last price >= 120, THEN display a notification message and beep.");
    p.message = false;
    p.sound = true;
    p.second = true;
    p.join = QStringLiteral("AND");
    p.source2 = QStringLiteral("bid price");
    p.op2 = QStringLiteral("gains");
    p.value2 = QStringLiteral("1");
    p.unit2 = QStringLiteral("points");
    // The unit is set in as given, hence "1 points", and the actions follow in a fixed order with
    // "and" between the two.
    EXPECT_EQ(AlertSummaryText(p),
              "XYZ:  WHEN the last price >= 120 AND the bid price gains 1 points, THEN beep and play a sound.");
}

TEST(PriceAlertForm, Schemes)
{
    EXPECT_EQ(AlertSchemeOf(100).name, IdsPaSchemeDark);
    // 42 gives the dark scheme just as 100 does, and 10 is the custom one that a colour picked by
    // hand leads to.
    EXPECT_EQ(AlertSchemeOf(42).name, IdsPaSchemeDark);
    EXPECT_EQ(AlertSchemeOf(1).odd, RGB(58, 110, 165));
    EXPECT_EQ(AlertSchemeOf(10).name, IdsPaSchemeCustom);
}

// The first four commas part id, time, symbol and comment, and the rest of the line is the values.
// Of the time 20261219093001 the last six digits are shown, as 09:30:01. An empty comment is
// accepted, but an id that is no number, or an empty time, symbol or values, refuses the line.
TEST(AlertLogRow, ReadsTriggeredLines)
{
    struct Case {
        const char* line;
        bool ok;
        int id;
        const char *time, *symbol, *comment, *values;
    };
    const Case cases[] = {
        {"12,20261219093001,IBM, above 150, L 150.25, C 1.10", true, 12, "09:30:01", "IBM", "above 150",
         "L 150.25, C 1.10"},
        // A comma in a comment (an older file) moves the rest into the values.
        {"7,20261219093002,IBM, a, b, L 1", true, 7, "09:30:02", "IBM", "a", "b, L 1"},
        {"7,20261219093002,IBM, , L 1", true, 7, "09:30:02", "IBM", "", "L 1"},
        {"x,20261219093002,IBM, c, L 1", false, 0, "", "", "", ""},
        {"7,,IBM, c, L 1", false, 0, "", "", "", ""},
        {"7,20261219093002,,c, L 1", false, 0, "", "", "", ""},
        {"7,20261219093002,IBM, c,", false, 0, "", "", "", ""},
        {"7,20261219093002,IBM", false, 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        CAlertLogRow row;
        EXPECT_EQ(CAlertLogRow::Parse(QString::fromLatin1(c.line), row), c.ok) << c.line;
        // A refused line's expected fields are only fillers, so the row is not looked at.
        if (!c.ok) continue;
        EXPECT_EQ(row.alertId, c.id) << c.line;
        EXPECT_EQ(row.time, c.time) << c.line;
        EXPECT_EQ(row.symbol, c.symbol) << c.line;
        EXPECT_EQ(row.comment, c.comment) << c.line;
        EXPECT_EQ(row.values, c.values) << c.line;
    }
    // Long fields are cut to what the log keeps.
    CAlertLogRow row;
    // 80, 300 and 200 characters go in; the line is still accepted and its fields are shortened.
    ASSERT_TRUE(CAlertLogRow::Parse(
        QStringLiteral("1,20261219093002,%1, %2, %3").arg(QString(80, u'S'), QString(300, u'c'), QString(200, u'v')),
        row));
    EXPECT_EQ(row.symbol.size(), 50);
    EXPECT_EQ(row.comment.size(), 255);
    EXPECT_EQ(row.values.size(), 127);
}

TEST(AlertLogQueue, BatchesOfTwoHundredInOrder)
{
    // The flag says at which end of the list new rows appear, and with it which end of the queue
    // is emptied first.
    for (bool bottom : {false, true}) {
        CAlertLogQueue q;
        for (int i = 1; i <= 450; ++i) {
            CAlertLogRow row;
            row.alertId = i; // the file's order: oldest first
            q.PushNewest(row);
        }
        std::vector<int> sizes, firsts;
        while (!q.Empty()) {
            const auto batch = q.TakeBatch(bottom);
            sizes.push_back(int(batch.size()));
            firsts.push_back(batch.front().alertId);
        }
        EXPECT_EQ(sizes, (std::vector<int>{200, 200, 50}));
        // With new rows at the bottom the batches start at the oldest: 1, 201, 401. With new rows
        // on top they start at the newest: 450 down to 251, then 250 down to 51, then 50 down to
        // 1.
        EXPECT_EQ(firsts, bottom ? (std::vector<int>{1, 201, 401}) : (std::vector<int>{450, 250, 50}));
    }
}

} // namespace
