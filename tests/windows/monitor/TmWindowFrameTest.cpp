// The Trading Monitor window opened from the main menu without a data server: its bars, its
// tabs by keyboard, a prior-date request that cannot go out, and rows held while a menu is open.
#include <QMainWindow>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "app/frames/WindowManager.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/cache/RecordForm.h"
#include "controls/JuxStatusBar.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/WallClock.h"
#include "platformgui/Button.h"
#include "platformgui/DialogBar.h"
#include "windows/monitor/MonitorFamily.h"
#include "windows/monitor/TmLegendDlg.h"
#include "windows/monitor/TmList.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/TmChangeOrder.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"

namespace {

using namespace TmWindowIds;

class TmWindowFrameTest : public MenuWindowsTest {
protected:
    TmWindowFrameTest() { RegisterMonitorFamily(app); }
    CTradingMonitorFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TRADING_MONITOR, 0);
        return FirstOpenFrame<CTradingMonitorFrame>();
    }
    CBaseApp app;
};

// SIGTERM while the restored window says that it cannot open its start-up filter: the
// question ends, the window's start-up and the restore finish, and only then do the windows go.
TEST_F(TmWindowFrameTest, AShutdownDuringTheRestoresFilterQuestionWaitsForTheStartUp)
{
    const QString desktop = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("SingleMonitor-1"), QStringLiteral("RestoreFilter"), QStringLiteral("1"), desktop);
    Ini::WriteString(QStringLiteral("SingleMonitor-1"), QStringLiteral("StartupFilter"), QStringLiteral("gone.ftr"),
                     desktop);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("156"), desktop);
    const QString question = ShutDownDuringStartupQuestion([] {
        Global().m_desktopRestored = false;
        Global().RestoreDesktop();
    });
    EXPECT_TRUE(question.contains(QLatin1String("gone.ftr"))) << question.toStdString();
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, desktop), "156");
}

TEST_F(TmWindowFrameTest, OpensWithItsBarsAndSwitchesTabsByKeyboard)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nWindowType, 156);
    EXPECT_EQ(w->m_strSection, QStringLiteral("SingleMonitor-0"));
    // Opened by the trader: no instrument bar; the status bar and the tab bar are there.
    EXPECT_FALSE(w->InstrumentBar()->IsWindowVisible());
    ASSERT_NE(w->TabBar()->GetDlgItem(int(IdcTmTabPriorOrders)), nullptr);
    EXPECT_EQ(w->List()->Tab(), TmTabAllOrders);
    EXPECT_EQ(w->TabBar()->GetDlgItemAs<CButton>(IdcTmTabAllOrders)->GetCheck(), 1);

    // Space on a focused tab button selects that tab.
    auto* open = w->TabBar()->GetDlgItemAs<CButton>(IdcTmTabOpenOrders);
    ASSERT_NE(open, nullptr);
    open->SetFocus();
    KeyTo(open->GetWidget(), Qt::Key_Space);
    PumpEvents(20);
    EXPECT_EQ(w->List()->Tab(), TmTabOpenOrders);
    KeyTo(w->TabBar()->GetDlgItemAs<CButton>(IdcTmTabTrades)->GetWidget(), Qt::Key_Space);
    PumpEvents(20);
    EXPECT_EQ(w->List()->Tab(), TmTabTrades);
}

// The window's title is the logged-in trader id; Ctrl+Tab in the order change dialog goes on to
// the window after the monitor, Ctrl+Shift+Tab to the one before it.
TEST_F(TmWindowFrameTest, TheTitleIsTheTraderAndCtrlTabInTheChangeDialogLeavesTheMonitor)
{
    Global().m_cmdInfo.m_strPid = QStringLiteral("TRADER7");
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetWindowText(), QStringLiteral("TRADER7"));

    COrderUpdateItem o = TmOrder(61);
    o.m_Instrument = 'E';
    o.m_PriceType = 5;
    o.m_LmtPrice = 10;
    COrderUpdateMsg msg;
    OrderEntryOps().FillOrderUpdateMsg(msg, o);
    Global().GetCache().UpdateOrder(msg, 'E');

    QList<CBaseFrame*> fronted;
    manager->m_bringToFront = [&fronted](CBaseFrame* f) { fronted << f; };
    CTmChangeOrder change;
    CTmChangeOrder::Host changeHost;
    changeHost.parent = w;
    ModalScript script;
    script.Then([](const Modal& m) {
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        KeyTo(m.widget, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(change.Run(changeHost, 61, 0), CTmChangeOrder::Result::Cancelled);
    manager->m_bringToFront = nullptr;
    ASSERT_EQ(fronted.size(), 2);
    EXPECT_NE(fronted[0], w);
    EXPECT_NE(fronted[1], w);
    Global().m_cmdInfo.m_strPid.clear();
}

TEST_F(TmWindowFrameTest, APriorDateRequestThatCannotGoOutEndsTheLoad)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    int asked = 0;
    w->AskPriorDate = [&](QDate& date) {
        ++asked;
        date = WallClock::Today().addDays(-2);
        return true;
    };
    w->SendMessage(WM_COMMAND, IdcTmTabPriorOrders, 0);
    ASSERT_TRUE(WaitFor([&] { return asked == 1; }, 2000));
    // Nothing could be sent: the load is not left marked, so that the next one is not refused.
    EXPECT_FALSE(w->PriorOrdersLoading);
    EXPECT_FALSE(w->PriorOrdersComplete);
    w->SendMessage(WM_COMMAND, IdcTmPriorDate, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(w->PriorOrdersLoading);
}

TEST_F(TmWindowFrameTest, AClientsOpenOrdersCommandShowsTheOpenOrdersTab)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->List()->Tab(), TmTabAllOrders);
    CWindowManager::Get()->BroadcastClientCommand13();
    EXPECT_EQ(w->List()->Tab(), TmTabOpenOrders);
    EXPECT_EQ(w->TabBar()->GetDlgItemAs<CButton>(IdcTmTabOpenOrders)->GetCheck(), 1);
    // Without the change right the change of the newest open order opens nothing.
    Global().m_stationCfg.m_features[3] &= ~0x40000000u;
    ModalScript none;
    none.Then([](const Modal& m) { m.End(IDCANCEL); });
    CWindowManager::Get()->BroadcastClientCommand9();
    EXPECT_EQ(none.Ran(), 0);
}

TEST_F(TmWindowFrameTest, ClosingTheWindowFreesItsListAndClosesItsLegends)
{
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const HWND list = w->List()->GetSafeHwnd();
    w->OpenLegend(false);
    w->OpenLegend(true);
    ASSERT_NE(w->OrderLegend(), nullptr);
    ASSERT_NE(w->TradeLegend(), nullptr);
    const HWND orders = w->OrderLegend()->GetSafeHwnd();
    const HWND trades = w->TradeLegend()->GetSafeHwnd();
    QPointer<QWidget> legend = w->OrderLegend()->GetWidget();
    // The legends go with the window, before it: none writes to the window's slots afterwards,
    // also when the widgets go later.
    w->CloseWithoutSaving();
    EXPECT_EQ(CWnd::FromHandle(list), nullptr);
    EXPECT_EQ(CWnd::FromHandle(orders), nullptr);
    EXPECT_EQ(CWnd::FromHandle(trades), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PumpEvents(20);
    EXPECT_TRUE(legend.isNull());
    for (CBaseFrame* f : Global().m_allFrames)
        EXPECT_EQ(dynamic_cast<CTradingMonitorFrame*>(f), nullptr);
}

// A restored window: "LastFilter" is the file the toggle loads (no file is in effect until
// then), "OcDlgPos" the change dialog's place; a save writes both back, and the allocation
// switches to the global file.
TEST_F(TmWindowFrameTest, ARestoredWindowTakesItsLastFilterAndChangeDialogPlaceAndWritesThemBack)
{
    const QString desktop = Global().m_desktopFile;
    const QString last = QDir::current().absoluteFilePath(QStringLiteral("last-tm.ftr"));
    ASSERT_TRUE(DataFile::WriteLines(last, {QStringLiteral("~8,3,1,0,0, , , "), QStringLiteral("IBM")}));
    Ini::WriteString(QStringLiteral("SingleMonitor-1"), QStringLiteral("LastFilter"), last, desktop);
    Ini::WriteString(QStringLiteral("SingleMonitor-1"), QStringLiteral("OcDlgPos"), QStringLiteral("120 80"), desktop);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("156"), desktop);
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    CTradingMonitorFrame* w = FirstOpenFrame<CTradingMonitorFrame>();
    ASSERT_NE(w, nullptr);
    CTmFilter& filter = w->List()->Filter();
    EXPECT_EQ(filter.LastFileName, last);
    EXPECT_TRUE(filter.FileName.isEmpty());
    EXPECT_TRUE(filter.Conditions().empty());
    EXPECT_EQ(w->Change().m_savedPos, QPoint(120, 80));
    // The toggle loads the last file, and then takes it off again.
    filter.ToggleFilter();
    EXPECT_EQ(filter.FileName, last);
    EXPECT_NE(filter.Condition(8), nullptr);
    filter.ToggleFilter();
    EXPECT_TRUE(filter.FileName.isEmpty());
    EXPECT_TRUE(filter.Conditions().empty());

    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const RestoreOnExit restore(store->m_AllocOldClear, store->m_AllocNonClear);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        store->m_AllocOldClear = on;
        store->m_AllocNonClear = !on;
        w->Change().m_savedPos = on ? QPoint(30, 40) : QPoint(-1, -1);
        w->SaveSettings(false);
        const auto read = [&](const char* key) {
            return Ini::ReadString(QStringLiteral("SingleMonitor-1"), QLatin1String(key), QStringLiteral("<none>"), desktop);
        };
        EXPECT_EQ(read("LastFilter"), last);
        EXPECT_EQ(read("StartupFilter"), "");
        EXPECT_EQ(read("OcDlgPos"), on ? "30 40" : "-1 -1");
        const auto global = [&](const char* key) {
            return Ini::ReadString(QStringLiteral("Allocation"), QLatin1String(key), QStringLiteral("<none>"),
                                   store->m_globalIni);
        };
        EXPECT_EQ(global("AllocOldClear"), on ? "1" : "0");
        EXPECT_EQ(global("AllocNonClear"), on ? "0" : "1");
    }
    w->CloseWithoutSaving();
    QFile::remove(last);
}

// A monitor opened for an account filters its Acct column; that condition is no change of the
// trader's: nothing is offered for saving, and the template section keeps no dialog place.
TEST_F(TmWindowFrameTest, TheOpenersConditionIsNoChangeToSave)
{
    Global().OpenTradingMonitor(QStringLiteral("ACC1"));
    CTradingMonitorFrame* w = FirstOpenFrame<CTradingMonitorFrame>();
    ASSERT_NE(w, nullptr);
    CTmFilter& filter = w->List()->Filter();
    ASSERT_NE(filter.Condition(15), nullptr);
    EXPECT_EQ(filter.Condition(15)->Text, QStringLiteral("ACC1"));
    EXPECT_EQ(filter.Condition(15)->Values(), QStringList{QStringLiteral("ACC1")});
    EXPECT_FALSE(filter.Modified);
    EXPECT_TRUE(filter.QuerySave(true, true));
    w->Change().m_savedPos = QPoint(5, 6);
    w->SaveSettings(false);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("SingleMonitor-0"), QStringLiteral("OcDlgPos"), QStringLiteral("<none>"),
                              Global().m_desktopFile),
              "<none>");
    w->CloseWithoutSaving();
}

// A desktop save of a window whose conditions changed asks first whether to save them, with Yes
// and No only, under the filter boxes' caption.
TEST_F(TmWindowFrameTest, SavingTheWindowOffersTheChangedConditionsFirst)
{
    ASSERT_TRUE(LoadTestLanguage());
    CTradingMonitorFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CFilterItem item;
    item.Kind = CFilterItem::KindValueSet;
    item.AddValue(QStringLiteral("IBM"));
    w->List()->Filter().PutCondition(8, item);
    ASSERT_TRUE(w->List()->Filter().Modified);
    QString box, caption;
    int buttons = 0;
    ModalScript script;
    script.Then([&](const Modal& m) {
        box = m.BoxText();
        caption = m.widget->windowTitle();
        for (QAbstractButton* b : m.widget->findChildren<QAbstractButton*>())
            if (b->isVisible()) ++buttons;
        m.End(IDNO);
    });
    w->SaveState(1);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(box, QStringLiteral("Do you want to save the current filters?"));
    EXPECT_EQ(caption, QStringLiteral("Position Summary"));
    EXPECT_EQ(buttons, 2);
    w->CloseWithoutSaving();
}

// OK on the settings sheet writes the window's section and, for "SingleMonitor-1", the defaults
// of new windows; a template copy never carries the change dialog's place.
TEST_F(TmWindowFrameTest, TheSettingsSheetsOkSavesTheSectionAndTheDefaults)
{
    const QString desktop = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("SingleMonitor-1"), QStringLiteral("OcDlgPos"), QStringLiteral("7 9"), desktop);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("156"), desktop);
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    CTradingMonitorFrame* w = FirstOpenFrame<CTradingMonitorFrame>();
    ASSERT_NE(w, nullptr);
    for (const char* section : {"SingleMonitor-0", "SingleMonitor-1"})
        Ini::DeleteKey(QLatin1String(section), QStringLiteral("SkinTheme"), desktop);
    ModalScript script;
    script.Then([](const Modal& m) {
        PumpEvents(30);
        KeyTo(m.widget, Qt::Key_Return); // OK
    });
    w->OpenSettings();
    EXPECT_EQ(script.Ran(), 1);
    const auto read = [&](const char* section, const char* key) {
        return Ini::ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"), desktop);
    };
    EXPECT_EQ(read("SingleMonitor-1", "SkinTheme"), QString::number(w->List()->Settings().SkinTheme));
    EXPECT_EQ(read("SingleMonitor-0", "SkinTheme"), QString::number(w->List()->Settings().SkinTheme));
    EXPECT_EQ(read("SingleMonitor-1", "OcDlgPos"), "7 9");
    EXPECT_EQ(read("SingleMonitor-0", "OcDlgPos"), "<none>");
    w->CloseWithoutSaving();
}

} // namespace
