// The order desk's row filters: the kinds of the column types, the row tests of staged and
// child orders, and the filter file that only its own list reads.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <utility>

#include "common/CoreTestUtil.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/RecordForm.h"
#include "core/global/DeskFilters.h"
#include "core/global/DeskStageRows.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// Builds one condition on the heap; the caller hands it over to SetCondition. A kind reads just
// the fields it needs, so arguments that don't matter to a case can stay at 0 or empty. Date is
// not filled here, so a date condition must have it set on the returned item.
std::unique_ptr<CFilterItem> DeskFilterItem(int kind, int op, double number, const QString& text = {},
                                            const QStringList& values = {})
{
    auto item = std::make_unique<CFilterItem>();
    item->Kind = kind;
    item->Operator = op;
    item->Number = number;
    // The one text argument serves both text and time conditions, so a case need not say which
    // field its kind reads.
    item->Time = item->Text = text;
    for (const QString& v : values)
        item->AddValue(v);
    return item;
}

// One condition on one column, with the result expected from a staged order and from a child
// order. The same condition runs against both, so a row can show where the two tests differ.
struct FilterCase {
    const char* name;
    int column;
    int kind, op;
    double number;
    QString text;
    QStringList values;
    bool stagedPasses, childPasses;
};

TEST(DeskStageFilter, RowTestsTable)
{
    // The two orders differ where the cases need it: quantity 300 against 500 puts them on either
    // side of the limit of 400, and only the staged order has a locate time.
    CDeskStageOrder staged;
    staged.m_Sym = "IBM";
    staged.m_Side = 'B';
    staged.m_Qty = 300;
    staged.m_LocateTime = "100000";
    staged.m_ExecBroker = "ABCD";
    COrderUpdateItem child;
    child.m_Sym = "IBM";
    child.m_Side = 'B';
    child.m_Qty = 500;
    child.m_CumExecQty = 100;
    // Lower case on purpose: the text condition "ABCD" must pass this order as well as the staged
    // one.
    child.m_ExecBroker = "abcd";
    using F = CDeskStageFilter;
    // Value sets compare case exactly, so "ibm" hides both IBM orders, while text conditions
    // ignore case. The last two rows ask for a number equal to 99, which neither order is given,
    // and still pass because those column types are not filtered.
    const FilterCase cases[] = {
        {"qty over 400", F::ColQty, CFilterItem::KindNumber, CFilterItem::OpGreater, 400, {}, {}, false, true},
        {"executed", F::ColExeQty, CFilterItem::KindNumber, CFilterItem::OpGreater, 0, {}, {}, false, true},
        {"staged status", F::ColStatus, CFilterItem::KindValueSet, 1, 0, {}, {"[STAGED]"}, true, false},
        {"sym lower case", F::ColSym, CFilterItem::KindValueSet, 1, 0, {}, {"ibm"}, false, false},
        {"pref ignores case", F::ColPref, CFilterItem::KindText, 1, 0, "ABCD", {}, true, true},
        {"locate after 0930", F::ColLocateTime, CFilterItem::KindTime, CFilterItem::OpGreater, 0, "093000", {},
         true, false},
        {"type 0 never hides", F::ColS, CFilterItem::KindNumber, CFilterItem::OpEqual, 99, {}, {}, true, true},
        {"type 22 never hides", 22, CFilterItem::KindNumber, CFilterItem::OpEqual, 99, {}, {}, true, true},
    };
    for (const FilterCase& c : cases) {
        CDeskStageFilter filter;
        // A filter without conditions passes the order, so a later failure comes from the
        // condition just set.
        EXPECT_TRUE(filter.PassesStagedOrder(&staged));
        filter.SetCondition(c.column, DeskFilterItem(c.kind, c.op, c.number, c.text, c.values));
        EXPECT_EQ(filter.PassesStagedOrder(&staged), c.stagedPasses) << c.name;
        EXPECT_EQ(filter.PassesChildOrder(&child), c.childPasses) << c.name;
    }
    // A null order is refused even when no condition is set.
    EXPECT_FALSE(CDeskStageFilter().PassesStagedOrder(nullptr));
}

// A staged row's status is the text the row shows in the program's language.
TEST(DeskStageFilter, AStagedRowsStatusIsTheShownText)
{
    CDeskStageRows::Display& display = CDeskStageRows::CellDisplay();
    const QString english = display.stagedStatus;
    // The display texts are shared by the whole process. Without the restore, a later test that
    // expects "[STAGED]" would fail.
    const auto restore = qScopeGuard([&] { display.stagedStatus = english; });
    display.stagedStatus = QStringLiteral("[已暂存]");
    CDeskStageOrder staged;
    staged.m_Sym = "IBM";
    // Once the shown text changes, the English value no longer matches: the filter reads the
    // display text at test time, not a fixed constant.
    for (const auto& [value, passes] : {std::pair{QStringLiteral("[已暂存]"), true}, std::pair{QStringLiteral("[STAGED]"), false}}) {
        CDeskStageFilter filter;
        filter.SetCondition(CDeskStageFilter::ColStatus,
                            DeskFilterItem(CFilterItem::KindValueSet, CFilterItem::OpEqual, 0, {}, {value}));
        EXPECT_EQ(filter.PassesStagedOrder(&staged), passes) << value.toStdString();
    }
}

// Kind 0 means that the column type takes no condition, which is why conditions on ColS and 22
// hide nothing in the table above. The type numbers belong to each filter class.
TEST(DeskStageFilter, KindsOfColumnTypes)
{
    CDeskStageFilter stage;
    EXPECT_EQ(stage.KindForColumnType(CDeskStageFilter::ColS), 0);
    EXPECT_EQ(stage.KindForColumnType(CDeskStageFilter::ColPrice), CFilterItem::KindContains);
    EXPECT_EQ(stage.KindForColumnType(CDeskStageFilter::ColFwdDesk), CFilterItem::KindYesNo);
    EXPECT_EQ(stage.KindForColumnType(22), 0);
    CDeskOrderFilter order;
    EXPECT_EQ(order.KindForColumnType(CDeskOrderFilter::ColDate), CFilterItem::KindDate);
    EXPECT_EQ(order.KindForColumnType(CDeskOrderFilter::ColVwap), CFilterItem::KindNumber);
    EXPECT_EQ(order.KindForColumnType(26), 0);
}

TEST(DeskOrderFilter, QuoteColumnsPassWithoutAQuote)
{
    COrderUpdateItem parent;
    parent.m_OrderTime = "20261218093000";
    CDeskOrderFilter filter;
    filter.SetCondition(CDeskOrderFilter::ColLast, DeskFilterItem(CFilterItem::KindNumber, CFilterItem::OpGreater, 50));
    CDeskOrderFilter::RowValues values;
    // No quote has been set in the values, so "last over 50" cannot be judged and the order stays
    // visible. With a quote, 10 fails the same condition.
    EXPECT_TRUE(filter.PassesOrder(parent, values));
    values.hasQuote = true;
    values.last = 10;
    EXPECT_FALSE(filter.PassesOrder(parent, values));
    CDeskOrderFilter byDate;
    auto date = DeskFilterItem(CFilterItem::KindDate, CFilterItem::OpEqual, 0);
    date->Date = "20261218";
    byDate.SetCondition(CDeskOrderFilter::ColDate, std::move(date));
    // The date is matched against the leading eight digits of the order time, 20261218. The last
    // price of 10 no longer matters, as this filter has no condition on it.
    EXPECT_TRUE(byDate.PassesOrder(parent, values));
}

TEST(DeskFilterFile, RoundTripAndOtherFormatsRefused)
{
    // The file names below are relative, so this must come before the first save.
    TempCwd cwd;
    CDeskStageFilter filter;
    filter.SetCondition(CDeskStageFilter::ColSym,
                        DeskFilterItem(CFilterItem::KindValueSet, 1, 0, {}, {"IBM", "MSFT"}));
    filter.SetCondition(CDeskStageFilter::ColQty, DeskFilterItem(CFilterItem::KindNumber, 3, 100));
    ASSERT_TRUE(filter.SaveToFile("a.ftr"));
    EXPECT_FALSE(filter.m_Modified);

    CDeskStageFilter back;
    ASSERT_TRUE(back.LoadFromFile("a.ftr"));
    EXPECT_EQ(back.m_FilePath, "a.ftr");
    ASSERT_TRUE(back.Condition(CDeskStageFilter::ColSym));
    EXPECT_EQ(back.Condition(CDeskStageFilter::ColSym)->Values(), (QStringList{"IBM", "MSFT"}));
    EXPECT_DOUBLE_EQ(back.Condition(CDeskStageFilter::ColQty)->Number, 100);
    // Comparing the saved lines also covers the kinds and operators, which are not checked one by
    // one.
    EXPECT_EQ(back.SaveLines(), filter.SaveLines());

    // The other desk list's file, a plain file of condition lines (the monitor's) and a marked
    // file of the position windows are not read; the set stays as it was.
    CDeskOrderFilter orders;
    EXPECT_FALSE(orders.LoadFromFile("a.ftr"));
    DataFile::WriteLines("plain.ftr", {"~3,3,1,0,0, , , ", "IBM"});
    DataFile::WriteLines("pos.ftr", {"***CONVERTED***", "~3,3,1,0,0, , , ", "IBM"});
    EXPECT_FALSE(back.LoadFromFile("plain.ftr"));
    EXPECT_FALSE(back.LoadFromFile("pos.ftr"));
    EXPECT_FALSE(back.LoadFromFile("missing.ftr"));
    EXPECT_EQ(back.m_FilePath, "a.ftr");
    // Both conditions, symbol and quantity, survive the three refused loads, so a file must be
    // accepted before the set is replaced.
    EXPECT_EQ(back.Conditions().size(), 2u);

    // Two condition lines of one column type: the first wins with its values.
    ASSERT_TRUE(back.LoadLines({QString::fromUtf16(CDeskStageFilter::MarkerText), "~3,3,1,0,0, , , ", "A",
                                "~3,3,1,0,0, , , ", "B"}));
    EXPECT_EQ(back.Condition(CDeskStageFilter::ColSym)->Values(), QStringList{"A"});
    // Removing the last condition forgets the file.
    EXPECT_TRUE(back.RemoveCondition(CDeskStageFilter::ColSym));
    // This also shows that LoadLines replaced the set: a quantity condition left from a.ftr would
    // have kept the filter from becoming empty.
    EXPECT_TRUE(back.m_FilePath.isEmpty());
}

} // namespace
