// The monitor's status bar counts per tab.
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCounts.h"
#include "windows/monitor/TmRows.h"

namespace {

// Checks the status bar's sums and wording. OfOrders and OfTrades add rows up into counts, and
// PaneText turns a count into the text of one tab's pane; default counts give zeros on tabs 0 to
// 4. Panes are numbered from 1, so the table is read at pane - 1. Each test loads the language
// first, because the texts depend on it.
TEST(TmCountsTest, EmptyListsShowZeroOnEveryTab)
{
    ASSERT_TRUE(LoadTestLanguage());
    const CTmCounts none;
    const char* panes[5][2] = {{"0 Orders", "0 Open Orders"},
                               {"0 Open Orders", "0 Open Shares"},
                               {"0 Exes", "0 Shares"},
                               {"0 Exes (PD)", "0 Shares (PD)"},
                               {"0 Orders", "0 Open Orders"}};
    for (int tab = 0; tab < 5; ++tab)
        for (int pane = 1; pane <= 2; ++pane)
            EXPECT_EQ(none.PaneText(tab, pane), QString::fromLatin1(panes[tab][pane - 1])) << tab << " " << pane;
}

TEST(TmCountsTest, FilledOrdersAndLegsAndGroupedShares)
{
    ASSERT_TRUE(LoadTestLanguage());
    COrderUpdateItem filled = TmOrder(1), open = TmOrder(2), leg = TmOrder(3);
    filled.m_LvsQty = 0;
    open.m_LvsQty = 12345;
    leg.m_OrderFlags2 = TmOrderFlags::ComplexLeg;
    CTmOrderRow r1, r2, r3, detached;
    r1.Order = &filled;
    r2.Order = &open;
    r3.Order = &leg;
    // The detached row has no order and is left out, so three of the four rows count. The filled
    // order and the complex leg add nothing to the open counts.
    const CTmCounts c = CTmCounts::OfOrders({&r1, &r2, &r3, &detached});
    EXPECT_EQ(c.orders, 3);
    EXPECT_EQ(c.openOrders, 1);
    EXPECT_EQ(c.openShares, 12345);
    EXPECT_EQ(c.PaneText(TmTabOpenOrders, 2), QStringLiteral("12,345 Open Shares"));
    EXPECT_EQ(c.PaneText(TmTabAllOrders, 1), QStringLiteral("3 Orders"));

    CTradeUpdateItem t1 = TmTrade(1), t2 = TmTrade(2);
    CTmTradeRow e1, e2, e3;
    e1.Trade = &t1;
    e2.Trade = &t2;
    // e3 has no trade yet still counts as an execution; the 600 shares come from t1 and t2.
    const CTmCounts e = CTmCounts::OfTrades({&e1, &e2, &e3});
    EXPECT_EQ(e.PaneText(TmTabTrades, 1), QStringLiteral("3 Exes"));
    EXPECT_EQ(e.PaneText(TmTabTrades, 2), QStringLiteral("600 Shares"));
}

} // namespace

namespace {

TEST(TmCountsTest, ChineseTexts)
{
    ASSERT_TRUE(LoadTestLanguage(true));
    CTmCounts counts;
    counts.orders = 1234;
    EXPECT_EQ(counts.PaneText(TmTabAllOrders, 1), QStringLiteral("1,234 个订单"));
}

} // namespace
