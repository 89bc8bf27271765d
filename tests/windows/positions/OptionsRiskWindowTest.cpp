// The Options Risk window against orvix-sim: one row per account and underlying of the cache's
// hedge aggregates, new aggregates as new rows, sorting that keeps the trader's blank rows, hiding
// and restoring, the auto-hedge switch, the totals row, and its settings saved and read again.
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QFile>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/BuildVariant.h"
#include "common/PdfPages.h"
#include "common/PictureBuild.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "tests/windows/TestWindows.h"
#include "tests/windows/positions/OptionsRiskTestUtil.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/Clipboard.h"
#include "platformgui/Menu.h"
#include "controls/JuxHeaderCtrl.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/OrFilterIds.h"
#include "windows/positions/PsGeneralIds.h"
#include "windows/positions/OptionsRiskSettingsDlg.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PositionsFamily.h"
#include "windows/positions/PosPrintIds.h"
#include "controls/ReportPrint.h"

namespace {

using namespace OptionsRiskIds;

class OptionsRiskSim : public OptionsRiskSimTest {
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTwoAccounts());
        if (IsSkipped()) return;
        AddAggregate("IBM", "DEMO1", 250, 1200.5, -300, 10);
        AddAggregate("MSFT", "DEMO2", -80, -50, 20, -5);
        AddAggregate("AAPL", "DEMO2", 40, 0, 75.25, 3);
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    COptionsRiskFrame* StartAndOpenRisk() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    // The same, with the three aggregates listed.
    COptionsRiskFrame* StartListed()
    {
        COptionsRiskFrame* w = StartAndOpenRisk();
        if (!w) return nullptr;
        PumpEvents(50);
        EXPECT_EQ(w->View()->ListedCount(), 3);
        return w->View()->ListedCount() == 3 ? w : nullptr;
    }
    static CItemInfo* AddAggregate(const char* underlying, const char* account, double delta, double real,
                                   double unreal, qint64 netQty)
    {
        CItemInfo* a = NewAggregate(underlying, account);
        a->m_optionTotals[0] = delta;
        a->m_realized = real;
        a->m_unrealized = unreal;
        a->m_netQty = netQty;
        return a;
    }
    static QStringList Column(COptionsRiskView* v, int column)
    {
        QStringList texts;
        for (int i = 0; i < v->ListedCount(); ++i)
            texts << v->CellText(i, column);
        return texts;
    }
};

TEST_F(OptionsRiskSim, ListsTheAggregatesSortsKeepsBlankRowsAndTotals)
{
    COptionsRiskFrame* w = StartListed();
    if (!w) return;
    COptionsRiskView* v = w->View();

    // By account, ascending; each row's values.
    EXPECT_EQ(Column(v, OrColumns::Acct), QStringList({"DEMO1", "DEMO2", "DEMO2"}));
    EXPECT_EQ(v->CellText(0, OrColumns::Sym), "IBM");
    EXPECT_EQ(v->CellText(0, OrColumns::PosDelta), "250.00");
    EXPECT_EQ(v->CellText(0, OrColumns::Real), "1,200.50");
    EXPECT_EQ(v->CellText(0, OrColumns::TotalPnl), "900.50");
    // Last comes from the underlying's quote record only: empty until the simulator's quote is in.
    ASSERT_NE(v->ListedRow(0), nullptr);
    if (!v->CellText(0, OrColumns::Last).isEmpty()) {
        EXPECT_NE(v->ListedRow(0)->m_quote, nullptr);
    }
    EXPECT_EQ(w->StatusBar()->GetPaneText(1), "3 Entries");

    // A new aggregate of the cache is a new row.
    CItemInfo* added = AddAggregate("GE", "DEMO1", 5, 0, 0, 1);
    w->OnItemInfoCreated(QStringLiteral("GE-DEMO1"), added);
    EXPECT_EQ(v->ListedCount(), 4);
    EXPECT_EQ(w->StatusBar()->GetPaneText(1), "4 Entries");

    // A blank row inserted by keyboard stays where the trader put it when the list sorts.
    v->SetSort(OrColumns::Sym, true);
    EXPECT_EQ(Column(v, OrColumns::Sym), QStringList({"AAPL", "GE", "IBM", "MSFT"}));
    Select(v, 2);
    v->SetFocus();
    KeyTo(w->GetMainWindow(), Qt::Key_Insert);
    ASSERT_EQ(v->ListedCount(), 5);
    EXPECT_TRUE(v->ListedRow(2)->m_blank);
    v->OnSortColumnClicked(OrColumns::PosDelta);
    EXPECT_TRUE(v->ListedRow(2)->m_blank);
    EXPECT_EQ(Column(v, OrColumns::Sym), QStringList({"MSFT", "GE", "", "AAPL", "IBM"}));
    v->OnSortColumnClicked(OrColumns::PosDelta); // the same column reverses
    EXPECT_EQ(Column(v, OrColumns::Sym), QStringList({"IBM", "AAPL", "", "GE", "MSFT"}));
    v->OnSortColumnClicked(OrColumns::Filler); // the filler never sorts
    EXPECT_EQ(v->SortColumn(), OrColumns::PosDelta);
    // Delete takes only a blank row.
    Select(v, 0);
    KeyTo(w->GetMainWindow(), Qt::Key_Delete);
    EXPECT_EQ(v->ListedCount(), 5);
    Select(v, 2);
    KeyTo(w->GetMainWindow(), Qt::Key_Delete);
    EXPECT_EQ(v->ListedCount(), 4);

    // Hidden rows leave the list and the totals; restored, they come back.
    TotalsBelow(w);
    v->Settings().totalCols[OrColumns::PosDelta] = true;
    v->RecalcTotals();
    EXPECT_DOUBLE_EQ(v->Totals().posDelta, 250 - 80 + 40 + 5);
    Select(v, 0); // IBM
    w->SendMessage(WM_COMMAND, IdcOrHideRows, 0);
    EXPECT_EQ(v->ListedCount(), 3);
    EXPECT_DOUBLE_EQ(v->Totals().posDelta, -80 + 40 + 5);
    v->Refresh(false); // a refresh keeps the hidden row out
    EXPECT_EQ(v->ListedCount(), 3);
    w->SendMessage(WM_COMMAND, IdcOrRestoreRows, 0);
    EXPECT_EQ(v->ListedCount(), 4);
    EXPECT_DOUBLE_EQ(v->Totals().posDelta, 215);

    // The auto-hedge switch flips only where it is live.
    const int ibm = v->FindRow(QStringLiteral("IBM-DEMO1"))->m_listIndex;
    w->OnAutoHedgeClick(ibm);
    const bool live = w->AutoHedgeLive();
    EXPECT_EQ(v->FindRow(QStringLiteral("IBM-DEMO1"))->m_aggregate->m_autoHedge, live);

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        const auto openWithTotalsBelow = [&] {
            COptionsRiskFrame* second = Open();
            if (second) TotalsBelow(second);
            return second;
        };
        InEachLanguageWindow(w, openWithTotalsBelow, [&](COptionsRiskFrame* shot, bool, const QString& lang) {
            for (int c : {int(OrColumns::TotalPnl), int(OrColumns::AutoHedge), int(OrColumns::PosGamma)})
                shot->View()->SetColumnWidth(c, 64);
            shot->View()->Settings().totalCols.fill(true);
            shot->View()->RecalcTotals();
            shot->GetMainWindow()->resize(680, 240);
            PumpEvents(300);
            SavePicture(shot->GetMainWindow(), QStringLiteral("optionsrisk-sim-") + lang);
            CMenu bar;
            ASSERT_TRUE(bar.LoadMenu(IdrOrMenu));
            for (int i : {0, 3})
                if (QMenu* sub = bar.GetSubMenu(i) ? bar.GetSubMenu(i)->GetQMenu() : nullptr) {
                    sub->adjustSize();
                    SavePicture(sub, QStringLiteral("optionsrisk-menu%1-%2").arg(i).arg(lang));
                }
        });
    }
#endif

    // The header moves the window with the right button; its menu holds the window's menus.
    QMainWindow* main = w->GetMainWindow();
    const QPoint from = main->pos();
    const QPoint press = main->frameGeometry().topLeft() + QPoint(60, 40);
    w->OnHeaderMouse(HeaderRButtonDown, press);
    w->OnHeaderMouse(HeaderMouseMove, press + QPoint(40, 20));
    w->OnHeaderMouse(HeaderRButtonUp, press + QPoint(40, 20));
    EXPECT_EQ(main->pos(), from + QPoint(40, 20));
    CMenu menu;
    w->BuildHeaderMenu(menu);
    EXPECT_EQ(menu.GetMenuItemCount(),
              12); // Actions, Filter, Edit, View (each with a separator), System, a separator, Exit, Exit All

    // A new session: the rows let their aggregates go, and come back as the cache makes them again.
    w->OnLoginStarting();
    EXPECT_EQ(v->ListedCount(), 0);
    EXPECT_DOUBLE_EQ(v->Totals().posDelta, 0);
    w->OnItemInfoCreated(QStringLiteral("GE-DEMO1"), added);
    EXPECT_EQ(v->ListedCount(), 1);
    EXPECT_EQ(v->CellText(0, OrColumns::Sym), "GE");
}

// With IncHidden the totals take the flat rows the trader hid (the filter accepts them), never the
// flat rows the filter leaves out.
TEST_F(OptionsRiskSim, IncHiddenTotalsTakeTheHiddenFlatRowsTheFilterAccepts)
{
    COptionsRiskFrame* w = StartListed();
    if (!w) return;
    COptionsRiskView* v = w->View();
    w->OnItemInfoCreated(QStringLiteral("GE-DEMO1"), AddAggregate("GE", "DEMO1", 0, 7, 0, 0));
    w->OnItemInfoCreated(QStringLiteral("GM-DEMO2"), AddAggregate("GM", "DEMO2", 0, 11, 0, 0));
    ASSERT_EQ(v->ListedCount(), 5);
    TotalsBelow(w);
    v->Settings().totalCols[OrColumns::Real] = true;
    v->Settings().IncHidden = true;
    Select(v, v->FindRow(QStringLiteral("GE-DEMO1"))->m_listIndex);
    w->SendMessage(WM_COMMAND, IdcOrHideRows, 0);
    ASSERT_EQ(v->ListedCount(), 4);
    v->AddReplaceFilter(v->FindRow(QStringLiteral("IBM-DEMO1"))->m_listIndex, OrColumns::Acct);
    ASSERT_EQ(v->ListedCount(), 1);
    EXPECT_DOUBLE_EQ(v->Totals().real, 1200.5 + 7);
    EXPECT_FALSE(v->FindRow(QStringLiteral("GE-DEMO1"))->m_shown); // the filter's question left the row hidden
    // IncHidden off: the listed rows only.
    v->Settings().IncHidden = false;
    v->RecalcTotals();
    EXPECT_DOUBLE_EQ(v->Totals().real, 1200.5);
}

TEST_F(OptionsRiskSim, SettingsGoToTheirOwnSections)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString desktop = SettingsFiles().m_desktopFile;
    Ini::WriteString(QStringLiteral("OptionsRisk-1"), QStringLiteral("LastFilter"), QStringLiteral("first.ftr"),
                     desktop);

    COptionsRiskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    PumpEvents(20);

    // Copy: the shown columns' titles, then the selected rows.
    Select(w->View(), 0);
    w->SendMessage(WM_COMMAND, IdcOrCopy, 0);
    EXPECT_EQ(GetClipboardText(), "Sym\tAcct\tPos Delta\t$Real\t$Unreal\r\nIBM\tDEMO1\t250.00\t1,200.50\t(300.00)\r\n");

    w->View()->Filter().SetLastFile(QStringLiteral("second.ftr"));
    w->View()->Settings().SortInterval = 1;
    w->ApplySortInterval();
    EXPECT_TRUE(w->m_nTimerFlags & CBaseFrame::Tick10s);
    EXPECT_FALSE(w->m_nTimerFlags & CBaseFrame::Tick5s);
    w->View()->SetSort(OrColumns::Real, false);
    w->View()->SetColumnWidth(OrColumns::Volatility, 77);

    // A desktop save as the second window: its own section only, every key of the window's look.
    Ini::WriteString(QStringLiteral("OptionsRisk-2"), QStringLiteral("QtyToOpen"), QStringLiteral("100"), desktop);
    w->SaveState(2);
    const char* keys[] = {"SkinTheme",        "SkinFirstColor", "SkinSecondColor", "SkinGridColor",  "SkinTextColor",
                          "SkinPosColor",     "SkinNegColor",   "SkinLongColor",   "SkinShortColor", "SkinTotalColor",
                          "SkinGridLines",    "ColorRow",       "ColorRowBy",      "IncHidden",      "SortInterval",
                          "TotalRowPos",      "TotalStatus",    "RestoreFilter",   "StartupFilter",  "DoubleClkAct",
                          "OrderConfirm",     "ColDblClk",      "TraderCols",      "TraderWidths",   "TotalCols",
                          "ColumnsConverted", "ControlBars",    "WindowPos",       "LinkGroup",      "Tabstop",
                          "Topmost",          "SnapParent",     "SnapGroup",       "SnapSide",       "RqDlgPos",
                          "OeDlgPos",         "LastFilter"};
    for (const char* key : keys)
        EXPECT_FALSE(Ini::ReadString(QStringLiteral("OptionsRisk-2"), QLatin1String(key), QStringLiteral("<none>"),
                                     desktop) == "<none>")
            << key;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-2"), QStringLiteral("ColumnsConverted"), {}, desktop), "1");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-2"), QStringLiteral("QtyToOpen"), QStringLiteral("<none>"),
                              desktop),
              "<none>")
        << "keys of older versions go";
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-2"), QStringLiteral("LastFilter"), {}, desktop),
              "second.ftr");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-1"), QStringLiteral("LastFilter"), {}, desktop), "first.ftr");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-2"), QStringLiteral("SortInterval"), {}, desktop), "1");

    // Closed by the trader: the defaults section, from which the next window starts.
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-1"), QStringLiteral("LastFilter"), {}, desktop), "first.ftr");
    for (const char* own : {"RqDlgPos", "OeDlgPos", "LinkGroup", "Topmost"})
        EXPECT_EQ(
            Ini::ReadString(QStringLiteral("OptionsRisk-0"), QLatin1String(own), QStringLiteral("<none>"), desktop),
            "<none>")
            << "no window key in the defaults: " << own;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("ColumnsConverted"), {}, desktop), "1");
    COptionsRiskFrame* again = Open();
    ASSERT_NE(again, nullptr);
    PumpEvents(20);
    EXPECT_EQ(again->View()->Settings().SortInterval, 1);
    EXPECT_EQ(again->View()->GetColumnWidth(OrColumns::Volatility), 77);
    EXPECT_EQ(again->View()->Settings().LastFilter, "second.ftr");
    again->CloseWithoutSaving();
    PumpEvents(20);
}

// A quote window of the test's own: the symbol the Options Risk window opens it with.
class OrProbeFrame : public CBaseFrame {
public:
    explicit OrProbeFrame(int type) { m_nWindowType = type; }
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        if (!afterFirstUpdate) opened = args.symbol;
    }
    QString opened;
};

struct OrCmdState : CCmdUI {
    bool enabled = false;
    void Enable(bool on) override { enabled = on; }
};

TEST_F(OptionsRiskSim, QuoteWindowsOpenForTheSelectedUnderlyingAndTheMenuHoldsTheWindowCommands)
{
    // Time and Sales, the chart window.
    for (int type : {105, 162})
        app.RegisterWindowKind(type, [type] { return new OrProbeFrame(type); });
    COptionsRiskFrame* w = StartAndOpenRisk();
    if (!w) return;
    PumpEvents(20);
    COptionsRiskView* v = w->View();
    const auto opened = [](int type) -> OrProbeFrame* {
        for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
            if ((*it)->m_nWindowType == type) return dynamic_cast<OrProbeFrame*>(*it);
        return nullptr;
    };
    const auto enabled = [&](UINT id) {
        OrCmdState ui;
        ui.m_nID = id;
        ui.DoUpdate(w, true);
        return ui.enabled;
    };
    // Without a selected row nothing opens, and the commands are off.
    Select(v, -1);
    EXPECT_FALSE(enabled(ID_WND_TAS));
    w->SendMessage(WM_COMMAND, ID_WND_TAS, 0);
    PumpEvents(10);
    EXPECT_EQ(opened(105), nullptr);

    Select(v, 1);
    const QString sym = v->CellText(1, OrColumns::Sym);
    EXPECT_TRUE(enabled(ID_WND_TAS));
    EXPECT_TRUE(enabled(ID_WND_CHART));
    w->SendMessage(WM_COMMAND, ID_WND_TAS, 0);
    w->SendMessage(WM_COMMAND, ID_WND_CHART, 0);
    PumpEvents(10);
    ASSERT_NE(opened(105), nullptr);
    EXPECT_EQ(opened(105)->opened, sym);
    ASSERT_NE(opened(162), nullptr);
    EXPECT_EQ(opened(162)->opened, sym);
    // The order windows do not open from here.
    const qsizetype frames = Global().m_allFrames.size();
    w->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    w->SendMessage(WM_COMMAND, ID_WND_LEVEL_TWO, 0);
    PumpEvents(10);
    EXPECT_EQ(Global().m_allFrames.size(), frames);

    // The window menu's Actions hold the framework's window commands, View the status bar switch.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IdrOrMenu));
    QList<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (CMenu* sub = menu.GetSubMenu(i))
            for (int j = 0; j < sub->GetMenuItemCount(); ++j) {
                ids << sub->GetMenuItemID(j);
                if (CMenu* link = sub->GetSubMenu(j))
                    for (int k = 0; k < link->GetMenuItemCount(); ++k)
                        ids << link->GetMenuItemID(k);
            }
    for (UINT id :
         {32886u, 32887u, 32888u, 32889u, UINT(ID_WINDOW_SNAP_PARENT), UINT(ID_WINDOW_TOPMOST), UINT(ID_WINDOW_TABBED),
          UINT(ID_RESTORE_ALL), UINT(ID_MINIMIZE_ALL), UINT(ID_APP_EXIT), UINT(ID_VIEW_STATUS_BAR)})
        EXPECT_TRUE(ids.contains(id)) << id;
    // View and the list's menu hold their commands in their order (separators left out).
    const auto commands = [](CMenu* sub) {
        QList<UINT> found;
        for (int j = 0; sub && j < sub->GetMenuItemCount(); ++j)
            if (const UINT id = sub->GetMenuItemID(j); id != 0 && id != UINT(-1)) found << id;
        return found;
    };
    EXPECT_EQ(commands(menu.GetSubMenu(3)), QList<UINT>({IdcOrTitleBar, IdcOrMenuBar, UINT(ID_VIEW_STATUS_BAR),
                                                         OrFilterIds::IdcOrDetails, IdcOrSettings}));
    CMenu listMenu;
    ASSERT_TRUE(listMenu.LoadMenu(IdrOrContextMenu));
    EXPECT_EQ(commands(listMenu.GetSubMenu(0)),
              QList<UINT>({OrFilterIds::IdcOrDetails, IdcOrSetLink, UINT(ID_SWITCH_TO_FOCUS_WINDOW),
                           OrFilterIds::IdcOrAddReplaceFilter, IdcOrMoveUp, IdcOrMoveDown, IdcOrInsertBlank,
                           IdcOrDeleteRow, IdcOrHideRows, IdcOrRestoreRows, IdcOrCopy, IdcOrSelectAll}));
    ASSERT_NE(w->StatusBar(), nullptr);
    EXPECT_TRUE(w->StatusBar()->IsWindowVisible());
    w->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    PumpEvents(10);
    EXPECT_FALSE(w->StatusBar()->IsWindowVisible());
    w->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    PumpEvents(10);
    EXPECT_TRUE(w->StatusBar()->IsWindowVisible());
    // Link Windows, Start: link mode runs; Stop ends it.
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    w->SendMessage(WM_COMMAND, 32886, 0);
    EXPECT_TRUE(manager->IsLinkWindowsOn());
    w->SendMessage(WM_COMMAND, 32887, 0);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The status bar's third pane, the mail pane: a double click opens the messenger.
TEST_F(OptionsRiskSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    COptionsRiskFrame* w = StartAndOpenRisk();
    if (!w) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(w, 2));
}

TEST_F(OptionsRiskSim, MovingBySystemMenuWritesThePlacementToItsSectionAndTheDefaults)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString desktop = SettingsFiles().m_desktopFile;
    // The first window of its kind opens where the defaults section places it.
    Ini::WriteString(QStringLiteral("OptionsRisk-0"), QStringLiteral("WindowPos"), QStringLiteral("90 100 730 400"),
                     desktop);
    COptionsRiskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    QMainWindow* main = w->GetMainWindow();
    PumpEvents(10);
    EXPECT_EQ(main->frameGeometry().topLeft(), QPoint(90, 100));
    main->setGeometry(60, 70, 640, 300);
    PumpEvents(20);
    // As a window the desktop restore made: a numbered section.
    w->m_strSection = QStringLiteral("OptionsRisk-3");
    Ini::WriteString(QStringLiteral("OptionsRisk-0"), QStringLiteral("WindowPos"), QStringLiteral("1 2 3 4"), desktop);
    const auto written = [&](const char* section) {
        return Ini::ReadString(QString::fromLatin1(section), QStringLiteral("WindowPos"), {}, desktop);
    };
    // A move by the mouse writes nothing.
    main->move(main->pos() + QPoint(5, 0));
    PumpEvents(450);
    EXPECT_EQ(written("OptionsRisk-0"), "1 2 3 4");
    EXPECT_EQ(written("OptionsRisk-3"), "");

    // Move from the window's System menu, by keys: right twice and down once, then Enter.
    const QPoint from = main->pos();
    w->SendMessage(WM_COMMAND, SC_MOVE, 0);
    PumpEvents(5);
    KeyTo(main, Qt::Key_Right);
    KeyTo(main, Qt::Key_Right);
    KeyTo(main, Qt::Key_Down);
    KeyTo(main, Qt::Key_Return);
    PumpEvents(450);
    ASSERT_EQ(main->pos(), from + QPoint(16, 8));
    const QString moved = written("OptionsRisk-3");
    EXPECT_TRUE(
        moved.startsWith(QStringLiteral("%1 %2 ").arg(main->frameGeometry().left()).arg(main->frameGeometry().top())))
        << moved.toStdString();
    EXPECT_EQ(written("OptionsRisk-0"), moved);

    // Size, the same way: the new size is written.
    w->SendMessage(WM_COMMAND, SC_SIZE, 0);
    PumpEvents(5);
    KeyTo(main, Qt::Key_Right);
    KeyTo(main, Qt::Key_Return);
    PumpEvents(450);
    const QString sized = written("OptionsRisk-3");
    EXPECT_NE(sized, moved);
    EXPECT_EQ(written("OptionsRisk-0"), sized);
    w->CloseWithoutSaving();
    PumpEvents(20);
}

} // namespace

namespace {

// The settings dialog run from the window: a scheme sets the colours, the totals row takes its place
// and columns, and after OK the window shows the chosen columns and totals and saves them.
TEST_F(OptionsRiskSim, SettingsDialogSetsColoursTotalsAndColumns)
{
    COptionsRiskFrame* w = StartAndOpenRisk();
    if (!w) return;
    PumpEvents(20);
    const QByteArray dir = PictureDir().toLocal8Bit();
    const auto shoot = [&](const Modal& m, const char* language) {
        if (dir.isEmpty()) return;
        PumpEvents(100);
        m.wnd->GetWidget()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("optionsrisk-settings-%1.png").arg(language)));
    };
    if (!dir.isEmpty()) {
        // The dialog lists the header's titles: the header in Chinese first.
        ASSERT_TRUE(LoadTestLanguage(true));
        w->View()->BuildColumns();
        ModalScript script;
        script.Then([&](const Modal& m) {
            shoot(m, "chi");
            m.wnd->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
        w->SendMessage(WM_COMMAND, IdcOrSettings, 0);
        EXPECT_TRUE(script.Done());
        ASSERT_TRUE(LoadTestLanguage(false));
        w->View()->BuildColumns();
    }
    // As the first window of a saved desktop.
    w->m_strSection = QStringLiteral("OptionsRisk-1");
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<COrSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        shoot(m, "eng");
        // White: the nine colours of its preset.
        auto* scheme = dlg->GetDlgItemAs<CComboBox>(IdcOrsScheme);
        scheme->SetCurSel(2);
        dlg->ApplyColourScheme(COrSettingsDlg::SchemeIndex(2));
        EXPECT_EQ(dlg->GetDlgItemAs<CColourButton>(IdcOrsBack1)->GetColour(), RGB(255, 255, 255));
        EXPECT_EQ(dlg->GetDlgItemAs<CColourButton>(IdcOrsShort)->GetColour(), RGB(255, 0, 0));
        EXPECT_EQ(dlg->GetDlgItemAs<CColourButton>(IdcOrsTotal)->GetColour(), RGB(255, 255, 128));
        // The totals row at the bottom, with its columns chosen in "Cols...".
        dlg->CheckDlgButton(IdcOrsTotalsRow, 1);
        dlg->SendMessage(WM_COMMAND, IdcOrsTotalsRow, 0);
        dlg->GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace)->SetCurSel(1);
        dlg->m_runTotalCols = [](COrTotalColsDlg& cols) {
            cols.m_chosen.fill(false);
            cols.m_chosen[OrColumns::PosDelta] = cols.m_chosen[OrColumns::Real] = true;
            return true;
        };
        dlg->SendMessage(WM_COMMAND, IdcOrsTotalCols, 0);
        dlg->Columns().SetCheck(OrColumns::Volatility, 1);
        dlg->Columns().SetCheck(OrColumns::Unreal, 0);
        // A colour picked afterwards makes the scheme the trader's own; the font chosen is kept.
        dlg->SendMessage(CPN_SELENDOK, WPARAM(RGB(255, 255, 255)), LPARAM(IdcOrsBack2));
        EXPECT_EQ(scheme->GetCurSel(), 12) << "Custom";
        scheme->SetCurSel(2);
        dlg->m_chooseFont = [](QFont& font) {
            font.setPixelSize(24);
            return true;
        };
        dlg->SendMessage(WM_COMMAND, PsGeneralIds::IdcOrsFont, 0);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    w->SendMessage(WM_COMMAND, IdcOrSettings, 0);
    EXPECT_TRUE(script.Done());

    COptionsRiskView* v = w->View();
    EXPECT_EQ(v->Settings().SkinTheme, 11);
    EXPECT_EQ(v->Settings().TotalRowPos, 1);
    EXPECT_EQ(v->GetColumnWidth(OrColumns::Unreal), 0);
    EXPECT_EQ(v->GetColumnWidth(OrColumns::Volatility), 70);
    EXPECT_EQ(v->Settings().SkinFirstColor, RGB(255, 255, 255));
    EXPECT_TRUE(v->Settings().totalCols[OrColumns::Real]);
    EXPECT_FALSE(v->Settings().totalCols[OrColumns::Unreal]);
    EXPECT_DOUBLE_EQ(v->Totals().real, 1200.5 - 50);
    const QString desktop = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(w->m_strSection, QStringLiteral("SkinTheme"), {}, desktop), "11");
    EXPECT_EQ(Ini::ReadString(w->m_strSection, QStringLiteral("TotalRowPos"), {}, desktop), "1");
    // The first window's settings go to the defaults as well, without its window keys.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("SkinTheme"), {}, desktop), "11");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("TotalRowPos"), {}, desktop), "1");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("LinkGroup"), QStringLiteral("<none>"), desktop),
              "<none>");
    EXPECT_TRUE(v->Settings().hasFont);
    EXPECT_EQ(v->GetWidget()->font().pixelSize(), 24);
    EXPECT_FALSE(Ini::ReadString(w->m_strSection, QStringLiteral("SkinFont"), {}, desktop).isEmpty());
}

// Printing to a PDF: all rows on one page, or the selection; nothing when nothing is selected.
TEST_F(OptionsRiskSim, PrintsAllRowsOrTheSelectionToAPdf)
{
    COptionsRiskFrame* w = StartListed();
    if (!w) return;
    COptionsRiskView* v = w->View();
    v->Settings().TotalRowPos = 0;
    QTemporaryDir dir;
    const QString shots = PictureDir();
    const QString all = shots.isEmpty() ? dir.filePath(QStringLiteral("all.pdf")) : shots + QStringLiteral("/optionsrisk_report.pdf");
    QString printedTo;
    ASSERT_TRUE(w->PrintRows(false, all, &printedTo));
    EXPECT_EQ(printedTo, all);
    ASSERT_NO_FATAL_FAILURE(ExpectPdf(all, 1));
    for (int i = 0; i < v->GetItemCount(); ++i)
        v->SetItemState(i, 0, LVIS_SELECTED);
    EXPECT_FALSE(w->PrintRows(true, dir.filePath(QStringLiteral("none.pdf")))) << "the totals row alone is no report";
    Select(v, 1);
    EXPECT_TRUE(w->PrintRows(true, dir.filePath(QStringLiteral("one.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("one.pdf"))));
}

// The totals row shows at the top (0) or the bottom (1) only; any other place in the file is none,
// and then it is neither shown nor copied.
TEST_F(OptionsRiskSim, OnlyPlacesZeroAndOneShowTheTotalsRow)
{
    COptionsRiskFrame* w = StartListed();
    if (!w) return;
    COptionsRiskView* v = w->View();
    Select(v, 1);
    for (const auto& [place, shown] : {std::pair{-1, false}, {2, false}, {0, true}, {1, true}}) {
        v->Settings().TotalRowPos = place;
        v->ApplyTotalsPlace();
        ASSERT_NE(v->GetTotalsWidget(), nullptr);
        EXPECT_EQ(!v->GetTotalsWidget()->isHidden(), shown) << place;
        EXPECT_EQ(v->BuildCopyText().count(QStringLiteral("\r\n")), shown ? 3 : 2) << place;
    }
}

// The menu's Print Preview shows the report of the selection; its Print goes on to the print dialog
// with the Selection chosen. Three selected rows fit one page headed with the selection.
TEST_F(OptionsRiskSim, PreviewOfTheSelectionGoesOnToThePrintDialog)
{
    COptionsRiskFrame* w = StartListed();
    if (!w) return;
    COptionsRiskView* v = w->View();
    for (int i = 0; i < v->GetItemCount(); ++i)
        v->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(w->MakeReport(true).heading, QStringLiteral("Report:  Options Risk - selected positions"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("selected.pdf"));
    int pages = 0;
    bool offered = false, chosen = false;
    ModalScript script;
    PrintFromPreview(script, pages, pdf, &offered, &chosen);
    w->SendMessage(WM_COMMAND, PosPrintIds::IdcOrPrintPreview, 0);
    EXPECT_EQ(script.Ran(), 2);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(QFile::exists(pdf));
}

// An automatic hedge of a row keeps its market order of the delta, and sends it through the window
// manager's order road (the checks), which hands it to the server: the order reaches orvix-sim.
TEST_F(OptionsRiskSim, AnAutomaticHedgeTakesTheOrderRoad)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CItemInfo* ibm = Global().GetCache().m_hedgeTotals.find(QStringView(u"IBM-DEMO1"))->second.get();
    ibm->m_hedgeQty = -300; // short 300 shares' worth of delta: buy 300
    ibm->m_autoHedge = true;
    Global().GetCache().SendAutoHedgeOrder(*ibm, nullptr);
    const COrderUpdateItem* sent = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
                if (order->m_Sym == "IBM" && order->m_Acct == "DEMO1" && order->m_Side == 'B') sent = order;
            return sent != nullptr;
        },
        10000));
    EXPECT_EQ(sent->m_Qty, 300);
}

#if ORVIX_PICTURES
// The unskinned build's window: the Night colours on the platform's palette, in both languages.
TEST_F(OptionsRiskSim, UnskinnedPictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped() || PictureDir().isEmpty()) return;
    PictureBuild unskinned(true);
    InEachLanguage([&](bool chinese, const QString& lang) {
        COptionsRiskFrame* w = Open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WaitFor([&] { return w->View()->ListedCount() == 3; }, 10000));
        w->View()->Settings().totalCols.fill(true);
        w->View()->RecalcTotals();
        w->GetMainWindow()->resize(680, 240);
        PumpEvents(300);
        w->GetMainWindow()->grab().save(
            QDir(PictureDir()).filePath(QStringLiteral("optionsrisk-unskinned-%1.png").arg(chinese ? "chi" : "eng")));
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
