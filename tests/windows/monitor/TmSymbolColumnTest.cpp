// The symbol columns of the order and execution tabs show the longest symbol a row holds whole
// (an option, a future) in both languages; they never narrow, and a hidden one stays hidden.
#include <QDate>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/TestHooks.h"
#include "controls/ColumnFit.h"
#include "platform/WallClock.h"
#include "platformgui/Wnd.h"
#include "windows/monitor/TmList.h"

namespace {

const QString kOption = QStringLiteral("AAPL 270115C155");
const QString kFuture = QStringLiteral("ESH27");

// The bool parameter goes to LoadTestLanguage, so each test runs once per language on a fresh list
// of three orders and three trades, one pair per instrument.
class TmSymbolColumnTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(GetParam()));
        CreateTmList(account, host, list);
        list->MoveWindow(0, 0, 900, 400, false);
        // TmOrder and TmTrade stamp the fixed day 20261218; the loop puts today's date in its
        // place and keeps a time of day.
        const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
        const struct {
            QString sym;
            char instrument;
        } rows[] = {{QStringLiteral("IBM"), 'E'}, {kOption, 'O'}, {kFuture, 'F'}};
        int id = 0;
        for (const auto& r : rows) {
            ++id;
            // A std::map never moves its entries, so the address given to ApplyOrder stays valid
            // while later ids are inserted.
            COrderUpdateItem& o = orders[id] = TmOrder(id, QStringLiteral("ACC1"), r.sym);
            o.m_Instrument = r.instrument;
            o.m_OrderTime = today + QStringLiteral("093000");
            list->Store().ApplyOrder(&o);
            CTradeUpdateItem& t = trades[id] = TmTrade(id, QStringLiteral("ACC1"), r.sym);
            t.m_Instrument = r.instrument;
            t.m_TradeTime = today + QStringLiteral("093005");
            list->Store().ApplyTrade(&t);
        }
        list->SetupColumns();
        list->TakeTodayRows();
    }
    // Puts back the language of the false case, so the true case does not leak into later tests.
    void TearDown() override { LoadTestLanguage(false); }
    int SymbolWidth(int id) const { return list->GetColumnWidth(list->Layout().ColumnPosOf(id)); }
    // Measured in the list's own font, so no pixel width is fixed here.
    int Needed(const QString& text) const { return ColumnFit::ValueWidth(list->GetWidget()->font(), text); }

    // Members are destroyed in reverse order: the list goes first, while the account its lookup
    // refers to, the records and the host window still exist.
    std::unique_ptr<CAcctItem> account;
    std::map<int, COrderUpdateItem> orders;
    std::map<int, CTradeUpdateItem> trades;
    CWnd host;
    std::unique_ptr<CTmList> list;
};

TEST_P(TmSymbolColumnTest, TheLongestSymbolOfTheRowsShowsWholeOnEveryTab)
{
    for (int tab : {TmTabAllOrders, TmTabOpenOrders, TmTabTrades}) {
        SCOPED_TRACE(tab);
        list->SwitchTab(tab);
        // Each order has all of its 100 still to fill, so the open orders tab shows three rows
        // too.
        ASSERT_EQ(list->RowCount(), 3);
        const int id = list->IsOrderTab() ? TmColumns::OrderSymbolId : TmColumns::TradeSymbolId;
        ASSERT_GE(list->Layout().ColumnPosOf(id), 0);
        // If the option fitted the default width, the checks below would pass without any
        // widening.
        EXPECT_GT(Needed(kOption), TmColumns::DefaultWidth) << "the default width would cut it";
        EXPECT_GE(SymbolWidth(id), Needed(kOption));
        EXPECT_GE(SymbolWidth(id), Needed(kFuture));
    }
}

TEST_P(TmSymbolColumnTest, AWiderColumnStaysAndAHiddenOneStaysHidden)
{
    const int position = list->Layout().ColumnPosOf(TmColumns::OrderSymbolId);
    list->SetColumnWidth(position, 300);
    list->RefreshRows();
    EXPECT_EQ(SymbolWidth(TmColumns::OrderSymbolId), 300);
    // Width 0 hides the column; a refresh that only compared it with the width needed would bring
    // it back.
    list->SetColumnWidth(position, 0);
    list->RefreshRows();
    EXPECT_EQ(SymbolWidth(TmColumns::OrderSymbolId), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, TmSymbolColumnTest, testing::Values(false, true), LanguageCase);

} // namespace
