// The options risk window's row filter: its columns, the values it tests and its files.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "windows/positions/OptionsRiskFilter.h"
#include "windows/positions/PosFilterFile.h"
#include "PosFilterTestHost.h"

namespace {

// A row together with the aggregate it points to. The row's pointer is a plain one, so the struct
// keeps the aggregate alive as long as the row.
struct OrFilterRow {
    OrFilterRow(const QString& sym, const QString& acct, double delta, double real, double unreal)
        : aggregate(std::make_unique<CItemInfo>(nullptr, nullptr, sym, acct))
    {
        // One argument fills three totals with distinct values: a delta of 250 gives a gamma of 25
        // and a theta of -2.5, which the value cases below rely on.
        aggregate->m_optionTotals[0] = delta;
        aggregate->m_optionTotals[1] = delta / 10;
        aggregate->m_optionTotals[2] = -delta / 100;
        aggregate->m_realized = real;
        aggregate->m_unrealized = unreal;
        row.m_aggregate = aggregate.get();
    }
    std::unique_ptr<CItemInfo> aggregate;
    COptionsRiskRow row;
};

} // namespace

TEST(OrFilter, ModesOfTheColumns)
{
    // Runs from -1 up to and including Filler, so an index before the first column and the filler
    // column are both held to having no mode.
    for (int c = -1; c <= OrColumns::Filler; ++c) {
        // The number columns are taken as one run from PosDelta to Chg, so a column added between
        // them is expected to be numeric too.
        const PosColumns::Mode expected = c == OrColumns::Sym || c == OrColumns::Acct ? PosColumns::ModeValueList
                                          : c >= OrColumns::PosDelta && c <= OrColumns::Chg ? PosColumns::ModeNumber
                                                                                            : PosColumns::ModeNone;
        EXPECT_EQ(COrFilter::FilterMode(c), expected) << c;
    }
}

TEST(OrFilter, RowsWithoutAnAggregateNeverShow)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    COptionsRiskRow empty;
    // Set to true beforehand, so the false read below must have been written by Accepts, which
    // stores its answer in the row as well as returning it.
    empty.m_shown = true;
    EXPECT_FALSE(filter.Accepts(empty));
    EXPECT_FALSE(empty.m_shown);
    OrFilterRow r(QStringLiteral("IBM"), QStringLiteral("ACC1"), 100, 0, 0);
    EXPECT_TRUE(filter.Accepts(r.row));
    EXPECT_TRUE(r.row.m_shown);
}

TEST(OrFilter, ValuesTestedByColumn)
{
    using F = CFilterItem;
    // The mixed case is needed: "Acc1" has to match the condition "ACC1", while a symbol matches
    // only in its own case.
    OrFilterRow r(QStringLiteral("IBM"), QStringLiteral("Acc1"), 250, 1200.5, -300);
    r.aggregate->m_autoHedge = true;
    CQuoteInfo quote;
    quote.m_LastPrice = 42.5;
    quote.m_change = -1.25;
    quote.m_AuxValue4 = 0.31;
    quote.m_ValidFlags[0] = 1;
    r.row.m_quote = &quote;
    // The total P&L follows from the row: 1200.5 - 300 = 900.5. "I*" shows that a text condition
    // takes a wildcard. The filler case passes although nothing in the row is 12345.
    const struct {
        int column;
        CFilterItem item;
        bool accepted;
    } cases[] = {
        {OrColumns::Sym, FilterCondition(F::KindText, F::OpEqual, 0, QStringLiteral("IBM")), true},
        {OrColumns::Sym, FilterCondition(F::KindText, F::OpEqual, 0, QStringLiteral("ibm")), false}, // case counts
        {OrColumns::Sym, FilterCondition(F::KindText, F::OpEqual, 0, QStringLiteral("I*")), true},
        {OrColumns::Acct, FilterCondition(F::KindText, F::OpEqual, 0, QStringLiteral("ACC1")), true},
        {OrColumns::PosDelta, FilterCondition(F::KindNumber, F::OpGreater, 200), true},
        {OrColumns::PosDelta, FilterCondition(F::KindNumber, F::OpLess, 200), false},
        {OrColumns::Real, FilterCondition(F::KindNumber, F::OpEqual, 1200.5), true},
        {OrColumns::Unreal, FilterCondition(F::KindNumber, F::OpLess, 0), true},
        {OrColumns::TotalPnl, FilterCondition(F::KindNumber, F::OpEqual, 900.5), true},
        {OrColumns::PosGamma, FilterCondition(F::KindNumber, F::OpEqual, 25), true},
        {OrColumns::PosTheta, FilterCondition(F::KindNumber, F::OpEqual, -2.5), true},
        {OrColumns::Volatility, FilterCondition(F::KindNumber, F::OpEqual, 0.31), true}, // a fraction, not percent
        {OrColumns::Volatility, FilterCondition(F::KindNumber, F::OpEqual, 31), false},
        {OrColumns::AutoHedge, FilterCondition(F::KindNumber, F::OpEqual, 1), true},
        {OrColumns::Last, FilterCondition(F::KindNumber, F::OpGreaterOrEqual, 42.5), true},
        {OrColumns::Chg, FilterCondition(F::KindNumber, F::OpGreater, 0), false},
        {OrColumns::Filler, FilterCondition(F::KindNumber, F::OpEqual, 12345), true}, // never tested
    };
    for (const auto& c : cases) {
        // Conditions on different columns add up, so each case gets a new filter and is judged by
        // its own condition alone.
        PosFakeFilterHost host(0, OrColumns::Filler);
        COrFilter filter(host);
        filter.SetCondition(c.column, c.item);
        EXPECT_EQ(filter.Accepts(r.row), c.accepted) << c.column << " " << c.item.Text.toStdString();
    }
}

TEST(OrFilter, EveryConditionMustHold)
{
    using F = CFilterItem;
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    OrFilterRow a(QStringLiteral("IBM"), QStringLiteral("ACC1"), 250, 0, 0);
    OrFilterRow b(QStringLiteral("IBM"), QStringLiteral("ACC2"), 50, 0, 0);
    filter.SetCondition(OrColumns::PosDelta, FilterCondition(F::KindNumber, F::OpGreater, 100));
    // Values in a set are alternatives, unlike conditions on different columns. Both accounts pass
    // here, so the delta decides: 250 against 50 with a limit of 100.
    CFilterItem accounts = FilterCondition(F::KindValueSet, F::OpEqual, 0);
    accounts.AddValue(QStringLiteral("ACC1"));
    accounts.AddValue(QStringLiteral("ACC2"));
    filter.SetCondition(OrColumns::Acct, accounts);
    EXPECT_TRUE(filter.Accepts(a.row));
    EXPECT_FALSE(filter.Accepts(b.row));
    // A second condition on the same column replaces the first.
    filter.SetCondition(OrColumns::PosDelta, FilterCondition(F::KindNumber, F::OpLess, 100));
    // Had both delta conditions stayed, above 100 and below 100, neither row could pass; b passing
    // proves the replacement.
    EXPECT_FALSE(filter.Accepts(a.row));
    EXPECT_TRUE(filter.Accepts(b.row));
}

TEST(OrFilter, AQuoteRecordIsLookedUpOnceAndKept)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    OrFilterRow r(QStringLiteral("IBM"), QStringLiteral("ACC1"), 250, 0, 0);
    CQuoteInfo quote;
    quote.m_LastPrice = 99;
    quote.m_ValidFlags[0] = 1;
    QStringList asked;
    // Answers in place of a cache and notes each question. The condition on Last makes the filter
    // ask for the quote; the answer is stored in the row's m_quote, and the second Accepts finds
    // it there.
    filter.m_findQuote = [&](const QString& underlying) -> const CQuoteInfo* {
        asked.append(underlying);
        return &quote;
    };
    filter.SetCondition(OrColumns::Last, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpEqual, 99));
    EXPECT_TRUE(filter.Accepts(r.row));
    EXPECT_EQ(r.row.m_quote, &quote);
    EXPECT_TRUE(filter.Accepts(r.row));
    EXPECT_EQ(asked, QStringList{QStringLiteral("IBM")});
}

TEST(OrFilter, HeaderItemsAreTheColumnsThemselves)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    CFilterItem accounts = FilterCondition(CFilterItem::KindValueSet, CFilterItem::OpEqual, 0);
    accounts.AddValue(QStringLiteral("ACC1"));
    // The fake host hands this item back as the user's edit. editTo is a pointer, so the item has
    // to live through the call that follows.
    host.editTo = &accounts;
    filter.EditColumnFilter(OrColumns::Acct);
    EXPECT_EQ(host.lastDialog, CPosFilterHost::Dialog::Column);
    EXPECT_EQ(host.lastMode, PosColumns::ModeValueList);
    // The number tells which values the dialog offers, 1 for accounts and 0 for symbols. The two
    // columns share a mode, yet the account opens the column dialog and the symbol a dialog of its
    // own.
    EXPECT_EQ(host.lastValueList, 1); // accounts
    EXPECT_EQ(host.lastTitle, "Col1");
    ASSERT_NE(filter.Condition(OrColumns::Acct), nullptr);
    EXPECT_TRUE(host.marks[OrColumns::Acct]);
    EXPECT_TRUE(host.headers[OrColumns::Acct].startsWith(QStringLiteral("Col1 (")));
    EXPECT_TRUE(filter.IsModified());

    CFilterItem sym = FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, QStringLiteral("IB*"));
    host.editTo = &sym;
    filter.EditColumnFilter(OrColumns::Sym);
    EXPECT_EQ(host.lastDialog, CPosFilterHost::Dialog::Symbol);
    EXPECT_EQ(host.lastValueList, 0);
    EXPECT_TRUE(host.marks[OrColumns::Sym]);

    filter.RemoveColumnFilter(OrColumns::Acct);
    // Removing puts the bare title back. The symbol condition is untouched, so one is left.
    EXPECT_EQ(host.headers[OrColumns::Acct], "Col1");
    EXPECT_FALSE(host.marks[OrColumns::Acct]);
    EXPECT_EQ(filter.ConditionCount(), 1);
}

TEST(OrFilter, ACellMakesTheColumnsCondition)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    // A cell comes as text and number together, and the column's mode picks one: the delta takes
    // the number 250, the account its text as a set of one value.
    filter.ReplaceFromCell(OrColumns::PosDelta, QStringLiteral("250.00"), 250);
    const CFilterItem* delta = filter.Condition(OrColumns::PosDelta);
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(delta->Kind, CFilterItem::KindNumber);
    EXPECT_EQ(delta->Number, 250);
    EXPECT_TRUE(host.marks[OrColumns::PosDelta]);
    filter.ReplaceFromCell(OrColumns::Acct, QStringLiteral("ACC1"), 0);
    const CFilterItem* acct = filter.Condition(OrColumns::Acct);
    ASSERT_NE(acct, nullptr);
    EXPECT_EQ(acct->Kind, CFilterItem::KindValueSet);
    EXPECT_EQ(acct->Values(), QStringList{QStringLiteral("ACC1")});
    // An empty cell, or a column without a mode, makes nothing.
    filter.ReplaceFromCell(OrColumns::Last, QString(), 0);
    filter.ReplaceFromCell(OrColumns::Filler, QStringLiteral("x"), 0);
    EXPECT_EQ(filter.ConditionCount(), 2);
    // The two calls that made a condition refilled the list; the two that made none did not.
    EXPECT_EQ(host.refills, 2);
}

TEST(OrFilter, FilesRoundTripInThePositionWindowsFormat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("risk.ftr"));
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    CFilterItem accounts = FilterCondition(CFilterItem::KindValueSet, CFilterItem::OpEqual, 0);
    accounts.AddValue(QStringLiteral("ACC1"));
    accounts.AddValue(QStringLiteral("ACC2"));
    filter.SetCondition(OrColumns::Acct, accounts);
    filter.SetCondition(OrColumns::PosDelta, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 100));
    ASSERT_TRUE(filter.WriteFile(path));
    EXPECT_EQ(host.title, "trader - [risk.ftr] ");

    // Reading with the position windows' file reader checks the format itself. A round trip
    // through the filter alone would also pass if it wrote and read a different format.
    QList<FilterFile::Condition> read;
    ASSERT_EQ(PosFilterFile::ReadFile(path, read), PosFilterFile::ReadResult::Read);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].ColumnKey, OrColumns::Acct);
    EXPECT_EQ(read[0].Item.Values(), (QStringList{QStringLiteral("ACC1"), QStringLiteral("ACC2")}));
    EXPECT_EQ(read[1].ColumnKey, OrColumns::PosDelta);

    // A new host and filter, so the marks and conditions found below can only come from the file.
    PosFakeFilterHost other(0, OrColumns::Filler);
    COrFilter again(other);
    ASSERT_TRUE(again.LoadFile(path));
    // Loading is not an edit: the filter counts as unmodified though it now has two conditions.
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(again.LastFile(), path);
    ASSERT_NE(again.Condition(OrColumns::PosDelta), nullptr);
    EXPECT_EQ(again.Condition(OrColumns::PosDelta)->Number, 100);
    EXPECT_TRUE(other.marks[OrColumns::Acct]);
    EXPECT_TRUE(other.marks[OrColumns::PosDelta]);
    EXPECT_FALSE(other.marks[OrColumns::Sym]);

    // Toggle: off (the file stays the last file), then on again.
    again.Toggle();
    // Off also clears the marks and takes the file name out of the title; the next Toggle brings
    // both conditions back.
    EXPECT_EQ(again.ConditionCount(), 0);
    EXPECT_FALSE(other.marks[OrColumns::Acct]);
    EXPECT_EQ(other.title, "trader");
    again.Toggle();
    EXPECT_EQ(again.ConditionCount(), 2);

    // A file that does not open changes nothing.
    EXPECT_FALSE(again.LoadFile(dir.filePath(QStringLiteral("missing.ftr"))));
    // The failure is reported once, and the two conditions from before still apply.
    EXPECT_EQ(other.unableToOpen.size(), 1);
    EXPECT_EQ(again.ConditionCount(), 2);
}

TEST(OrFilter, AnOpenersConditionIsShownButNotAChange)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    CFilterItem account = FilterCondition(CFilterItem::KindValueSet, CFilterItem::OpEqual, 0);
    account.AddValue(QStringLiteral("ACC2"));
    filter.SetOpenerCondition(OrColumns::Acct, account);
    // Unlike an edit through the dialog, a condition from the opener leaves the filter unmodified,
    // yet it marks the header and filters rows in the same way.
    EXPECT_FALSE(filter.IsModified());
    EXPECT_TRUE(host.marks[OrColumns::Acct]);
    EXPECT_TRUE(host.headers[OrColumns::Acct].startsWith(QStringLiteral("Col1 (")));
    OrFilterRow a(QStringLiteral("IBM"), QStringLiteral("ACC1"), 1, 0, 0);
    OrFilterRow b(QStringLiteral("IBM"), QStringLiteral("ACC2"), 1, 0, 0);
    EXPECT_FALSE(filter.Accepts(a.row));
    EXPECT_TRUE(filter.Accepts(b.row));
}

TEST(OrFilter, TheColumnLinesNameEveryColumnWithItsCondition)
{
    PosFakeFilterHost host(0, OrColumns::Filler);
    COrFilter filter(host);
    CFilterItem delta = FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 5);
    host.editTo = &delta;
    filter.EditColumn(OrColumns::PosDelta);
    const QList<CPosRowFilter::ColumnLine> lines = filter.ColumnLines();
    // There is one line per column from 0 up to but not including Filler, each at its own index,
    // so a column number can be used to look up its line.
    ASSERT_EQ(lines.size(), OrColumns::Filler);
    for (int c = 0; c < OrColumns::Filler; ++c) {
        EXPECT_EQ(lines[c].column, c);
        // The title alone, without the header's condition text.
        EXPECT_EQ(lines[c].text, c == OrColumns::PosDelta ? QStringLiteral("Col2 (> 5)") : QStringLiteral("Col%1").arg(c));
    }
    filter.RemoveColumn(OrColumns::PosDelta);
    EXPECT_EQ(filter.ConditionCount(), 0);
    EXPECT_EQ(filter.ColumnLines()[OrColumns::PosDelta].text, "Col2");
}
