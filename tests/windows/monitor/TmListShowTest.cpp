// What the list shows: orders routed to the order desk and the desk's executions only with the
// desk's ShowOrders setting on (legs and other routes are not affected), and its lead column.
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platformgui/Wnd.h"
#include "windows/monitor/TmList.h"

namespace {

// Runs a real CTmList over a settings store and an order desk route that belong to the test, and
// checks which rows it shows, marks and sorts. Orders and trades are applied to the list's store
// first; TakeTodayRows or RefreshRows then decides which of them become rows of the current tab. A
// store row and a shown row are therefore two things, and the tests compare RowCount with the
// row's Visible. The settings store and the route are reached through globals, so they are set
// before the list is created and taken back in TearDown.
class TmListShowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Global().m_pSettingsStore = &store;
        auto route = MakeOwned<CPropDestItemEx>();
        route->m_Dest = QStringLiteral("WORKED");
        route->m_RealDest = QStringLiteral("DESK");
        route->m_Instrument = 'E';
        // The cache takes ownership on the next line, so the plain pointer is kept to find this
        // route again in TearDown.
        deskRoute = route.get();
        Global().GetCache().m_destProperties.push_back(std::move(route));
        CreateTmList(account, host, list);
        list->SetupColumns();
    }
    void TearDown() override
    {
        auto& routes = Global().GetCache().m_destProperties;
        // Matching by address removes this one route and leaves the others in the shared cache
        // alone.
        std::erase_if(routes, [this](const auto& r) { return r.get() == deskRoute; });
        // The test's store dies with the fixture, so the global must stop pointing to it before
        // that.
        Global().m_pSettingsStore = savedStore;
    }

    // Read when the fixture is constructed, which is before SetUp replaces the global.
    CSettingsStore* const savedStore = Global().m_pSettingsStore;
    CSettingsStore store;
    const CPropDestItemEx* deskRoute = nullptr;
    std::unique_ptr<CAcctItem> account;
    CWnd host;
    std::unique_ptr<CTmList> list;
};

TEST_F(TmListShowTest, DeskOrdersShowOnlyWithShowOrders)
{
    COrderUpdateItem plain = TmOrder(1);
    plain.m_Dest = QStringLiteral("ARCA");
    COrderUpdateItem desk = TmOrder(2);
    desk.m_Dest = QStringLiteral("WORKED");
    // The leg has the same desk route as the order before it and differs by its flag alone, so any
    // difference in the outcome comes from that flag.
    COrderUpdateItem leg = TmOrder(3);
    leg.m_Dest = QStringLiteral("WORKED");
    leg.m_OrderFlags2 = 0x10;
    for (COrderUpdateItem* o : {&plain, &desk, &leg}) list->Store().ApplyOrder(o);

    struct Case {
        bool showOrders;
        int rows;
        bool deskVisible;
    };
    // Off leaves the plain order as the single row; on adds the desk order for two. The leg never
    // adds to the count.
    for (const Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
        // Changing the setting does not touch the rows by itself. TakeTodayRows decides them
        // again, without the orders being applied a second time.
        store.m_DeskShowOrders = c.showOrders;
        list->TakeTodayRows();
        EXPECT_EQ(list->RowCount(), c.rows) << c.showOrders;
        EXPECT_EQ(list->Store().FindOrder(QStringLiteral("2"))->Visible, c.deskVisible) << c.showOrders;
        // A leg is decided without the desk rule (it shows only under its parent).
        EXPECT_TRUE(list->Store().FindOrder(QStringLiteral("3"))->Visible) << c.showOrders;
    }
}

TEST_F(TmListShowTest, DeskExecutionsShowOnlyWithShowOrders)
{
    CTradeUpdateItem plain = TmTrade(1);
    CTradeUpdateItem desk = TmTrade(2);
    // An execution is recognised as the desk's by this flag; no route is set on either trade.
    desk.m_TradeFlags = 0x8000;
    for (CTradeUpdateItem* t : {&plain, &desk}) list->Store().ApplyTrade(t);
    list->SwitchTab(TmTabTrades);

    store.m_DeskShowOrders = false;
    list->TakeTodayRows();
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_FALSE(list->Store().FindTrade(QStringLiteral("2"))->Visible);

    store.m_DeskShowOrders = true;
    // A refresh is enough to bring the hidden execution back, since it never left the store.
    list->RefreshRows();
    EXPECT_EQ(list->RowCount(), 2);
}

TEST_F(TmListShowTest, TheLeadColumnIsOneRowHighOnOrderTabsAndHiddenOnExecutionTabs)
{
    // Built over an empty list (a tab switch empties it first).
    EXPECT_EQ(list->GetColumnWidth(0), 14);
    list->SwitchTab(TmTabTrades);
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    list->SwitchTab(TmTabAllOrders);
    EXPECT_EQ(list->GetColumnWidth(0), 14);
    // Built again over rows (the settings' OK): as wide as a row is high.
    COrderUpdateItem order = TmOrder(1);
    list->Store().ApplyOrder(&order);
    list->TakeTodayRows();
    ASSERT_EQ(list->RowCount(), 1);
    list->SetupColumns();
    EXPECT_EQ(list->GetColumnWidth(0), list->GetRowHeight());
    // Without this check a row height of zero would satisfy the comparison above.
    EXPECT_GT(list->GetRowHeight(), 0);
}

TEST_F(TmListShowTest, TheLastOrderMarkFollowsTheNewestLiveOrderOfAKnownAccount)
{
    // The steps run in order on one list, each starting from the mark the last one left. 10 stands
    // against the lower 9 and against 11 of an unknown account, then 12 replaces it. When 12 is
    // done the mark falls to 0, so 13 is higher and takes it although it is not live.
    const struct {
        const char* what;
        bool offer; // an acknowledgement or a returned order, else an update
        qint32 id;
        const char* acct;
        bool live;
        qint32 mark;
    } steps[] = {
        {"an update of a known account", false, 10, "ACC1", true, 10},
        {"a lower id", false, 9, "ACC1", true, 10},
        {"an unknown account", true, 11, "OTHER", true, 10},
        {"an acknowledgement", true, 12, "ACC1", true, 12},
        {"the marked order lives on", false, 12, "ACC1", true, 12},
        {"the marked order is done", false, 12, "ACC1", false, 0},
        {"a higher id, whatever its status", false, 13, "ACC1", false, 13},
    };
    for (const auto& s : steps) {
        const QString acct = QString::fromLatin1(s.acct);
        if (s.offer)
            list->OfferLastOrder(s.id, acct);
        else
            list->NoteLastOrder(s.id, acct, s.live);
        EXPECT_EQ(list->LastOrderId, s.mark) << s.what;
        // The account is cleared together with the id, so the two never disagree.
        EXPECT_EQ(list->LastOrderAcct, s.mark ? kTmAcct : QString()) << s.what;
    }
}

TEST_F(TmListShowTest, ARowWhoseItemLeavesTheListIsNotVisible)
{
    COrderUpdateItem order = TmOrder(1);
    list->Store().ApplyOrder(&order);
    list->SwitchTab(TmTabOpenOrders);
    list->TakeTodayRows();
    // The row belongs to the store, so this pointer stays usable while its item leaves the list
    // and returns.
    CTmOrderRow* row = list->Store().FindOrder(QStringLiteral("1"));
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_TRUE(row->Visible);
    // Filled: it leaves the open orders at its update, its row stays in the store.
    order.m_LvsQty = 0;
    COrderUpdateMsg filled;
    filled.m_RecordId = 1;
    filled.m_Acct = kTmAcct;
    filled.m_Action = 'C';
    // The message names the order; the open quantity is read from the order itself, which is why
    // it is changed before the call.
    list->OnOrderUpdate(filled, &order);
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_FALSE(row->Visible);
    // Open again and shown, then the tab is left: its item goes with the list's.
    order.m_LvsQty = 100;
    list->OnOrderUpdate(filled, &order);
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_TRUE(row->Visible);
    list->SwitchTab(TmTabTrades);
    EXPECT_FALSE(row->Visible);
}

TEST_F(TmListShowTest, AFilledListMarksItsFirstRowWhenNoneIsMarked)
{
    std::vector<COrderUpdateItem> orders;
    // The vector is filled completely before any address is taken, because growing it would move
    // the orders and leave the store with dangling pointers.
    for (int id = 1; id <= 3; ++id) orders.push_back(TmOrder(id));
    for (COrderUpdateItem& o : orders) list->Store().ApplyOrder(&o);
    list->TakeTodayRows();
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->MarkedIndex(), 0);
    EXPECT_EQ(list->GetSelectedCount(), 1u);
    // A refill keeps a marked row of its own; an emptied list marks nothing.
    list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SortRows();
    EXPECT_EQ(list->MarkedIndex(), 2);
    list->DetachAll();
    list->RefreshRows();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->MarkedIndex(), -1);
}

TEST_F(TmListShowTest, PriorDateUpdatesTakeTheirSortedPlaceWithLiveSort)
{
    list->Settings().LiveSort = true;
    list->PriorTradeDate = QStringLiteral("20261218");
    list->SwitchTab(TmTabPriorTrades);
    // The position is looked up after the tab switch, since it depends on the layout in use.
    // Position 0 is the lead column, hence the check for a larger one.
    const int qty = list->Layout().ColumnPosOf(53);
    ASSERT_GT(qty, 0);
    list->OnHeaderClick(qty); // ascending
    // The quantities arrive as 300, 100, 200 and no sort is called afterwards, so the ascending
    // result shows that each update was inserted at its place.
    for (const auto& [id, shares] : {std::pair{1, 300}, std::pair{2, 100}, std::pair{3, 200}}) {
        CTradeUpdateMsg update;
        update.m_RecordId = id;
        update.m_Acct = kTmAcct;
        update.m_Sym = kTmSym;
        update.m_Instrument = 'E';
        update.m_Side = 'B';
        update.m_Qty = shares;
        update.m_ExecPrice = 10;
        // The date part equals PriorTradeDate, so the trade belongs to the day the tab shows.
        update.m_TradeTime = QStringLiteral("20261218093005");
        list->OnPriorTradeUpdate(update);
    }
    ASSERT_EQ(list->RowCount(), 3);
    std::vector<int> shown;
    for (int i = 0; i < list->RowCount(); ++i) shown.push_back(list->TradeRowAt(i)->Trade->m_Qty);
    EXPECT_EQ(shown, (std::vector<int>{100, 200, 300}));
}

} // namespace
