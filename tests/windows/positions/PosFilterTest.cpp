// The position summary's row filter: testing rows, the commands and the filter file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <deque>

#include "common/TestFiles.h"
#include "core/cache/RecordForm.h"
#include "windows/positions/PosFilter.h"
#include "windows/positions/PosFilterFile.h"
#include "windows/positions/PositionRow.h"
#include "PosFilterTestHost.h"

namespace {

// A position record and the row that shows it. The row points at the p of the same object, so a
// copy would still point at the original's record; the tests build each one in place. The
// defaults, ACC1 and 100, suit tests that look at one column alone.
struct PosFilterRow {
    explicit PosFilterRow(const QString& sym, const QString& acct = QStringLiteral("ACC1"), qint32 pos = 100)
    {
        p.m_Sym = sym;
        p.m_Acct = acct;
        p.m_position = pos;
        row.m_position = &p;
        // The group is kept on the row, not in the record; the back office test needs it to be
        // filled.
        row.m_groupId = QStringLiteral("GRP");
    }
    CPositionItemEx p;
    CPositionRow row;
};

} // namespace

// Accepts gives the verdict and also keeps it in the row's m_shown. A row without a record is
// refused even when no condition is set.
TEST(PosFilter, RowsWithoutARecordNeverShow)
{
    PosFakeFilterHost host;
    CPsFilter filter(host);
    CPositionRow blank;
    PosFilterRow row(QStringLiteral("IBM"));
    EXPECT_FALSE(filter.Accepts(blank));
    EXPECT_TRUE(filter.Accepts(row.row));
    EXPECT_TRUE(row.row.m_shown);
    // The row's position is 100, so "greater than 1000" turns it away.
    filter.SetCondition(PosColumns::Pos, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 1000));
    EXPECT_FALSE(filter.Accepts(blank));
    EXPECT_FALSE(filter.Accepts(row.row));
    EXPECT_FALSE(row.row.m_shown);
    row.row.m_leg = true; // a leg of the cache passes whatever the conditions
    EXPECT_TRUE(filter.Accepts(row.row));
}

TEST(PosFilter, EveryConditionMustHold)
{
    const struct {
        const char* sym;
        qint32 pos;
        bool shown;
    } cases[] = {{"IBM", 150, true}, {"IBM", 50, false}, {"MSFT", 150, false}, {"ibm", 150, false}};
    PosFakeFilterHost host;
    CPsFilter filter(host);
    // Would refuse a position of 150 if it were kept beside the next one, so the first case also
    // proves the replacement.
    filter.SetCondition(PosColumns::Pos, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpLess, 10));
    // A second condition on the same column replaces the first.
    filter.SetCondition(PosColumns::Pos, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 100));
    filter.SetCondition(PosColumns::Sym, FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, "IBM"));
    // Conditions are held by column: three calls on two columns leave two.
    EXPECT_EQ(filter.ConditionCount(), 2);
    for (const auto& c : cases) {
        PosFilterRow row(QString::fromLatin1(c.sym), QStringLiteral("ACC1"), c.pos);
        // With 150 and "IBM" both conditions hold. A position of 50 fails the number, "MSFT" the
        // text, and "ibm" the text too, because symbols are compared with their case.
        EXPECT_EQ(filter.Test(row.row), c.shown) << c.sym << " " << c.pos;
    }
}

// A star matches any ending, and a pattern without one must match the whole text: "IBM" refuses
// "IBMX". The case counts for symbols, where "IB*" refuses "ib", but not for accounts, where
// "acc*" takes "ACC1".
TEST(PosFilter, TextPatternsByColumn)
{
    const struct {
        int column;
        const char* pattern;
        const char* sym;
        const char* acct;
        bool shown;
    } cases[] = {
        {PosColumns::Sym, "*", "IBM", "A", true},       {PosColumns::Sym, "IB*", "IBM", "A", true},
        {PosColumns::Sym, "IB*", "ib", "A", false},     {PosColumns::Sym, "IBM", "IBMX", "A", false},
        {PosColumns::Acct, "acc*", "X", "ACC1", true},  {PosColumns::Acct, "acc1", "X", "ACC1", true},
        {PosColumns::Acct, "acc2", "X", "ACC1", false},
    };
    for (const auto& c : cases) {
        PosFakeFilterHost host;
        CPsFilter filter(host);
        filter.SetCondition(c.column, FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, c.pattern));
        PosFilterRow row(QString::fromLatin1(c.sym), QString::fromLatin1(c.acct));
        EXPECT_EQ(filter.Test(row.row), c.shown) << c.pattern << " " << c.sym << " " << c.acct;
    }
}

TEST(PosFilter, BackOfficeColumnsNeedTheFeature)
{
    PosFakeFilterHost host;
    CPsFilter filter(host);
    // The star matches any group, so the refusal below can come from the missing feature alone.
    filter.SetCondition(PosColumns::Group, FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, "*"));
    PosFilterRow row(QStringLiteral("IBM"));
    EXPECT_FALSE(filter.Test(row.row));
    // Read when a row is tested: the condition already set starts to match without being set
    // again.
    filter.m_options.backOffice = true;
    EXPECT_TRUE(filter.Test(row.row));
}

TEST(PosFilter, FileRoundTripAndItsLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pos.ftr"));
    PosFakeFilterHost host;
    CPsFilter filter(host);
    // A value set carries its values in a list of its own, which the file writes one to a line
    // below the condition.
    CFilterItem accounts = FilterCondition(CFilterItem::KindValueSet, CFilterItem::OpEqual, 0);
    accounts.AddValue(QStringLiteral("ACC1"));
    accounts.AddValue(QStringLiteral("ACC2"));
    filter.SetCondition(PosColumns::Acct, accounts);
    filter.SetCondition(PosColumns::Pos, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 100));
    ASSERT_TRUE(filter.WriteFile(path));
    const QStringList lines = DataFile::DecodeLines(ReadFileBytes(path), 511);
    // The marker line comes first. A condition line starts with "~" and the column, then the kind
    // and the comparison; its last three fields are text, date and time, each a single blank when
    // unused. So "~4,1,3,0,100, , , " is column 4, a number, greater than 100.
    const QStringList expected{QStringLiteral("***CONVERTED***"), QStringLiteral("~1,3,1,0,0, , , "),
                               QStringLiteral("ACC1"), QStringLiteral("ACC2"), QStringLiteral("~4,1,3,0,100, , , ")};
    EXPECT_EQ(lines, expected);
    // The byte order mark of little-endian UTF-16.
    EXPECT_TRUE(ReadFileBytes(path).startsWith("\xFF\xFE"));
    EXPECT_EQ(host.title, QStringLiteral("trader - [pos.ftr] "));

    // A second filter on the same host, so its conditions can come from nowhere but the file.
    CPsFilter back(host);
    ASSERT_TRUE(back.LoadFile(path));
    ASSERT_NE(back.Condition(PosColumns::Acct), nullptr);
    EXPECT_EQ(back.Condition(PosColumns::Acct)->Values(), accounts.Values());
    ASSERT_NE(back.Condition(PosColumns::Pos), nullptr);
    EXPECT_EQ(back.Condition(PosColumns::Pos)->Number, 100);
    // Loading sets conditions too, but must not count as a change, or the user would be asked to
    // save a file just opened.
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.CurrentFile(), path);
    EXPECT_EQ(back.LastFile(), path);
    // Header indexes are one higher than the column numbers: column 4 is header 5.
    EXPECT_TRUE(host.marks[PosColumns::Pos + 1]);
    EXPECT_EQ(host.headers[PosColumns::Pos + 1], QStringLiteral("Col4 (> 100)"));
}

TEST(PosFilter, TextsWithCommasSurviveAReload)
{
    // The text stands in the comma-separated line without any quoting, so its own commas have to
    // be told from the separators. A text of a single comma is the tightest case, as it leaves
    // three commas in a row.
    const char* texts[] = {"Acme, Inc*", "a,b,c", ",", "plain"};
    for (const char* text : texts) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ftr"));
        PosFakeFilterHost host;
        CPsFilter filter(host);
        filter.SetCondition(PosColumns::Description,
                            FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, QString::fromLatin1(text)));
        ASSERT_TRUE(filter.WriteFile(path));
        CPsFilter back(host);
        ASSERT_TRUE(back.LoadFile(path));
        ASSERT_NE(back.Condition(PosColumns::Description), nullptr) << text;
        EXPECT_EQ(back.Condition(PosColumns::Description)->Text, QString::fromLatin1(text));
        // Shows that no part of the text has slipped into the date, the field after it.
        EXPECT_EQ(back.Condition(PosColumns::Description)->Date, QStringLiteral(" "));
    }
}

// In "~64,2,1,0,0,Acme, Inc*, ,093000" five fields stand before the text and two after it, so what
// lies between is "Acme, Inc*" and the time is 093000. An unused text is written as a blank; an
// empty one makes the line invalid, as does a missing "~".
TEST(PosFilter, ConditionLines)
{
    const struct {
        const char* line;
        bool ok;
        int column;
        const char* text;
        const char* time;
    } cases[] = {
        {"~4,1,3,0,100, , , ", true, 4, " ", " "},
        {"~64,2,1,0,0,Acme, Inc*, ,093000", true, 64, "Acme, Inc*", "093000"},
        {"~4,1,3,0,100, , ", false, 0, "", ""},   // no time
        {"~4,1,3,0,1e3x, , , ", false, 0, "", ""}, // not a number
        {"~4,1,3,0,100,, , ", false, 0, "", ""},   // an empty text
        {"4,1,3,0,100, , , ", false, 0, "", ""},
    };
    for (const auto& c : cases) {
        int column = 0;
        CFilterItem item;
        EXPECT_EQ(PosFilterFile::ParseConditionLine(QString::fromLatin1(c.line), column, item), c.ok) << c.line;
        // A refused line promises nothing about the column and the item, so the texts given for
        // those cases are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(item.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(item.Time, QString::fromLatin1(c.time));
    }
}

// The marker must be the very first line: a file with a stray line above it is refused although a
// good condition follows, and so is an empty file.
TEST(PosFilter, OtherWindowsFilterFilesAreRefused)
{
    // The trading monitor's and the order desk's files start with a condition line.
    const QStringList others[] = {
        {QStringLiteral("~5,1,3,0,100, , , ")},
        {QStringLiteral("~12,3,1,0,0, , , "), QStringLiteral("ACC1")},
        {QStringLiteral("stray"), QStringLiteral("***CONVERTED***"), QStringLiteral("~4,1,3,0,1, , , ")},
        {},
    };
    for (const QStringList& lines : others) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.ftr"));
        ASSERT_TRUE(DataFile::WriteLines(path, lines));
        PosFakeFilterHost host;
        CPsFilter filter(host);
        // Set beforehand to show that a refused file leaves the present filter as it was.
        filter.SetCondition(PosColumns::Sym, FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, "IBM"));
        EXPECT_FALSE(filter.LoadFile(path));
        EXPECT_EQ(host.unableToOpen, QStringList{path});
        EXPECT_EQ(filter.ConditionCount(), 1);
        EXPECT_TRUE(filter.CurrentFile().isEmpty());
        // Were the refused path remembered here, Toggle would try to load it later.
        EXPECT_TRUE(filter.LastFile().isEmpty());
    }
}

TEST(PosFilter, LoadingReplacesEveryCondition)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.ftr"));
    // The marker alone is a complete file: a filter without conditions.
    ASSERT_TRUE(DataFile::WriteLines(path, {QStringLiteral("***CONVERTED***")}));
    PosFakeFilterHost host;
    CPsFilter filter(host);
    filter.SetCondition(PosColumns::Sym, FilterCondition(CFilterItem::KindText, CFilterItem::OpEqual, 0, "IBM"));
    // Puts the header in its marked state by hand; the load must bring back the plain title of a
    // column that has lost its condition.
    host.headers[1] = QStringLiteral("Col0 (IBM)");
    ASSERT_TRUE(filter.LoadFile(path));
    EXPECT_EQ(filter.ConditionCount(), 0);
    EXPECT_EQ(host.title, QStringLiteral("trader - [empty.ftr] "));
    EXPECT_EQ(host.headers[1], QStringLiteral("Col0"));
    EXPECT_FALSE(filter.IsModified());
    // A failed load keeps the current file, so the name still matches the conditions in force.
    EXPECT_FALSE(filter.LoadFile(dir.filePath(QStringLiteral("missing.ftr"))));
    EXPECT_EQ(filter.CurrentFile(), path);
}

TEST(PosFilter, RemovingTheLastConditionKeepsTheLastFileForToggle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ftr"));
    PosFakeFilterHost host;
    {
        // A filter of its own writes the file, so the one under test starts without a current or
        // last file.
        CPsFilter writer(host);
        writer.SetCondition(PosColumns::Pos, FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 1));
        ASSERT_TRUE(writer.WriteFile(path));
    }
    CPsFilter filter(host);
    filter.Toggle(); // nothing applied, nothing loaded before: nothing
    EXPECT_EQ(filter.ConditionCount(), 0);
    ASSERT_TRUE(filter.LoadFile(path));
    // Takes the header index, hence the + 1. With the last condition gone no file is applied any
    // more: the current file and the window title are cleared, while LastFile stays for Toggle.
    filter.RemoveColumnFilter(PosColumns::Pos + 1);
    EXPECT_EQ(filter.ConditionCount(), 0);
    EXPECT_TRUE(filter.CurrentFile().isEmpty());
    EXPECT_EQ(host.title, QStringLiteral("trader"));
    EXPECT_FALSE(host.marks[PosColumns::Pos + 1]);
    // No conditions in force, so the last file is loaded again.
    filter.Toggle();
    EXPECT_EQ(filter.ConditionCount(), 1);
    EXPECT_EQ(filter.CurrentFile(), path);
    // With a file applied, Toggle removes every condition (nothing changed: no question).
    filter.Toggle();
    EXPECT_EQ(filter.ConditionCount(), 0);
    // Covers the whole test: removing the last condition above did not lead to a question either.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_EQ(filter.LastFile(), path);
}

TEST(PosFilter, YesThenACancelledSaveIsNotASave)
{
    QTemporaryDir dir;
    const QString next = dir.filePath(QStringLiteral("next.ftr"));
    ASSERT_TRUE(DataFile::WriteLines(next, {QStringLiteral("***CONVERTED***")}));
    PosFakeFilterHost host;
    CPsFilter filter(host);
    CFilterItem big = FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 5);
    // The fake dialog hands back what this points to as if the user had confirmed it; left null,
    // the dialog counts as cancelled.
    host.editTo = &big;
    filter.EditColumnFilter(PosColumns::Pos + 1);
    ASSERT_TRUE(filter.IsModified());
    host.answers = {CPosFilterHost::Answer::Yes};
    // Yes leads to the save dialog, for which no path was set up, so it is cancelled. The change
    // is then still unsaved, and the result must say so.
    EXPECT_EQ(filter.PromptSave(false, true), CPsFilter::PromptResult::NotSaved);
    EXPECT_TRUE(filter.IsModified());
    // The question carries an empty file name, as the filter has no file yet.
    EXPECT_EQ(host.asked, QStringList{QString()});
    EXPECT_EQ(host.saveInitial, QStringList{CPsFilter::DefaultPath()});
    // The load command goes on to the open dialog all the same.
    host.answers = {CPosFilterHost::Answer::Yes};
    host.openPaths = {next};
    filter.LoadCommand();
    EXPECT_EQ(host.openInitial, QStringList{CPsFilter::DefaultPath()});
    EXPECT_EQ(filter.CurrentFile(), next);
    // The load replaced the edited condition, so nothing is left to save.
    EXPECT_FALSE(filter.IsModified());
}

// With a file and ask off, the change is saved without a question. Without a file the question
// comes even with ask off, since there is no path to write to. No leaves the filter modified and
// lets the caller go on; Cancel gives Stop.
TEST(PosFilter, PromptSaveAnswers)
{
    const struct {
        bool withFile;
        bool allowCancel;
        bool ask;
        CPosFilterHost::Answer answer;
        CPsFilter::PromptResult result;
        bool asked;
        bool modifiedAfter;
    } cases[] = {
        {true, true, true, CPosFilterHost::Answer::Yes, CPsFilter::PromptResult::Saved, true, false},
        {true, true, true, CPosFilterHost::Answer::No, CPsFilter::PromptResult::NotSaved, true, true},
        {true, true, true, CPosFilterHost::Answer::Cancel, CPsFilter::PromptResult::Stop, true, true},
        {true, false, false, CPosFilterHost::Answer::Cancel, CPsFilter::PromptResult::Saved, false, false},
        {false, true, false, CPosFilterHost::Answer::Cancel, CPsFilter::PromptResult::Stop, true, true},
        {false, false, false, CPosFilterHost::Answer::No, CPsFilter::PromptResult::NotSaved, true, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        PosFakeFilterHost host;
        CPsFilter filter(host);
        CFilterItem big = FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 5);
        // Writing first gives the filter a current file and an unmodified state; the edit below
        // then makes the change to be saved.
        if (c.withFile) { ASSERT_TRUE(filter.WriteFile(dir.filePath(QStringLiteral("f.ftr")))); }
        host.editTo = &big;
        filter.EditColumnFilter(PosColumns::Pos + 1);
        host.answers = {c.answer};
        EXPECT_EQ(filter.PromptSave(c.allowCancel, c.ask), c.result);
        EXPECT_EQ(!host.asked.isEmpty(), c.asked);
        EXPECT_EQ(filter.IsModified(), c.modifiedAfter);
    }
}

// The symbol columns get a dialog of their own; the others share one, told by mode and value list
// number what to offer. The fake host records these even when the dialog is cancelled.
TEST(PosFilter, EditingPicksTheDialogAndHeader)
{
    const struct {
        int column;
        CPosFilterHost::Dialog dialog;
        PosColumns::Mode mode;
        int valueList;
    } cases[] = {
        {PosColumns::Sym, CPosFilterHost::Dialog::Symbol, PosColumns::ModeValueList, 0},
        {PosColumns::Underlying, CPosFilterHost::Dialog::Symbol, PosColumns::ModeValueList, 0},
        {PosColumns::Acct, CPosFilterHost::Dialog::Column, PosColumns::ModeValueList, 1},
        {PosColumns::Group, CPosFilterHost::Dialog::Column, PosColumns::ModeValueList, 2},
        {PosColumns::BoGroup, CPosFilterHost::Dialog::Column, PosColumns::ModeValueList, 5},
        {PosColumns::Inst, CPosFilterHost::Dialog::Column, PosColumns::ModeValueList, 6},
        {PosColumns::Currency, CPosFilterHost::Dialog::Column, PosColumns::ModeText, 0},
        {PosColumns::Real, CPosFilterHost::Dialog::Column, PosColumns::ModeNumber, 0},
        {PosColumns::Size, CPosFilterHost::Dialog::Column, PosColumns::ModeNone, 0},
    };
    for (const auto& c : cases) {
        PosFakeFilterHost host;
        CPsFilter filter(host);
        filter.EditColumnFilter(c.column + 1); // cancelled
        EXPECT_EQ(host.lastDialog, c.dialog) << c.column;
        EXPECT_EQ(host.lastMode, c.mode) << c.column;
        EXPECT_EQ(host.lastValueList, c.valueList) << c.column;
        // A cancelled dialog must leave neither a condition nor a modified mark.
        EXPECT_EQ(filter.ConditionCount(), 0);
        EXPECT_FALSE(filter.IsModified());
    }
    PosFakeFilterHost host;
    CPsFilter filter(host);
    CFilterItem more = FilterCondition(CFilterItem::KindNumber, CFilterItem::OpGreater, 5);
    host.editTo = &more;
    filter.EditColumnFilter(PosColumns::Real + 1);
    EXPECT_EQ(host.headers[PosColumns::Real + 1], QStringLiteral("Col6 (> 5)"));
    // The host holds a pointer to this item, so the next edit returns 7 without setting editTo
    // again.
    more.Number = 7;
    filter.EditColumnFilter(PosColumns::Real + 1);
    // The dialog gets the plain title although the header reads "Col6 (> 5)" by now. Building on
    // the marked text would give "Col6 (> 5) (> 7)".
    EXPECT_EQ(host.lastTitle, QStringLiteral("Col6"));
    EXPECT_EQ(host.headers[PosColumns::Real + 1], QStringLiteral("Col6 (> 7)"));
    // One refill of the list for each of the two confirmed edits.
    EXPECT_EQ(host.refills, 2);
    // Columns rebuilt: every condition goes back on its own header.
    host.headers[PosColumns::Real + 1] = QStringLiteral("Col6");
    host.marks.clear();
    // Works from the conditions held in the filter, so it can restore headers that were created
    // anew.
    filter.MarkHeaders();
    EXPECT_EQ(host.headers[PosColumns::Real + 1], QStringLiteral("Col6 (> 7)"));
    EXPECT_TRUE(host.marks[PosColumns::Real + 1]);
}

TEST(PsFilter, TheColumnLinesLeaveOutTheColumnsWithoutAFilter)
{
    PosFakeFilterHost host;
    CPsFilter filter(host);
    const QList<CPosRowFilter::ColumnLine> lines = filter.ColumnLines();
    // One line for each column except Size; the loop checks that the one left out is indeed that
    // column.
    EXPECT_EQ(lines.size(), PosColumns::Count - 1);
    for (const CPosRowFilter::ColumnLine& line : lines)
        EXPECT_NE(line.column, PosColumns::Size);
}
