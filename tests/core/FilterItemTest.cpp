// The row filter condition: its test on a cell, its display text, and its lines in a filter
// file written and read back.
#include <QLocale>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "core/trading/FilterItem.h"

namespace {
// Sets just the kind and the operator; the number, texts and value set keep the defaults of a new
// item, so a test has to fill in whatever its kind compares against.
CFilterItem FilterOf(int kind, int op = CFilterItem::OpEqual)
{
    CFilterItem f;
    f.Kind = kind;
    f.Operator = op;
    return f;
}
} // namespace

TEST(FilterItem, DefaultsAndReset)
{
    CFilterItem f;
    EXPECT_EQ(f.Kind, CFilterItem::KindText);
    EXPECT_EQ(f.Operator, CFilterItem::OpEqual);
    EXPECT_EQ(f.YesNo, 0);
    EXPECT_EQ(f.Number, 0);
    EXPECT_TRUE(f.Text.isEmpty() && f.Date.isEmpty() && f.Time.isEmpty() && f.Values().isEmpty());
    f.Kind = 5;
    f.Text = QStringLiteral("X");
    f.AddValue(QStringLiteral("A"));
    // The value set has to go with the plain fields. A reset that left "A" behind would let an old
    // choice return as soon as the item became a value set again.
    f.Reset();
    EXPECT_EQ(f.Kind, CFilterItem::KindText);
    EXPECT_TRUE(f.Text.isEmpty());
    EXPECT_FALSE(f.HasValue(QStringLiteral("A")));
}

TEST(FilterItem, TextPatterns)
{
    // Only what stands before the first "*" is compared, as a prefix: "AB*CD" takes "ABX" though
    // no CD follows, and "*AB" takes "XYZ" because its prefix is empty. A pattern without a star
    // must equal the whole cell, so "AB" refuses "ABC" and the empty pattern takes only an empty
    // cell.
    const struct {
        const char* pattern;
        const char* cell;
        bool matchCase;
        bool matches;
    } cases[] = {
        {"*", "anything", true, true},     {"*AB", "XYZ", true, true},    {"*", "", false, true},
        {"AB*CD", "AB", true, true},       {"AB*CD", "ABX", true, true},  {"AB*CD", "A", true, false},
        {"AB*CD", "abx", false, true},     {"AB*CD", "abx", true, false}, {"AB", "ABC", false, false},
        {"AB", "AB", true, true},          {"AB", "ab", false, true},     {"AB", "ab", true, false},
        {"", "", true, true},              {"", "A", true, false},
    };
    for (const auto& c : cases) {
        CFilterItem f = FilterOf(CFilterItem::KindText);
        f.Text = QString::fromLatin1(c.pattern);
        // A text condition reads the first argument, so the numeric cell value is passed as a
        // plain 0.
        EXPECT_EQ(f.Matches(QString::fromLatin1(c.cell), 0, c.matchCase), c.matches)
            << c.pattern << " / " << c.cell << " case " << c.matchCase;
    }
}

TEST(FilterItem, ContainsIsAlwaysCaseSensitive)
{
    CFilterItem f = FilterOf(CFilterItem::KindContains);
    EXPECT_TRUE(f.Matches(QStringLiteral("whatever"), 0, false)); // empty text is in every cell
    f.Text = QStringLiteral("BC");
    EXPECT_TRUE(f.Matches(QStringLiteral("ABCD"), 0, false));
    // The last argument asks for case to be ignored here and to be respected on the next line;
    // both calls refuse "abcd", which shows that this kind does not use the flag.
    EXPECT_FALSE(f.Matches(QStringLiteral("abcd"), 0, false));
    EXPECT_FALSE(f.Matches(QStringLiteral("abcd"), 0, true));
}

TEST(FilterItem, NumbersCompareExactly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // There is no tolerance: 0.1 + 0.2 gives 0.30000000000000004 as a double and so is not equal
    // to 0.3. A NaN cell follows the IEEE rules, where "not equal" holds and the equal and ordered
    // comparisons fail. The operators 0 and 7 are outside the known ones and match nothing, even
    // with 2 against 2.
    const struct {
        int op;
        double cell;
        double value;
        bool matches;
    } cases[] = {
        {CFilterItem::OpEqual, 0.1 + 0.2, 0.3, false},
        {CFilterItem::OpEqual, 2, 2, true},
        {CFilterItem::OpLess, 1, 2, true},
        {CFilterItem::OpLess, 2, 2, false},
        {CFilterItem::OpGreater, 3, 2, true},
        {CFilterItem::OpNotEqual, 3, 2, true},
        {CFilterItem::OpNotEqual, 2, 2, false},
        {CFilterItem::OpLessOrEqual, 2, 2, true},
        {CFilterItem::OpGreaterOrEqual, 1, 2, false},
        {CFilterItem::OpNotEqual, nan, 2, true},
        {CFilterItem::OpEqual, nan, 2, false},
        {CFilterItem::OpGreaterOrEqual, nan, 2, false},
        {0, 2, 2, false},
        {7, 2, 2, false},
    };
    for (const auto& c : cases) {
        CFilterItem f = FilterOf(CFilterItem::KindNumber, c.op);
        f.Number = c.value;
        EXPECT_EQ(f.Matches(QString(), c.cell, false), c.matches) << "op " << c.op << " cell " << c.cell;
    }
}

TEST(FilterItem, YesNoCutsTheCellTowardZero)
{
    // The cell is cut to a whole number before it is compared with YesNo: 1.9 becomes 1 and counts
    // as yes, while 0.9 and -0.5 both become 0 and count as no. Rounding instead would turn 0.9
    // into a yes.
    CFilterItem f = FilterOf(CFilterItem::KindYesNo);
    f.YesNo = 1;
    EXPECT_TRUE(f.Matches(QString(), 1.9, false));
    EXPECT_FALSE(f.Matches(QString(), 0.9, false));
    // NaN has no whole-number value, so it must not pass as a yes.
    EXPECT_FALSE(f.Matches(QString(), std::nan(""), false));
    f.YesNo = 0;
    EXPECT_TRUE(f.Matches(QString(), -0.5, false));
}

TEST(FilterItem, ValueSetsMatchExactly)
{
    CFilterItem f = FilterOf(CFilterItem::KindValueSet);
    // A set without values matches nothing, not even the empty cell given here.
    EXPECT_FALSE(f.Matches(QString(), 0, false));
    EXPECT_EQ(f.GetDescription(), QStringLiteral("(...)"));
    f.AddValue(QStringLiteral("ABC"));
    // The second "ABC" is dropped. If it were kept, the set would hold two entries and the
    // description would fall back to "(...)" instead of naming its one value.
    f.AddValue(QStringLiteral("ABC"));
    EXPECT_EQ(f.Values().size(), 1);
    EXPECT_EQ(f.GetDescription(), QStringLiteral("(ABC)"));
    EXPECT_TRUE(f.Matches(QStringLiteral("ABC"), 0, false));
    EXPECT_FALSE(f.Matches(QStringLiteral("abc"), 0, false));
    f.AddValue(QStringLiteral("DEF"));
    // Only a set of exactly one value is spelled out; none and several both read "(...)".
    EXPECT_EQ(f.GetDescription(), QStringLiteral("(...)"));
}

TEST(FilterItem, DatesAndTimesCompareAsTexts)
{
    // Fixed-width digits sort as text in the same order as in time, so no date is parsed. An empty
    // cell sorts before everything and therefore passes OpLess. For KindDateTime the date and time
    // are joined to "20240315093000"; the cell "20240315" is a prefix of that, sorts lower, and
    // fails OpGreater. The unknown kind 9 matches nothing.
    const struct {
        int kind;
        int op;
        const char* cell;
        bool matches;
    } cases[] = {
        {CFilterItem::KindDate, CFilterItem::OpLess, "20240314", true},
        {CFilterItem::KindDate, CFilterItem::OpLess, "20240315", false},
        {CFilterItem::KindDate, CFilterItem::OpLess, "", true},
        {CFilterItem::KindDate, CFilterItem::OpGreaterOrEqual, "20240315", true},
        {CFilterItem::KindTime, CFilterItem::OpGreater, "093001", true},
        {CFilterItem::KindTime, CFilterItem::OpEqual, "093000", true},
        {CFilterItem::KindDateTime, CFilterItem::OpEqual, "20240315093000", true},
        {CFilterItem::KindDateTime, CFilterItem::OpLess, "20240315092959", true},
        {CFilterItem::KindDateTime, CFilterItem::OpGreater, "20240315", false},
        {9, CFilterItem::OpEqual, "20240315", false},
    };
    for (const auto& c : cases) {
        CFilterItem f = FilterOf(c.kind, c.op);
        f.Date = QStringLiteral("20240315");
        f.Time = QStringLiteral("093000");
        EXPECT_EQ(f.Matches(QString::fromLatin1(c.cell), 0, true), c.matches) << c.kind << " " << c.cell;
    }
}

TEST(FilterItem, Descriptions)
{
    // The default locale belongs to the whole process, so it is fixed here to make the expected
    // date and time texts independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Numbers show at most ten significant digits, so 1/3 ends after ten threes and 1e20 takes the
    // exponent form. An unknown operator such as 9 leaves its sign empty but keeps the blank after
    // it, giving "( 100)"; an unknown kind such as 0 has no description at all.
    const struct {
        int kind;
        int op;
        double number;
        const char* text;
        const char* description;
    } cases[] = {
        {CFilterItem::KindText, 1, 0, "AB*", "(AB*)"},
        {CFilterItem::KindContains, 1, 0, "XY", "(*XY*)"},
        {CFilterItem::KindNumber, CFilterItem::OpLessOrEqual, 1.0 / 3, "", "(<= 0.3333333333)"},
        {CFilterItem::KindNumber, CFilterItem::OpNotEqual, 1e20, "", "(<> 1e+20)"},
        {CFilterItem::KindNumber, 9, 100, "", "( 100)"},
        {CFilterItem::KindDate, CFilterItem::OpGreater, 0, "", "(> 03/15/24)"},
        {CFilterItem::KindTime, CFilterItem::OpLess, 0, "", "(< 09:30:00)"},
        {CFilterItem::KindDateTime, CFilterItem::OpEqual, 0, "", "(= 03/15/24 09:30:00)"},
        {0, 1, 0, "AB", ""},
    };
    for (const auto& c : cases) {
        CFilterItem f = FilterOf(c.kind, c.op);
        f.Number = c.number;
        f.Text = QString::fromLatin1(c.text);
        f.Date = QStringLiteral("20240315");
        f.Time = QStringLiteral("093000");
        EXPECT_EQ(f.GetDescription(), QString::fromLatin1(c.description)) << c.description;
    }
    // Later tests in the same process would otherwise run under US English. The loop above uses
    // EXPECT and not ASSERT, so a failed case still reaches this line.
    QLocale::setDefault(QLocale::c());
}

TEST(FilterItem, CopiesReplaceTheValueSet)
{
    CFilterItem a = FilterOf(CFilterItem::KindValueSet);
    a.AddValue(QStringLiteral("A"));
    CFilterItem b;
    b.AddValue(QStringLiteral("B"));
    // The target already holds "B", so an assignment that merged the sets instead of replacing
    // them would be caught below.
    b = a;
    EXPECT_EQ(b.Values(), QStringList{QStringLiteral("A")});
    EXPECT_FALSE(b.HasValue(QStringLiteral("B")));
    const CFilterItem c(a);
    EXPECT_EQ(c.Kind, CFilterItem::KindValueSet);
    EXPECT_TRUE(c.HasValue(QStringLiteral("A")));
}

TEST(FilterItemFile, SaveWritesTheConditionLineAndValues)
{
    // The file carries ten significant digits, so 1/3 is read back as 0.3333333333 and not as the
    // identical double. In the written line the key comes first, then the kind, the operator and,
    // in fifth place, the number.
    const struct {
        double number;
        const char* written;
    } numbers[] = {{1.0 / 3, "0.3333333333"}, {100, "100"}, {1e20, "1e+20"}, {-2.5, "-2.5"}};
    for (const auto& n : numbers) {
        CFilterItem f = FilterOf(CFilterItem::KindNumber, CFilterItem::OpGreater);
        f.Number = n.number;
        EXPECT_EQ(f.Save(12).first(), QStringLiteral("~12,1,3,0,%1, , , ").arg(QLatin1String(n.written)));
    }
    CFilterItem set = FilterOf(CFilterItem::KindValueSet);
    set.AddValue(QStringLiteral("IBM"));
    // The empty value gets no line of its own: three values are added, but only two follow the
    // condition line.
    set.AddValue(QString());
    set.AddValue(QStringLiteral("MSFT"));
    const QStringList lines = set.Save(7);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("~7,3,1,0,0, , , "), QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    // The condition keeps the blanks that were written for its empty texts.
    EXPECT_EQ(set.Text, QStringLiteral(" "));
    EXPECT_EQ(set.Date, QStringLiteral(" "));
    EXPECT_EQ(set.Time, QStringLiteral(" "));

    // The single blanks matter for this round trip, because the parser refuses a line with an
    // empty field. They are not trimmed on reading, so the texts come back as " " and not as
    // empty.
    const QList<FilterFile::Condition> back = FilterFile::ReadConditions(lines);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].ColumnKey, 7);
    EXPECT_EQ(back[0].Item.Kind, CFilterItem::KindValueSet);
    EXPECT_EQ(back[0].Item.Text, QStringLiteral(" "));
    EXPECT_EQ(back[0].Item.Date, QStringLiteral(" "));
    EXPECT_EQ(back[0].Item.Time, QStringLiteral(" "));
    EXPECT_EQ(back[0].Item.Values(), (QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT")}));
}

TEST(FilterItemFile, ConditionLines)
{
    // Numeric fields may have a leading blank or a sign, as in " 2", "-3" and "+4", but nothing
    // after the number: "12.5x" is refused. Two commas in a row refuse the line whichever field is
    // empty. The key 99999999999 does not fit a 32-bit int, and a line without the leading "~" is
    // no condition.
    const struct {
        const char* line;
        bool ok;
        int key;
        int kind;
        double number;
        const char* text;
        const char* time;
    } cases[] = {
        {"~5,1,6,0,12.5,x,20240101,093000", true, 5, 1, 12.5, "x", "093000"},
        {"~5, 2, 1, 0, 1e+20,AB*,20240101,09 30", true, 5, 2, 1e20, "AB*", "09 30"},
        {"~-3,8,1,1,+4,a b, , ", true, -3, 8, 4, "a b", " "},
        {"~5,1,6,0,12.5,x,20240101", false, 0, 0, 0, "", ""},         // no time
        {"~5,1,6,0,12.5,,20240101,093000", false, 0, 0, 0, "", ""},  // an empty text
        {"~5,1,6,0,12.5x,a,20240101,093000", false, 0, 0, 0, "", ""}, // not a number
        {"~5,1,6,,12.5,a,20240101,093000", false, 0, 0, 0, "", ""},
        {"~99999999999,1,6,0,1,a,b,c", false, 0, 0, 0, "", ""},
        {"~5,1,6,0,1,a,123456789012,c", false, 0, 0, 0, "", ""},      // a date past what is held
        {"5,1,6,0,1,a,b,c", false, 0, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        int key = 0;
        CFilterItem f;
        const bool ok = FilterFile::ParseConditionLine(QString::fromLatin1(c.line), key, f);
        EXPECT_EQ(ok, c.ok) << c.line;
        // In rows that must be refused the remaining columns are only fillers, so they are not
        // compared.
        if (!ok || !c.ok) continue;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(f.Kind, c.kind) << c.line;
        EXPECT_EQ(f.Number, c.number) << c.line;
        EXPECT_EQ(f.Text, QString::fromLatin1(c.text)) << c.line;
        EXPECT_EQ(f.Time, QString::fromLatin1(c.time)) << c.line;
    }
}

TEST(FilterItemFile, ReadingKeepsWhatTheFormatCanCarry)
{
    // A text with a comma shifts the fields; a value beginning with "~" ends its condition's
    // values; values before the first condition line are ignored.
    CFilterItem comma = FilterOf(CFilterItem::KindText);
    comma.Text = QStringLiteral("A,B");
    comma.Date = QStringLiteral("20240101");
    comma.Time = QStringLiteral("093000");
    CFilterItem set = FilterOf(CFilterItem::KindValueSet);
    set.AddValue(QStringLiteral("X"));
    set.AddValue(QStringLiteral("~Y"));
    set.AddValue(QStringLiteral("Z"));
    QStringList lines{QStringLiteral("***CONVERTED***"), QStringLiteral("stray")};
    // The line ends in "A,B,20240101,093000". Text takes "A", the date takes "B", and the time
    // runs on through the next comma, "20240101,093000", until it is cut to 11 characters.
    lines += comma.Save(1);
    // "~Y" looks like the start of a condition but does not parse as one. It adds no entry to the
    // result, yet it closes the set, so "Z" after it is lost too and only "X" remains.
    lines += set.Save(2);
    lines += FilterOf(CFilterItem::KindContains).Save(3);
    // One character over the limit drops the whole value instead of shortening it, and does not
    // end the list: the next value, exactly MaxValue long, is still read.
    lines.append(QString(FilterFile::MaxValue + 1, u'V'));
    lines.append(QString(FilterFile::MaxValue, u'W'));

    const QList<FilterFile::Condition> back = FilterFile::ReadConditions(lines);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].Item.Text, QStringLiteral("A"));
    EXPECT_EQ(back[0].Item.Date, QStringLiteral("B"));
    EXPECT_EQ(back[0].Item.Time, QStringLiteral("20240101,09")); // cut to what the reader holds
    EXPECT_TRUE(back[0].Item.Values().isEmpty());
    EXPECT_EQ(back[1].Item.Values(), QStringList{QStringLiteral("X")});
    EXPECT_EQ(back[2].ColumnKey, 3);
    EXPECT_EQ(back[2].Item.Values(), QStringList{QString(FilterFile::MaxValue, u'W')});

    // The set's own rule: a refused condition takes its values with it.
    const auto kept = FilterFile::ReadConditions(lines, [](const FilterFile::Condition& c) { return c.ColumnKey != 2; });
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].ColumnKey, 3);
}
