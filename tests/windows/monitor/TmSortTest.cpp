// Sorting the monitor's rows by a column: keys per column, ties, direction, rows without records.
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmSort.h"

namespace {

// Sorts small lists of rows through TmSort and reads the outcome as record ids, with -1 for a row
// that has no record. The fixture keeps the records and rows in vectors and sorts a separate list
// of pointers, so neither vector may grow once the constructor has taken addresses. Columns are
// passed by number together with an ascending flag. The execution test at the end builds the same
// arrangement by hand for trades.
struct TmSortFixture {
    std::vector<COrderUpdateItem> orders;
    std::vector<CTmOrderRow> rows;
    std::vector<CTmOrderRow*> list;
    // orders is declared before rows, so it is already filled when rows takes its size.
    explicit TmSortFixture(std::vector<COrderUpdateItem> records) : orders(std::move(records)), rows(orders.size())
    {
        for (size_t i = 0; i < orders.size(); ++i) {
            rows[i].Order = &orders[i];
            list.push_back(&rows[i]);
        }
    }
    std::vector<int> RecordIds() const
    {
        std::vector<int> ids;
        for (const CTmOrderRow* r : list) ids.push_back(r->Order ? r->Order->m_RecordId : -1);
        return ids;
    }
};

COrderUpdateItem TmSortOrder(int id, const char* time, double limit, double stop, const char* sym)
{
    COrderUpdateItem o = TmOrder(id, QStringLiteral("ACC1"), QString::fromLatin1(sym));
    o.m_OrderTime = QString::fromLatin1(time);
    o.m_LmtPrice = limit;
    o.m_StpPrice = stop;
    return o;
}

TEST(TmSortTest, TimeTiesGoByRecordIdAndDescendingReversesThem)
{
    TmSortFixture f({TmSortOrder(3, "20261218100000", 0, 0, "A"), TmSortOrder(1, "20261218100000", 0, 0, "B"),
                     TmSortOrder(2, "20261218090000", 0, 0, "C")});
    // Order 2 is an hour earlier; 1 and 3 share a time and fall back to the record id. Descending
    // turns the tie round as well, giving 3, 1, 2.
    TmSort::SortOrderRows(f.list, 1, true, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{2, 1, 3}));
    TmSort::SortOrderRows(f.list, 1, false, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{3, 1, 2}));
}

TEST(TmSortTest, PriceRanksStopOrdersByTheirStopPrice)
{
    TmSortFixture f({TmSortOrder(1, "", 10, 0, "A"), TmSortOrder(2, "", 0, 5, "B"), TmSortOrder(3, "", 0, 0, "C"),
                     TmSortOrder(4, "", 7, 20, "D")});
    // The limit price is the key when there is one, and the stop price stands in when it is 0. The
    // keys are 10, 5, 0 and 7, so order 4 ranks by its 7 and not by its stop of 20.
    TmSort::SortOrderRows(f.list, 9, true, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{3, 2, 4, 1}));
}

TEST(TmSortTest, TextsCompareOrdinallyAndCaseSensitively)
{
    TmSortFixture f({TmSortOrder(1, "", 0, 0, "b"), TmSortOrder(2, "", 0, 0, "B"), TmSortOrder(3, "", 0, 0, "a"),
                     TmSortOrder(4, "", 0, 0, "A")});
    // Character codes decide: A (65), B (66), a (97), b (98).
    TmSort::SortOrderRows(f.list, 8, true, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{4, 2, 3, 1}));
}

TEST(TmSortTest, UnsortableColumnsKeepTheOrderAndRowsWithoutRecordsGoLast)
{
    TmSortFixture f({TmSortOrder(2, "", 0, 0, "B"), TmSortOrder(1, "", 0, 0, "A")});
    CTmOrderRow detached;
    // The detached row starts in front, so ending up last takes a real move.
    f.list.insert(f.list.begin(), &detached);
    TmSort::SortOrderRows(f.list, 28, true, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{2, 1, -1}));
    TmSort::SortOrderRows(f.list, 8, false, {});
    EXPECT_EQ(f.RecordIds(), (std::vector<int>{2, 1, -1}));
    // The comparison itself reports a tie for a missing record, so the sort has to place such rows
    // at the end on its own, whatever the direction.
    EXPECT_EQ(TmSort::CompareOrderRows(detached, *f.list[0], 8, true, {}), 0);
}

TEST(TmSortTest, FlagsAndCodesCompare)
{
    ASSERT_TRUE(LoadTestLanguage());
    COrderUpdateItem aon = TmOrder(1), plain = TmOrder(2), filled = TmOrder(3), open = TmOrder(4);
    aon.m_ExecInst = QStringLiteral("G");
    filled.m_Status = 5;
    open.m_Status = 14;
    CTmOrderRow a, p, fr, orow;
    a.Order = &aon;
    p.Order = &plain;
    fr.Order = &filled;
    orow.Order = &open;
    EXPECT_GT(TmSort::CompareOrderRows(a, p, 12, true, {}), 0);
    EXPECT_LT(TmSort::CompareOrderRows(a, p, 12, false, {}), 0);
    // "Filled" before "New" by their texts.
    EXPECT_LT(TmSort::CompareOrderRows(fr, orow, 17, true, {}), 0);
    aon.m_Display = -500;
    plain.m_Display = 300;
    // The size counts, not the sign: -500 ranks above 300, where a signed comparison would put it
    // below.
    EXPECT_GT(TmSort::CompareOrderRows(a, p, 29, true, {}), 0);
}

TEST(TmSortTest, ExecutionTimesTieByExecutionRecordId)
{
    std::vector<CTradeUpdateItem> trades{TmTrade(5), TmTrade(4), TmTrade(6)};
    trades[2].m_TradeTime = QStringLiteral("20261218080000");
    std::vector<CTmTradeRow> rows(3);
    std::vector<CTmTradeRow*> list;
    for (size_t i = 0; i < 3; ++i) {
        rows[i].Trade = &trades[i];
        list.push_back(&rows[i]);
    }
    // Trade 6 has the earlier time. Trades 5 and 4 tie and must swap, which merely keeping their
    // order would not do.
    TmSort::SortTradeRows(list, 50, true, {});
    EXPECT_EQ(list[0]->Trade->m_RecordId, 6);
    EXPECT_EQ(list[1]->Trade->m_RecordId, 4);
    EXPECT_EQ(list[2]->Trade->m_RecordId, 5);
}

} // namespace
