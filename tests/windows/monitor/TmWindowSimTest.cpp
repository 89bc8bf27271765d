// The Trading Monitor window against orvix-sim: it fills its tabs from the day's lists, follows
// the updates, cancels the selected orders at the sim, loads a prior date's lists page by page,
// keeps its settings in its section and is driven by the keyboard.
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <QMainWindow>
#include <QAbstractScrollArea>
#include <QPalette>
#include <QStyle>
#include <QApplication>
#include <gtest/gtest.h>
#include <set>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "TmSimUtil.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "platformgui/DialogBar.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/MonitorFamily.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "tests/windows/TestWindows.h"

namespace {

using namespace TmWindowIds;

class TmWindowSim : public TmSimTest {
protected:
    // Three orders of the day: two rest far from the market, one fills.
    void PlaceDay()
    {
        SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, QStringLiteral("TM-1"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("MSFT"), 'S', 300, 9999.00, QStringLiteral("TM-2"));
        SendOrder(QStringLiteral("DEMO1"), QStringLiteral("AAPL"), 'B', 200, 0, QStringLiteral("TM-3"));
        ASSERT_TRUE(WaitFor([] { return CachedOrders() == 3 && CachedTrades() >= 1; }, 10000))
            << broker.sim.StdErr().constData();
    }
    // Start(), the day's orders placed (PlaceDay) and the window opened: null when the start was skipped
    // or a step failed, the failure recorded.
    CTradingMonitorFrame* StartOnTheDay()
    {
        return StartAndOpen(
            [&] {
                ASSERT_NO_FATAL_FAILURE(Start());
                if (!IsSkipped()) PlaceDay();
            },
            [] { return Open(); });
    }
};

TEST_F(TmWindowSim, FillsItsTabsFollowsUpdatesAndCancelsTheSelection)
{
    CTradingMonitorFrame* w = StartOnTheDay();
    if (!w) return;
    CTmList* list = w->List();
    EXPECT_EQ(list->Tab(), TmTabAllOrders);
    EXPECT_TRUE(w->TodayOrdersLoaded);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->GetItemCount(), 3);
    // The cells come from the rows: the symbols of the three orders are in the "Sym" column.
    const int symPos = list->ColumnPosOf(TmColumnIds::OrderSym);
    ASSERT_GT(symPos, 0);
    QStringList syms;
    for (int i = 0; i < list->RowCount(); ++i) syms << list->GetItemText(i, symPos);
    syms.sort();
    EXPECT_EQ(syms, (QStringList{"AAPL", "IBM", "MSFT"}));

    Command(w, IdcTmTabOpenOrders);
    EXPECT_EQ(list->Tab(), TmTabOpenOrders);
    // The filled order's last update may still be on its way on a loaded machine.
    EXPECT_TRUE(WaitFor([&] { return list->RowCount() == 2; }, 5000)) << list->RowCount();
    Command(w, IdcTmTabTrades);
    EXPECT_EQ(list->RowCount(), CachedTrades());
    EXPECT_TRUE(w->TodayTradesLoaded);

    // A new order and its fills arrive as updates.
    const int trades = CachedTrades();
    SendOrder(QStringLiteral("DEMO2"), QStringLiteral("AAPL"), 'S', 100, 0, QStringLiteral("TM-4"));
    ASSERT_TRUE(WaitFor([&] { return CachedTrades() > trades; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return list->RowCount() == CachedTrades(); }, 3000));
    Command(w, IdcTmTabOpenOrders);
    SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 50, 2.00, QStringLiteral("TM-5"));
    ASSERT_TRUE(WaitFor([&] { return list->RowCount() == 3; }, 5000))
        << list->RowCount() << " rows of " << list->Store().OrderRows.rows.size() << " open " << Global().GetCache().GetOpenOrderMap('E')->size();
    // Repaints wait for the 125 ms tick.
    EXPECT_TRUE(WaitFor([&] { return !list->HasChanges(); }, 1000));

    // "Cancel" on the marked row asks first when CxlConfirm is on; No sends nothing.
    Global().GetSettingsStore()->m_CxlConfirm = true;
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const QString question = BoxOfCommand(w, IdcTmCancel, IDNO);
    EXPECT_TRUE(question.startsWith(QStringLiteral("Cancel this order?\n\n"))) << question.toStdString();
    PumpEvents(300);
    EXPECT_EQ(list->RowCount(), 3);
    Global().GetSettingsStore()->m_CxlConfirm = false;

    // Keyboard: Ctrl+A selects every row, then "Cancel Selected" cancels them at the sim and the
    // open-orders tab empties as the updates come.
    list->SetFocus();
    KeyTo(ListWidget(w), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->GetSelectedCount(), 3);
    Command(w, IdcTmCancelSelected);
    EXPECT_TRUE(WaitFor([&] { return list->RowCount() == 0; }, 5000)) << list->RowCount();
    EXPECT_EQ(Global().GetCache().GetOpenOrderMap('E')->size(), 0u);
    Command(w, IdcTmTabAllOrders);
    EXPECT_EQ(list->RowCount(), 5);

    // Nothing open is selected: the trader is told and nothing is sent.
    list->SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(BoxOfCommand(w, IdcTmCancelSelected, IDOK), QStringLiteral("There are no open orders currently selected."));

    // Down arrow moves the selection; the header click sorts by "Sym".
    KeyTo(ListWidget(w), Qt::Key_Home);
    KeyTo(ListWidget(w), Qt::Key_Down);
    EXPECT_EQ(list->MarkedIndex(), 1);
    list->OnHeaderClick(symPos);
    QStringList sorted;
    for (int i = 0; i < list->RowCount(); ++i) sorted << list->GetItemText(i, symPos);
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end());
    if (!list->Layout().Ascending) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    // A deletion that comes while the row menu is open waits for the menu to close.
    CTmOrderRow* held = list->OrderRowAt(0);
    ASSERT_TRUE(held && held->Order);
    COrderUpdateMsg gone;
    gone.m_Action = 'D';
    gone.m_RecordId = held->Order->m_RecordId;
    list->HoldRows();
    list->OnOrderUpdate(gone, nullptr);
    EXPECT_EQ(list->RowCount(), 5);
    EXPECT_EQ(list->OrderRowAt(0), held);
    list->ReleaseRows();
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->IndexOfRow(held), -1);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // Both builds: the unskinned one on the platform's palette.
        InEachBuildAndLanguage([&](bool unskinned, bool chinese, const QString&) {
            w->CloseWithoutSaving();
            PumpEvents(20);
            w = Open();
            ASSERT_NE(w, nullptr);
            w->SendMessage(WM_COMMAND, IdcTmInstBar, 0);
            w->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            w->GetMainWindow()->resize(900, 320);
            PumpEvents(400);
            w->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir))
                                                .filePath(QStringLiteral("tmwindow-%1-%2.png")
                                                              .arg(QLatin1String(unskinned ? "unskinned" : "sim"),
                                                                   QLatin1String(chinese ? "chi" : "eng"))));
        });
    }
#endif
}

TEST_F(TmWindowSim, PriorDateListsLoadPageByPage)
{
    CTradingMonitorFrame* w = StartOnTheDay();
    if (!w) return;
    CTmList* list = w->List();
    const QDate prior = WallClock::Today().addDays(-1);
    int asked = 0;
    w->AskPriorDate = [&](QDate& date) {
        ++asked;
        date = prior;
        return true;
    };
    Command(w, IdcTmTabPriorOrders);
    ASSERT_TRUE(WaitFor([&] { return asked == 1; }, 2000));
    EXPECT_EQ(list->PriorOrderDate, prior.toString("yyyyMMdd"));
    // Pages of 250 a second apart: the sim keeps 300 orders a day for each of the two accounts.
    EXPECT_TRUE(WaitFor([&] { return list->RowCount() == 250; }, 3000));
    EXPECT_TRUE(w->PriorOrdersLoading);
    ASSERT_TRUE(WaitFor([&] { return w->PriorOrdersComplete; }, 12000));
    EXPECT_FALSE(w->PriorOrdersLoading);
    EXPECT_EQ(list->RowCount(), 600);
    EXPECT_EQ(int(list->Store().PriorOrderRows.rows.size()), 600);
    for (int i = 0; i < list->RowCount(); ++i)
        EXPECT_EQ(list->OrderRowAt(i)->Order->m_OrderTime.left(8), list->PriorOrderDate);

    // Today's updates never reach the prior date's tab.
    const size_t prior0 = list->Store().PriorOrderRows.rows.size();
    SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 10, 1.00, QStringLiteral("TM-9"));
    ASSERT_TRUE(WaitFor([] { return CachedOrders() == 4; }, 5000));
    PumpEvents(100);
    EXPECT_EQ(list->Store().PriorOrderRows.rows.size(), prior0);

    // A cancelled date leaves the tab as it is.
    w->AskPriorDate = [](QDate&) { return false; };
    Command(w, IdcTmPriorDate);
    EXPECT_EQ(list->PriorOrderDate, prior.toString("yyyyMMdd"));
    EXPECT_EQ(list->Store().PriorOrderRows.rows.size(), prior0);

    w->AskPriorDate = [&](QDate& date) {
        date = prior;
        return true;
    };
    Command(w, IdcTmTabPriorTrades);
    ASSERT_TRUE(WaitFor([&] { return w->PriorTradesComplete; }, 10000));
    EXPECT_EQ(list->RowCount(), 300);
    // Its fills at varied prices.
    std::set<double> prices;
    for (int i = 0; i < list->RowCount(); ++i) prices.insert(list->TradeRowAt(i)->Trade->m_ExecPrice);
    EXPECT_GT(prices.size(), 100u);
}

TEST_F(TmWindowSim, SettingsAreSavedAndTheWindowReopensWithThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CTradingMonitorFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CTmSettings& s = w->List()->Settings();
    s.SkinTheme = 7;
    s.AbbrevSide = true;
    s.StartupTab = TmTabTrades;
    s.Instruments = {true, false, true, false};
    s.SaveSort = true;
    w->List()->OnHeaderClick(w->List()->ColumnPosOf(TmColumnIds::OrderSym));
    const int sortCode = w->List()->Layout().SortCodes[0];
    EXPECT_EQ(sortCode, 3); // "Sym" ascending
    w->SendMessage(WM_COMMAND, IdcTmInstBar, 0);
    w->SaveState(4);
    const QString file = Global().m_desktopFile;
    EXPECT_EQ(Ini::ReadString("SingleMonitor-4", "SkinTheme", {}, file), "7");
    EXPECT_EQ(Ini::ReadString("SingleMonitor-4", "Options", {}, file), "0");
    EXPECT_EQ(Ini::ReadString("SingleMonitor-4", "ControlBars", {}, file), "1,1,0,1,1");
    EXPECT_EQ(Ini::ReadString("SingleMonitor-4", "AllOrderCols", {}, file), "28 1 8 5 6 7 9 18 15 16 17");
    w->CloseWithoutSaving();
    PumpEvents(20);

    Global().m_monitorSectionName = QStringLiteral("SingleMonitor-4");
    Global().OpenTradingMonitor();
    Global().m_monitorSectionName.clear();
    CTradingMonitorFrame* again = nullptr;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* m = dynamic_cast<CTradingMonitorFrame*>(f)) again = m;
    ASSERT_NE(again, nullptr);
    const CTmSettings& r = again->List()->Settings();
    EXPECT_EQ(r.SkinTheme, 7);
    EXPECT_TRUE(r.AbbrevSide);
    EXPECT_EQ(again->List()->Tab(), TmTabTrades);
    EXPECT_EQ(r.Instruments, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(again->List()->Layout().SortCodes[0], sortCode);
    EXPECT_TRUE(again->InstrumentBar()->IsWindowVisible());
}

} // namespace

namespace {

// The load of 100,000 executions of a past date in pages of 250 (the sim's four "BULK" accounts
// hold 25,000 fills a day each): every row arrives; the time it took is printed, not judged.
TEST_F(TmWindowSim, LoadOfOneHundredThousandExecutions)
{
    RegisterMonitorFamily(app);
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=BULK1,BULK2,BULK3,BULK4", {"--quote-rate", "0"}));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"BULK4") != nullptr; }, 10000));
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
    PumpEvents(200);
    CTradingMonitorFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->AskPriorDate = [](QDate& date) {
        date = WallClock::Today().addDays(-1);
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    w->SendMessage(WM_COMMAND, IdcTmTabPriorTrades, 0);
    ASSERT_TRUE(WaitFor([&] { return w->PriorTradesComplete; }, 90000)) << w->List()->RowCount() << " rows, loading " << w->PriorTradesLoading;
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(w->List()->RowCount(), 100000);
    std::printf("100,000 executions in pages of 250: %lld ms\n", static_cast<long long>(ms));
}

// The status bar's fourth pane, the mail pane: a double click opens the messenger.
TEST_F(TmWindowSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    CTradingMonitorFrame* w = StartAndOpen([&] { Start(); }, [] { return Open(); });
    if (!w) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(w, 3));
}

} // namespace
