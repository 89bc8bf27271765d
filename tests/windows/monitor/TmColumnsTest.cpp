// The monitor's columns built from a set, read back, and the tabs' sort codes.
#include <gtest/gtest.h>

#include "windows/monitor/TmColumns.h"

namespace {

// Tests how CTmColumnLayout turns a tab's stored column set into the columns shown, and how it
// turns dragged columns and header clicks back into stored sets and sort codes. FillSet writes a
// set, Build makes the columns from it, and Capture or ClickColumn then works on the positions
// Build produced, so Build has to come first. This helper lists the built ids, including the -1 at
// both ends for the lead and filler columns.
std::vector<int> TmBuiltIds(const CTmColumnLayout& layout)
{
    std::vector<int> ids;
    for (const auto& c : layout.Columns()) ids.push_back(c.id);
    return ids;
}

TEST(TmColumnsTest, DefaultSetsOfTheTabs)
{
    CTmColumnLayout layout;
    layout.Build(TmTabAllOrders, {}, 14);
    EXPECT_EQ(TmBuiltIds(layout), (std::vector<int>{-1, 28, 1, 8, 5, 6, 7, 9, 18, 15, 16, 17, -1}));
    // The third argument of Build is the lead column's width. It is used on the orders tab, while
    // the prior executions tab gets a lead of width 0.
    EXPECT_EQ(layout.Columns().front().width, 14);
    layout.Build(TmTabPriorTrades, {}, 14);
    EXPECT_EQ(TmBuiltIds(layout), (std::vector<int>{-1, 74, 50, 51, 52, 53, 54, 55, 56, -1}));
    EXPECT_EQ(layout.Columns().front().width, 0);
}

TEST(TmColumnsTest, SkippedColumnLeavesNoGapAndLaterCellsKeepTheirIds)
{
    CTmColumnLayout layout;
    // Column 22 needs the back office right and is left out without it. Widths stay with their
    // ids: 8 keeps its 90 and does not inherit the skipped 80, and the 0 given for 15 becomes the
    // default 70.
    CTmColumnLayout::FillSet(layout.SetOfTab(TmTabAllOrders), {1, 22, 8, 15}, {60, 80, 90, 0});
    layout.Build(TmTabAllOrders, {}, 14);
    EXPECT_EQ(TmBuiltIds(layout), (std::vector<int>{-1, 1, 8, 15, -1}));
    // The cell at list position 2 is Sym, not the skipped column's neighbour.
    EXPECT_EQ(layout.ColumnIdAt(2), 8);
    EXPECT_EQ(layout.ColumnIdAt(3), 15);
    EXPECT_EQ(layout.ColumnPosOf(22), -1);
    EXPECT_EQ(layout.Columns()[2].width, 90);
    EXPECT_EQ(layout.Columns()[3].width, 70);

    TmColumns::Rights bo;
    bo.backOffice = true;
    layout.Build(TmTabAllOrders, bo, 14);
    EXPECT_EQ(TmBuiltIds(layout), (std::vector<int>{-1, 1, 22, 8, 15, -1}));
}

TEST(TmColumnsTest, IdsOfTheOtherKindAndWidthsBelowOne)
{
    CTmColumnLayout layout;
    // Ids 8 and 300 are dropped on an executions tab. The widths left for 50 and 51 are 0 and -1,
    // and both turn into 70.
    CTmColumnLayout::FillSet(layout.SetOfTab(TmTabTrades), {50, 8, 51, 300}, {0, 50, -1, 40});
    layout.Build(TmTabTrades, {}, 14);
    EXPECT_EQ(TmBuiltIds(layout), (std::vector<int>{-1, 50, 51, -1}));
    EXPECT_EQ(layout.Columns()[1].width, 70);
    EXPECT_EQ(layout.Columns()[2].width, 70);
}

TEST(TmColumnsTest, CaptureKeepsDraggedOrderAndWidthsAndDropsSkippedColumns)
{
    CTmColumnLayout layout;
    CTmColumnLayout::FillSet(layout.SetOfTab(TmTabAllOrders), {1, 22, 8, 15});
    layout.Build(TmTabAllOrders, {}, 14);
    // Positions: 0 lead, 1 Time, 2 Sym, 3 Acct, 4 filler; Acct dragged before Time and widened.
    layout.Capture({0, 3, 1, 2, 4}, {14, 70, 70, 120, 70});
    const CTmColumnSet& set = layout.SetOfTab(TmTabAllOrders);
    EXPECT_TRUE(set[0].IsEmpty());
    EXPECT_EQ(set[1], CJuxColumn(15, 120));
    EXPECT_EQ(set[2], CJuxColumn(1, 70));
    EXPECT_EQ(set[3], CJuxColumn(8, 70));
    EXPECT_TRUE(set[4].IsEmpty());
    // The prior-date orders share the set.
    EXPECT_EQ(&layout.SetOfTab(TmTabPriorOrders), &layout.SetOfTab(TmTabAllOrders));
}

TEST(TmColumnsTest, HeaderClicksAndSortCodes)
{
    CTmColumnLayout layout;
    // Built positions are 1 for id 28, 2 for id 1, 3 for id 206, 4 and 5 for ids 201 and 202, and
    // 6 for the filler.
    CTmColumnLayout::FillSet(layout.SetOfTab(TmTabAllOrders), {28, 1, 206, 201, 202});
    layout.Build(TmTabAllOrders, {}, 14);
    for (int position : {1, 4, 5, 6}) EXPECT_FALSE(layout.ClickColumn(position)) << position;
    ASSERT_TRUE(layout.ClickColumn(3)); // Call/Put
    EXPECT_TRUE(layout.Ascending);
    // A column has two neighbouring codes, the odd one ascending and the even one descending: 135
    // and 136 here.
    EXPECT_EQ(layout.SortCodes[0], 135);
    ASSERT_TRUE(layout.ClickColumn(3));
    EXPECT_FALSE(layout.Ascending);
    EXPECT_EQ(layout.SortCodes[0], 136);
    ASSERT_TRUE(layout.ClickColumn(2)); // a new column sorts ascending
    EXPECT_TRUE(layout.Ascending);
    EXPECT_EQ(layout.SortCodes[0], 1);

    // A stored code gives back its column and direction.
    layout.SortCodes[0] = 136;
    layout.SortColumnFromCode();
    layout.SortDirectionFromCode();
    EXPECT_EQ(layout.SortPosition, 3);
    EXPECT_FALSE(layout.Ascending);
    // SettCurrAmt's code names no order column; codes outside 1 to 206 none.
    for (int code : {150, 0, 207, -3}) {
        layout.SortCodes[0] = code;
        layout.SortColumnFromCode();
        EXPECT_EQ(layout.SortPosition, -1) << code;
    }
    // The loop left SortPosition at -1, so storing writes 0 over the last code tried, -3.
    layout.StoreSortCode();
    EXPECT_EQ(layout.SortCodes[0], 0);
}

TEST(TmColumnsTest, SharedSortPairsOfOrderAndExecutionColumns)
{
    // The flag picks order columns when true and execution columns when false, so code 4 means
    // column 8 or column 51.
    EXPECT_EQ(TmColumns::ColumnOfSortCode(4, true), 8);
    EXPECT_EQ(TmColumns::ColumnOfSortCode(4, false), 51);
    EXPECT_EQ(TmColumns::ColumnOfSortCode(2, false), 50);
    EXPECT_EQ(TmColumns::ColumnOfSortCode(150, false), 103);
    EXPECT_EQ(TmColumns::ColumnOfSortCode(9, true), -1);
    ASSERT_NE(TmColumns::Find(114), nullptr);
    EXPECT_EQ(TmColumns::Find(114)->permit, CTmColumnInfo::LiqFee);
    // 150 is a valid sort code above, but no column has it as its id; the two number ranges must
    // not be mixed.
    EXPECT_EQ(TmColumns::Find(150), nullptr);
}

} // namespace
