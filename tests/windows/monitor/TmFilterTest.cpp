// The monitor's row filter: kinds and twins, the value each row gives, the header marks, the
// commands, and the filter file with the other writers' formats refused.
#include <QFile>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "core/cache/RecordForm.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/monitor/TmCells.h"
#include "windows/monitor/TmFilter.h"
#include "windows/monitor/TmRows.h"

namespace {

// Builds conditions by hand, from file lines or from cells, gives them to a CTmFilter and checks
// which order rows, trade rows and execution messages pass. Conditions are keyed by column id, and
// a column with a twin shares its condition with it, which is how one condition filters orders and
// trades together. Matching reads the item a row points to. The file and prompt tests put a fake
// host behind the filter, which records header marks, title, questions and errors, while FileName,
// LastFileName and Modified carry the filter's own state from call to call.
std::unique_ptr<CFilterItem> TmFilterItem(int kind, const QString& text = {}, double number = 0, int op = 1)
{
    auto item = std::make_unique<CFilterItem>();
    item->Kind = kind;
    item->Text = text;
    item->Number = number;
    item->Operator = op;
    return item;
}

// A value set compares against its list of values, so Text and Number stay at their defaults. A
// set holding one QString() is not an empty set: it has one empty value, and a row whose cell is
// empty passes it.
std::unique_ptr<CFilterItem> TmFilterSet(std::initializer_list<QString> values)
{
    auto item = TmFilterItem(CFilterItem::KindValueSet);
    for (const QString& v : values) item->AddValue(v);
    return item;
}

TEST(TmFilterTest, KindsTwinsAndValueLists)
{
    // Each pair is a column id and the kind of condition it takes. The table below uses the same
    // kinds: 1 compares numbers, 2 text, 4 a date, 5 a time, 6 yes/no, 7 date and time together, 8
    // contained text. Kind 0 means the column takes no condition, which is also the answer for an
    // id such as -1.
    const std::pair<int, int> kinds[] = {{3, 1},  {37, 1}, {232, 1}, {2, 2},   {67, 2},  {213, 2}, {5, 3},  {227, 3},
                                         {27, 4}, {228, 4}, {1, 5},  {210, 5}, {12, 6},  {238, 6}, {20, 7}, {71, 7},
                                         {9, 8},  {61, 8},  {28, 0}, {84, 0},  {201, 0}, {202, 0}, {150, 0}, {-1, 0}};
    for (const auto& [id, kind] : kinds) EXPECT_EQ(CTmFilter::ConditionKind(id), kind) << id;
    // The pairing holds in both directions, 15 to 55 and 55 back to 15. A column without a partner
    // answers -1, so a caller must test for that before using the result as a column id.
    EXPECT_EQ(CTmFilter::TwinColumn(15), 55);
    EXPECT_EQ(CTmFilter::TwinColumn(55), 15);
    EXPECT_EQ(CTmFilter::TwinColumn(1), 82);
    EXPECT_EQ(CTmFilter::TwinColumn(50), -1);
    EXPECT_EQ(CTmFilter::TwinColumn(219), -1);
    EXPECT_EQ(CTmFilter::ValueList(5), 6);
    EXPECT_EQ(CTmFilter::ValueList(52), 5);
    EXPECT_EQ(CTmFilter::ValueList(8), 0);
    // The header mark is taken off together with the blanks in front of it, here two of them, and
    // a trailing blank goes even where there is no mark.
    EXPECT_EQ(CTmFilter::PlainTitle(QStringLiteral("Acct  (...)")), QStringLiteral("Acct"));
    EXPECT_EQ(CTmFilter::PlainTitle(QStringLiteral("Qty ")), QStringLiteral("Qty"));
}

TEST(TmFilterTest, AConditionOnAcctFiltersBothKindsAndRemovingEitherRemovesBoth)
{
    CTmFilter filter;
    // The filter takes ownership of the item. One call on column 15 also creates the entry for its
    // twin 55, which the next lines look up.
    filter.AddCondition(15, TmFilterSet({QStringLiteral("ACC1")}));
    ASSERT_NE(filter.Condition(55), nullptr);
    EXPECT_EQ(filter.Condition(55)->Kind, CFilterItem::KindValueSet);

    // The rows keep plain pointers to these items, so the items have to outlive the rows.
    // TmOrder(1) has the account ACC1, while the second order and the trade are given ACC2.
    COrderUpdateItem mine = TmOrder(1), other = TmOrder(2, QStringLiteral("ACC2"));
    CTradeUpdateItem trade = TmTrade(1, QStringLiteral("ACC2"));
    CTmOrderRow r1, r2;
    r1.Order = &mine;
    r2.Order = &other;
    CTmTradeRow t;
    t.Trade = &trade;
    EXPECT_TRUE(filter.MatchOrderRow(r1));
    // The match has a side effect: the result is stored in the row's Visible, in both the passing
    // and the failing case.
    EXPECT_TRUE(r1.Visible);
    EXPECT_FALSE(filter.MatchOrderRow(r2));
    EXPECT_FALSE(r2.Visible);
    // The condition was added on 15, the order side; the trade is refused through the copy on 55.
    EXPECT_FALSE(filter.MatchTradeRow(t));

    // Removal starts from the twin and still leaves no entry behind. The second order, refused a
    // moment ago, then passes because no condition is left to fail.
    filter.RemoveCondition(55);
    EXPECT_TRUE(filter.Conditions().empty());
    EXPECT_TRUE(filter.MatchOrderRow(r2));
    // A row without an order is refused even by a filter with no conditions, so the missing item
    // is decided before any condition is.
    CTmOrderRow detached;
    EXPECT_FALSE(filter.MatchOrderRow(detached));
}

TEST(TmFilterTest, RowValuesPerColumn)
{
    // One row of the table: the column, a maker for its condition, a change to a standard order
    // and the expected answer. Both functions are plain pointers, so the lambdas cannot capture.
    // The standard order supplies the values the cases count on: with a quantity of 100 in column
    // 6, "100 or less" passes while "less than 100" and "not 100" fail. Column 20 reads 20261218
    // 093001, so "at or after" that same second passes on equality.
    struct Case {
        int id;
        std::unique_ptr<CFilterItem> (*make)();
        void (*fill)(COrderUpdateItem&);
        bool pass;
    } cases[] = {
        // Text conditions ignore case except on Sym and Underlying; '*' ends the compared part.
        {4, [] { return TmFilterItem(2, QStringLiteral("abc")); }, [](COrderUpdateItem& o) { o.m_ClOrdId = QStringLiteral("ABC"); }, true},
        {8, [] { return TmFilterItem(2, QStringLiteral("ibm")); }, [](COrderUpdateItem&) {}, false},
        {8, [] { return TmFilterItem(2, QStringLiteral("IB*")); }, [](COrderUpdateItem&) {}, true},
        {8, [] { return TmFilterItem(2, QStringLiteral("*")); }, [](COrderUpdateItem& o) { o.m_Sym.clear(); }, true},
        {4, [] { return TmFilterItem(2, QStringLiteral("a")); }, [](COrderUpdateItem&) {}, false},
        // Numbers compare exactly; Display by its magnitude.
        {6, [] { return TmFilterItem(1, {}, 100); }, [](COrderUpdateItem&) {}, true},
        {19, [] { return TmFilterItem(1, {}, 100); }, [](COrderUpdateItem& o) { o.m_AvgExecPrice = 100.0000001; }, false},
        {29, [] { return TmFilterItem(1, {}, 300); }, [](COrderUpdateItem& o) { o.m_Display = -300; }, true},
        {6, [] { return TmFilterItem(1, {}, 100, CFilterItem::OpLessOrEqual); }, [](COrderUpdateItem&) {}, true},
        {6, [] { return TmFilterItem(1, {}, 100, CFilterItem::OpLess); }, [](COrderUpdateItem&) {}, false},
        {6, [] { return TmFilterItem(1, {}, 100, CFilterItem::OpNotEqual); }, [](COrderUpdateItem&) {}, false},
        // Times are the time part, dates the date part of the stamps.
        {1, [] { auto i = TmFilterItem(5); i->Time = QStringLiteral("093000"); return i; }, [](COrderUpdateItem&) {}, true},
        {1, [] { auto i = TmFilterItem(5, {}, 0, CFilterItem::OpGreater); i->Time = QStringLiteral("093000"); return i; }, [](COrderUpdateItem&) {}, false},
        {27, [] { auto i = TmFilterItem(4); i->Date = QStringLiteral("20261218"); return i; }, [](COrderUpdateItem&) {}, true},
        {20, [] { auto i = TmFilterItem(7, {}, 0, CFilterItem::OpGreaterOrEqual); i->Date = QStringLiteral("20261218"); i->Time = QStringLiteral("093001"); return i; }, [](COrderUpdateItem&) {}, true},
        // Yes/no and value sets.
        {12, [] { auto i = TmFilterItem(6); i->YesNo = 1; return i; }, [](COrderUpdateItem& o) { o.m_ExecInst = QStringLiteral("G"); }, true},
        {12, [] { auto i = TmFilterItem(6); i->YesNo = 1; return i; }, [](COrderUpdateItem&) {}, false},
        {15, [] { return TmFilterSet({QStringLiteral("acc1")}); }, [](COrderUpdateItem&) {}, false},
        {15, [] { return TmFilterSet({QString()}); }, [](COrderUpdateItem& o) { o.m_Acct.clear(); }, true},
        // Contains is case-sensitive.
        {9, [] { return TmFilterItem(8, QStringLiteral("MKT")); }, [](COrderUpdateItem& o) { o.m_PriceType = 1; }, true},
        {9, [] { return TmFilterItem(8, QStringLiteral("mkt")); }, [](COrderUpdateItem& o) { o.m_PriceType = 1; }, false},
        // Conditions on columns no order value stands for are skipped.
        {201, [] { return TmFilterItem(2, QStringLiteral("zzz")); }, [](COrderUpdateItem&) {}, true},
        {50, [] { return TmFilterItem(1, {}, 5); }, [](COrderUpdateItem&) {}, true},
        // Legs of complex option orders are never hidden.
        {8, [] { return TmFilterItem(2, QStringLiteral("zzz")); }, [](COrderUpdateItem& o) { o.m_OrderFlags2 = 0x10; }, true},
    };
    ASSERT_TRUE(LoadTestLanguage());
    for (const Case& c : cases) {
        // A new filter and a new order for each case keep a condition or a changed field from
        // leaking into the next one. No context is set, so the cases run with the default rights.
        CTmFilter filter;
        filter.AddCondition(c.id, c.make());
        COrderUpdateItem o = TmOrder(1);
        // The change is made before matching because the row points to the order instead of
        // holding values of its own.
        c.fill(o);
        CTmOrderRow row;
        row.Order = &o;
        EXPECT_EQ(filter.MatchOrderRow(row), c.pass) << "column " << c.id;
    }
}

TEST(TmFilterTest, BackOfficeConditionsHideEveryRowWithoutTheRight)
{
    COrderUpdateItem o = TmOrder(1);
    o.m_ExecBroker = QStringLiteral("EB");
    CTmOrderRow row;
    row.Order = &o;
    CTmFilter filter;
    // A lone '*' leaves nothing to compare and would let any text pass, so the refusal that
    // follows can come only from the missing right, not from the broker text.
    filter.AddCondition(22, TmFilterItem(2, QStringLiteral("*")));
    EXPECT_FALSE(filter.MatchOrderRow(row));
    CTmCellContext context;
    context.rights.backOffice = true;
    // The right belongs to the filter's context, not to the condition. The same condition and row
    // pass once the context is replaced, without adding the condition again.
    filter.SetContext(context);
    EXPECT_TRUE(filter.MatchOrderRow(row));

    CTradeUpdateItem t = TmTrade(1);
    CTmTradeRow trade;
    trade.Trade = &t;
    CTmFilter liq;
    // The same rule on the trade side. The set holds the empty value and this trade has nothing in
    // column 88, so the condition itself is met and the right alone decides.
    liq.AddCondition(88, TmFilterSet({QString()}));
    EXPECT_FALSE(liq.MatchTradeRow(trade));
    liq.SetContext(context);
    EXPECT_TRUE(liq.MatchTradeRow(trade));
}

TEST(TmFilterTest, ExecutionReportsUseTheAccountsGroups)
{
    auto account = TmAccount(QStringLiteral("ACC1"), QStringLiteral("GX"));
    CTmFilter filter;
    CTmCellContext context;
    // The right is given first, so none of the refusals below can be put down to it.
    context.rights.backOffice = true;
    filter.SetContext(context);
    // An execution is matched from its message, before there is a trade row. What the message
    // lacks, such as the account's groups, has to come from elsewhere.
    CTradeUpdateMsg msg;
    msg.m_Acct = QStringLiteral("ACC1");
    msg.m_Qty = 10;
    msg.m_ExecPrice = 2;
    EXPECT_TRUE(filter.MatchExecution(msg));
    filter.AddCondition(79, TmFilterSet({QStringLiteral("GX")}));
    // Without a lookup the filter cannot find the account's group, and an unknown group does not
    // match the set: the execution is refused, not let through.
    EXPECT_FALSE(filter.MatchExecution(msg));
    // The lookup answers null for an account it does not know. It captures the account by
    // reference, so the account must outlive the filter; declared before it, it is destroyed after
    // it.
    filter.SetAccountLookup([&](const QString& a) { return a == account->m_Acct ? account.get() : nullptr; });
    EXPECT_TRUE(filter.MatchExecution(msg));
    // The quantity 10 at a price of 2 gives 20, the number the condition asks for.
    filter.AddCondition(103, TmFilterItem(1, {}, 20));
    EXPECT_TRUE(filter.MatchExecution(msg));
    // Bo Acct is not known before the execution has a row.
    filter.AddCondition(108, TmFilterItem(2, QStringLiteral("nothing")));
    EXPECT_TRUE(filter.MatchExecution(msg));
}

// The host lists column ids by position: Acct (15) at 1, Sym (8) at 2 and the twin Acct (55) at 3,
// with -1 at both ends. Checks on m_headers and m_filtered use these positions, while conditions
// use the ids. The host must stay declared before the filter, since members are initialised in
// that order and the filter is given its address.
struct TmFilterFileFixture {
    CTmFakeFilterHost host{{-1, 15, 8, 55, -1}, {"", "Acct", "Sym", "Acct", ""}};
    CTmFilter filter{&host};
};

TEST(TmFilterTest, FileRoundTripKeepsConditionsAndTwinsAndMarksTheHeader)
{
    ASSERT_TRUE(LoadTestLanguage());
    {
        // The inner block ends the first filter and host before the load, so what the second pair
        // shows can have come only from the file.
        TmFilterFileFixture f;
        f.filter.PutCondition(15, *TmFilterSet({QStringLiteral("ACC1"), QStringLiteral("ACC2")}));
        // Column 6 is not among the host's columns. Its condition is kept and saved all the same,
        // it just has no header to mark.
        f.filter.PutCondition(6, *TmFilterItem(1, {}, 100, CFilterItem::OpGreater));
        EXPECT_TRUE(f.filter.Modified);
        EXPECT_EQ(f.host.m_headers[1], QStringLiteral("Acct (...)"));
        EXPECT_TRUE(f.host.m_filtered[1]);
        ASSERT_TRUE(f.filter.SaveFile(QStringLiteral("a.ftr")));
        // Saving clears Modified and shows the file's name as the title.
        EXPECT_FALSE(f.filter.Modified);
        EXPECT_EQ(f.host.title, QStringLiteral("a.ftr"));
    }
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(QStringLiteral("a.ftr"), 511, lines));
    // No heading line: the file is its condition lines.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(u'~')) << lines.first().toStdString();

    TmFilterFileFixture g;
    ASSERT_EQ(g.filter.LoadFile(QStringLiteral("a.ftr")), CTmFilter::LoadResult::Loaded);
    // Loading puts conditions in as well, but the filter then equals its file and must not count
    // as changed, or the next prompt would ask to save it.
    EXPECT_FALSE(g.filter.Modified);
    EXPECT_EQ(g.filter.LastFileName, QStringLiteral("a.ftr"));
    // Both values come back on the twin, in the order they were added.
    ASSERT_NE(g.filter.Condition(55), nullptr);
    EXPECT_EQ(g.filter.Condition(55)->Values(), (QStringList{"ACC1", "ACC2"}));
    // 53 is the twin of 6, and the operator has to travel with the twin as well. With the default
    // "=" in its place, trades would be filtered differently from orders.
    ASSERT_NE(g.filter.Condition(53), nullptr);
    EXPECT_EQ(g.filter.Condition(53)->Operator, CFilterItem::OpGreater);
    // Position 3 is the twin Acct, marked though the condition was put on 15. Position 2 is Sym,
    // which has no condition.
    EXPECT_TRUE(g.host.m_filtered[3]);
    EXPECT_FALSE(g.host.m_filtered[2]);
    // At least one refresh is required; the exact count is left open.
    EXPECT_GE(g.host.refreshes, 1);
}

TEST(TmFilterTest, FileWithOneColumnOfAPairGetsTheTwinAndTheFirstLineWins)
{
    // A condition line is '~' and the column id, then kind, operator, flag, number and texts; the
    // lines after it are its values up to the next '~'. Here 55 is taken first, so 15 is dropped
    // as its twin together with ACC9 and the junk line. "~x" has no readable column and takes LOST
    // with it. What remains is 55 with ACC1, and 6.
    const QStringList lines{"~55,3,1,0,0, , , ",
                            "ACC1",
                            "~15,3,1,0,0, , , ",
                            "ACC9",
                            "junk before nothing",
                            "~x,1,1,0,0, , , ",
                            "LOST",
                            "~6,1,3,0,100, , , "};
    const TmFilterFile::Content content = TmFilterFile::Parse(DataFile::EncodeLines(lines));
    // Two entries and not four: parsing drops a second column of a pair but adds no twins. Those
    // appear when the filter loads the content.
    ASSERT_EQ(content.conditions.size(), 2);
    EXPECT_EQ(content.conditions[0].ColumnKey, 55);
    EXPECT_EQ(content.conditions[0].Item.Values(), QStringList{"ACC1"});
    EXPECT_EQ(content.conditions[1].ColumnKey, 6);
}

// A condition line is read as far as it goes: once its column reads, the parts after the first
// that does not keep a new condition's values (kind 2, "=", no flag, 0, empty texts).
TEST(TmFilterTest, AShortConditionLineKeepsWhatItsColumnAndFirstPartsGive)
{
    struct Case {
        const char* line;
        int column, kind, op;
        double number;
        const char* text;
    };
    // Reading stops at the first bad part, even if later ones are readable. In the last case the
    // kind "x" fails, so the operator 4 and the number 7 are ignored too and the line ends up as
    // kind 2, operator 1, number 0. "~6,1,3" simply ends early: kind and operator count, the
    // number stays 0.
    const Case cases[] = {
        {"~7", 7, 2, 1, 0, ""},
        {"~6,1,3", 6, 1, 3, 0, ""},
        {"~6,1,3,0,250", 6, 1, 3, 250, ""},
        {"~2,2,1,0,0,ABC", 2, 2, 1, 0, "ABC"},
        {"~3,x,4,0,7, , , ", 3, 2, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A value line follows each condition line, to show that a line cut short still collects
        // the values below it.
        const TmFilterFile::Content content =
            TmFilterFile::Parse(DataFile::EncodeLines({QString::fromLatin1(c.line), QStringLiteral("V1")}));
        ASSERT_EQ(content.conditions.size(), 1);
        const FilterFile::Condition& got = content.conditions[0];
        EXPECT_EQ(got.ColumnKey, c.column);
        EXPECT_EQ(got.Item.Kind, c.kind);
        EXPECT_EQ(got.Item.Operator, c.op);
        EXPECT_EQ(got.Item.Number, c.number);
        EXPECT_EQ(got.Item.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(got.Item.Values(), QStringList{QStringLiteral("V1")});
    }
    // No column: dropped with its values.
    EXPECT_TRUE(TmFilterFile::Parse(DataFile::EncodeLines({QStringLiteral("~,1,1"), QStringLiteral("V1")})).conditions.isEmpty());
}

TEST(TmFilterTest, AnyFileLoadsByTheSameRulesAndOnlyAnUnreadableOneIsRefused)
{
    ASSERT_TRUE(LoadTestLanguage());
    // A first line that is no condition (another writer's marker, the heading earlier versions
    // wrote) is passed over as a value before the first condition; an empty file has none.
    struct Case {
        const char* name;
        QStringList lines;
        // The ids expected after the load, in ascending order. Each file names one column, and its
        // twin makes the second: 15 brings 55, 1 brings 82, 8 brings 51.
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"plain.ftr", {"~15,3,1,0,0, , , ", "ACC1"}, {15, 55}},
        {"ps.ftr", {"***CONVERTED***", "~1,3,1,0,0, , , ", "ACC1"}, {1, 82}},
        {"old.ftr", {"***TRADING MONITOR***", "~8,3,1,0,0, , , ", "IBM"}, {8, 51}},
        {"empty.ftr", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty case is written as zero bytes, so the file exists but holds no line at all.
        ASSERT_TRUE(c.lines.isEmpty() ? DataFile::WriteBytes(QString::fromLatin1(c.name), {})
                                      : DataFile::WriteLines(QString::fromLatin1(c.name), c.lines));
        TmFilterFileFixture f;
        // A condition that none of the files contains. It must be gone afterwards, which shows
        // that a load replaces the conditions and does not merge them; with the empty file none
        // are left. It also sets Modified, which the load has to clear.
        f.filter.PutCondition(6, *TmFilterItem(1, {}, 100));
        ASSERT_EQ(f.filter.LoadFile(QString::fromLatin1(c.name)), CTmFilter::LoadResult::Loaded);
        std::vector<int> columns;
        for (const auto& [id, item] : f.filter.Conditions()) columns.push_back(id);
        EXPECT_EQ(columns, c.columns);
        // One value per condition means that the marker line ahead of the first '~' was not taken
        // into any condition's values.
        for (const auto& [id, item] : f.filter.Conditions()) EXPECT_EQ(item->Values().size(), 1);
        EXPECT_EQ(f.filter.FileName, QString::fromLatin1(c.name));
        EXPECT_EQ(f.filter.LastFileName, QString::fromLatin1(c.name));
        EXPECT_FALSE(f.filter.Modified);
        EXPECT_TRUE(f.host.errors.isEmpty());
    }

    // A file over the size bound and a missing one are refused and change nothing.
    QByteArray big = DataFile::EncodeLines({QStringLiteral("~15,3,1,0,0, , , ")});
    big.append(QByteArray(TmFilterFile::MaxBytes, 'a'));
    ASSERT_TRUE(DataFile::WriteBytes(QStringLiteral("big.ftr"), big));
    TmFilterFileFixture f;
    // This gives the filter conditions, a file name and a change mark, so that each of them can be
    // checked for having survived the refusals.
    f.filter.PutCondition(8, *TmFilterItem(2, QStringLiteral("IBM")));
    f.filter.FileName = QStringLiteral("mine.ftr");
    EXPECT_EQ(f.filter.LoadFile(QStringLiteral("big.ftr")), CTmFilter::LoadResult::CannotOpen);
    EXPECT_EQ(f.filter.LoadFile(QStringLiteral("missing.ftr")), CTmFilter::LoadResult::CannotOpen);
    // An empty path has its own result and is not reported to the host: the error list below holds
    // just the two files that could not be opened.
    EXPECT_EQ(f.filter.LoadFile(QString()), CTmFilter::LoadResult::NoPath);
    EXPECT_EQ(f.host.errors, (QStringList{"open:big.ftr", "open:missing.ftr"}));
    EXPECT_NE(f.filter.Condition(8), nullptr);
    EXPECT_EQ(f.filter.FileName, QStringLiteral("mine.ftr"));
    EXPECT_TRUE(f.filter.LastFileName.isEmpty());
    // Still set from putting the condition in, because a refused load does not count as a fresh
    // start.
    EXPECT_TRUE(f.filter.Modified);
}

TEST(TmFilterTest, SavePromptsRemoveAndToggle)
{
    ASSERT_TRUE(LoadTestLanguage());
    TmFilterFileFixture f;
    // Nothing changed: no question.
    EXPECT_TRUE(f.filter.QuerySave(true, true));
    f.filter.PutCondition(8, *TmFilterItem(2, QStringLiteral("IBM")));
    f.host.answer = CTmFilterHost::Cancel;
    // The result tells the caller whether to go on. Cancel is the answer that stops it.
    EXPECT_FALSE(f.filter.QuerySave(true, true));
    EXPECT_EQ(f.host.questions.last(), QStringLiteral("Do you want to save the current filters?"));
    // Yes, then a cancelled save dialog, goes on without a file.
    f.host.answer = CTmFilterHost::Yes;
    // The host has no savePath yet, which stands for the cancelled dialog. The caller may go on
    // although nothing was saved, so true does not mean that a file exists.
    EXPECT_TRUE(f.filter.QuerySave(true, true));
    EXPECT_TRUE(f.filter.FileName.isEmpty());
    f.host.savePath = QStringLiteral("b.ftr");
    f.filter.SaveFilters();
    EXPECT_EQ(f.filter.FileName, QStringLiteral("b.ftr"));

    // Removing the last condition forgets the file; the toggle reloads the file loaded last.
    ASSERT_EQ(f.filter.LoadFile(QStringLiteral("b.ftr")), CTmFilter::LoadResult::Loaded);
    // The argument is a position in the host's columns, not a column id: position 2 is Sym, id 8.
    // Its twin goes with it, which is why no condition is left.
    f.filter.RemoveFilterAt(2);
    EXPECT_TRUE(f.filter.Conditions().empty());
    EXPECT_TRUE(f.filter.FileName.isEmpty());
    EXPECT_FALSE(f.host.m_filtered[2]);
    EXPECT_EQ(f.host.m_headers[2], QStringLiteral("Sym"));
    // With No as the answer, a question raised by the toggle cannot hold it up.
    f.host.answer = CTmFilterHost::No;
    // With no conditions the toggle loads LastFileName, which outlived the removal although
    // FileName was cleared.
    f.filter.ToggleFilter();
    EXPECT_EQ(f.filter.FileName, QStringLiteral("b.ftr"));
    EXPECT_NE(f.filter.Condition(8), nullptr);
    // With conditions present the same call removes them all. FileName and title are emptied and
    // the filter counts as changed.
    f.filter.ToggleFilter();
    EXPECT_TRUE(f.filter.Conditions().empty());
    EXPECT_TRUE(f.filter.FileName.isEmpty());
    EXPECT_TRUE(f.filter.Modified);
    EXPECT_EQ(f.host.title, QString());
    // After removing all there is nothing to save: no question.
    const qsizetype asked = f.host.questions.size();
    EXPECT_TRUE(f.filter.QuerySave(true, true));
    EXPECT_EQ(f.host.questions.size(), asked);
}

} // namespace

namespace {

TEST(TmFilterTest, ConditionsFromCells)
{
    ASSERT_TRUE(LoadTestLanguage());
    COrderUpdateItem o = TmOrder(1);
    o.m_ExecInst = QStringLiteral("G");
    o.m_Side = 'S';
    o.m_Real = -1234.5;
    CTmOrderRow row;
    row.Order = &o;
    CTmCellContext context;
    context.abbrevSide = true;
    // One item is reused for all the calls, so each successful call has to set the fields its
    // column needs over what the previous one left.
    CFilterItem item;
    ASSERT_TRUE(CTmFilter::ConditionFromOrderCell(row, 12, context, item));
    EXPECT_EQ(item.Kind, CFilterItem::KindYesNo);
    EXPECT_EQ(item.YesNo, 1);
    ASSERT_TRUE(CTmFilter::ConditionFromOrderCell(row, 15, context, item));
    EXPECT_EQ(item.Values(), QStringList{"ACC1"});
    // The account cell gives a value set, yet the order's date and time are filled in beside it.
    EXPECT_EQ(item.Date, QStringLiteral("20261218"));
    EXPECT_EQ(item.Time, QStringLiteral("093000"));
    ASSERT_TRUE(CTmFilter::ConditionFromOrderCell(row, 20, context, item));
    // Column 20 takes its time from another stamp of the order than the account cell did, one
    // second later.
    EXPECT_EQ(item.Time, QStringLiteral("093001"));
    ASSERT_TRUE(CTmFilter::ConditionFromOrderCell(row, 5, context, item));
    // The value is the text from GetSideText, although the context asks for abbreviated sides.
    EXPECT_EQ(item.Values(), QStringList{GetSideText(u'S')});
    ASSERT_TRUE(CTmFilter::ConditionFromOrderCell(row, 219, context, item));
    // The number keeps its sign and fraction, taken from the order's value and not from a
    // formatted cell.
    EXPECT_DOUBLE_EQ(item.Number, -1234.5);
    // Empty cells and columns without conditions make none.
    EXPECT_FALSE(CTmFilter::ConditionFromOrderCell(row, 14, context, item));
    EXPECT_FALSE(CTmFilter::ConditionFromOrderCell(row, 201, context, item));
    // A row without an order gives no condition, just as it never matches one.
    EXPECT_FALSE(CTmFilter::ConditionFromOrderCell(CTmOrderRow(), 15, context, item));

    CTradeUpdateItem t = TmTrade(1);
    t.m_UpdateTime = QStringLiteral("20261218101010");
    CTmTradeRow trade;
    trade.Trade = &t;
    // Column 50 takes its time from the update stamp, whereas column 51 below keeps the trade's
    // own time.
    ASSERT_TRUE(CTmFilter::ConditionFromTradeCell(trade, 50, context, item));
    EXPECT_EQ(item.Time, QStringLiteral("101010"));
    ASSERT_TRUE(CTmFilter::ConditionFromTradeCell(trade, 51, context, item));
    EXPECT_EQ(item.Time, QStringLiteral("093000"));
}

// The TIF cells show a day order in the language; a condition made from one keeps the code and
// passes the day orders and executions only.
TEST(TmFilterTest, TheDayWordOfATifCellFiltersByTheDayCode)
{
    // Puts the English texts back however the test ends, including on a failed ASSERT, so later
    // tests do not inherit the other language.
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const TestLanguageDay& l : kTestLanguageDays) {
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        const QString dayWord = QString::fromUtf16(l.day);
        COrderUpdateItem day = TmOrder(1), gtc = TmOrder(2);
        day.m_Tif = 'D';
        gtc.m_Tif = 'G';
        CTmOrderRow dayRow, gtcRow;
        dayRow.Order = &day;
        gtcRow.Order = &gtc;
        CTradeUpdateItem fill = TmTrade(3);
        fill.m_Tif = 'D';
        CTmTradeRow fillRow;
        fillRow.Trade = &fill;
        const CTmCellContext context;
        EXPECT_EQ(TmCells::OrderCellText(dayRow, 11, context), dayWord) << l.chinese;
        EXPECT_EQ(TmCells::OrderCellText(gtcRow, 11, context), "GTC") << l.chinese;
        EXPECT_EQ(TmCells::TradeCellText(fillRow, 62, context), dayWord) << l.chinese;
        // 11 is the order column and 62 the trade column. The condition is made from either side
        // and then tried on both kinds of row, so the twin has to carry it across each way.
        for (const bool fromTrade : {false, true}) {
            CFilterItem item;
            ASSERT_TRUE(fromTrade ? CTmFilter::ConditionFromTradeCell(fillRow, 62, context, item)
                                  : CTmFilter::ConditionFromOrderCell(dayRow, 11, context, item));
            // The set holds the fixed code and not the word on screen. With the word in it, a
            // filter made in one language would stop matching in the other.
            EXPECT_EQ(item.Values(), QStringList{"DAY"}) << l.chinese << fromTrade;
            CTmFilter filter;
            filter.AddCondition(fromTrade ? 62 : 11, std::make_unique<CFilterItem>(item));
            EXPECT_TRUE(filter.MatchOrderRow(dayRow)) << l.chinese << fromTrade;
            EXPECT_FALSE(filter.MatchOrderRow(gtcRow)) << l.chinese << fromTrade;
            EXPECT_TRUE(filter.MatchTradeRow(fillRow)) << l.chinese << fromTrade;
        }
    }
}

// The price cells show the market word in the language; a condition made from one keeps the
// code and passes the market orders and executions only.
TEST(TmFilterTest, TheMarketWordOfAPriceCellFiltersByTheMarketCode)
{
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        COrderUpdateItem mkt = TmOrder(1), lmt = TmOrder(2);
        mkt.m_PriceType = 1;
        // The second order has another price type and a limit price, so its price cell gives a
        // number and not the market word.
        lmt.m_PriceType = 5;
        lmt.m_LmtPrice = 10.5;
        CTmOrderRow mktRow, lmtRow;
        mktRow.Order = &mkt;
        lmtRow.Order = &lmt;
        CTradeUpdateItem fill = TmTrade(3);
        fill.m_PriceType = 1;
        CTmTradeRow fillRow;
        fillRow.Trade = &fill;
        const CTmCellContext context;
        const QString shown = TmCells::OrderCellText(mktRow, 9, context);
        EXPECT_EQ(shown, chinese ? QString::fromUtf8("市价") : QStringLiteral("MKT")) << chinese;
        EXPECT_EQ(TmCells::TradeCellText(fillRow, 61, context), shown) << chinese;
        for (const bool fromTrade : {false, true}) {
            CFilterItem item;
            ASSERT_TRUE(fromTrade ? CTmFilter::ConditionFromTradeCell(fillRow, 61, context, item)
                                  : CTmFilter::ConditionFromOrderCell(mktRow, 9, context, item));
            // The code is in Text and not in a value list, because price columns take the contains
            // kind. That comparison is case-sensitive, so the capitals matter.
            EXPECT_EQ(item.Text, "MKT") << chinese << fromTrade;
            CTmFilter filter;
            filter.AddCondition(fromTrade ? 61 : 9, std::make_unique<CFilterItem>(item));
            EXPECT_TRUE(filter.MatchOrderRow(mktRow)) << chinese << fromTrade;
            EXPECT_FALSE(filter.MatchOrderRow(lmtRow)) << chinese << fromTrade;
            EXPECT_TRUE(filter.MatchTradeRow(fillRow)) << chinese << fromTrade;
        }
    }
}

} // namespace
