// The Position Summary's commands on its rows: their enablement by row, tab and rights, the
// close and cancel questions, the maintenance dialogs' checks and what stays when no data-server
// connection takes the request, and the hot keys' refusals.
#include <QKeyEvent>
#include <QMainWindow>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/WindowSettingsRestore.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/Global.h"
#include "app/settings/SettingsStore.h"
#include "controls/NewAllocationDlg.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/VirtualKeys.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/ResourceIds.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosLocateDlgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"
#include "windows/positions/PositionsIds.h"
#include "platformgui/Menu.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

using namespace PosCommandsIds;
namespace PC = PosColumns;

namespace {

// The tests switch rights, manager mode and station type in the process-wide Global(), so the
// fixture saves these three and puts them back after each test. A test that changes other global
// state has to restore it itself, as several below do with RestoreOnExit.
class PosCommandsTest : public PosMenuTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the saved values are taken and
        // put back while it is in place.
        PosMenuTest::SetUp();
        m_rights = Global().m_stationCfg.m_features[1];
        m_manager = Global().m_cmdInfo.m_bMgr;
        m_stationType = Global().m_stationType;
        store = OrderEntryWindowOps().GetSettingsStore();
        // A fatal failure here skips the test body but TearDown still runs. The three values are
        // already saved by then, so it restores the real ones.
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        Global().m_stationCfg.m_features[1] = m_rights;
        Global().m_cmdInfo.m_bMgr = m_manager;
        Global().m_stationType = m_stationType;
        PosMenuTest::TearDown();
    }
    // Sets or clears bit 0x8 alone and leaves the other rights in the word as they are: 0x18
    // without maintain becomes 0x10.
    static void Rights(bool manager, bool maintain)
    {
        Global().m_cmdInfo.m_bMgr = manager;
        if (maintain) Global().m_stationCfg.m_features[1] |= 0x8;
        else Global().m_stationCfg.m_features[1] &= ~quint32(0x8);
    }
    CPositionSummaryFrame* Open() { return OpenFromMenu(); }
    // ACC1's 300 IBM and the window opened on it, the IBM row selected (null when no window came).
    CPositionSummaryFrame* OpenOnIbmSelected()
    {
        Position("ACC1", "IBM", 300);
        CPositionSummaryFrame* w = Open();
        if (w) w->View()->SelectOnlyIndex(Index(w->View(), "IBM"));
        return w;
    }
    // Feeds one position through ReceivePosition, as most tests do before they open the window.
    // The close price is fixed at 20. The locate count and broker matter to the locate tests,
    // which look for a row that has either of them.
    static void Position(const char* acct, const char* sym, int opening, int locate = 0, const char* broker = "")
    {
        CPositionItem p;
        p.m_Acct = QLatin1String(acct);
        p.m_Sym = QLatin1String(sym);
        p.m_OpeningPosition = opening;
        p.m_ClosePrice = 20;
        p.m_Locate = locate;
        p.m_LocateBroker = QLatin1String(broker);
        ReceivePosition(p);
    }
    // Rows are looked up by symbol because their index depends on sorting and on hidden rows. The
    // result is -1 when the symbol has no row; SetItemState takes -1 as all rows, so callers that
    // pass the index on to it check it first.
    static int Index(CPositionSummaryView* v, const char* sym)
    {
        for (int i = 0; i < v->RowCount(); ++i)
            if (v->CellText(i, PC::Sym) == QLatin1String(sym)) return i;
        return -1;
    }

    quint32 m_rights = 0;
    bool m_manager = false;
    char m_stationType = 0;
    CSettingsStore* store = nullptr; // the order windows' settings
};

// Opening positions need manager mode and the opening-position right; the located shares and the
// conversion manager mode only; Located / Create is always on (its menu shows only in manager mode).
TEST_F(PosCommandsTest, MaintenanceNeedsManagerModeAndOpeningPositionsTheStationsRight)
{
    CPositionSummaryFrame* w = OpenOnIbmSelected();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // Each row gives the two inputs and the two expected answers. opening is true when both inputs
    // are; managerOnly follows manager and ignores the station's right, as the third row shows
    // with true, false giving false, true.
    const struct {
        bool manager, maintain, opening, managerOnly;
    } cases[] = {{false, false, false, false}, {false, true, false, false}, {true, false, false, true},
                 {true, true, true, true}};
    for (const auto& c : cases) {
        Rights(c.manager, c.maintain);
        const std::string at = "manager " + std::to_string(c.manager) + " right " + std::to_string(c.maintain);
        EXPECT_TRUE(v->CanCreateLocate()) << at;
        EXPECT_EQ(v->CanAdjustLocate(), c.managerOnly) << at;
        EXPECT_EQ(v->CanCreateOpening(), c.opening) << at;
        EXPECT_EQ(v->CanAdjustOpening(), c.opening) << at;
        EXPECT_EQ(v->CanConvert(), c.managerOnly) << at;
        // The command re-checks what its menu item shows: nothing opens, nothing is sent.
        if (!c.managerOnly) {
            // Called just for the refused cases: in manager mode EditLocate brings up a modal
            // dialog, and no script is waiting here to answer it.
            EXPECT_FALSE(v->EditLocate(false)) << at;
            EXPECT_EQ(v->ConvertSelected(), 0) << at;
        }
    }
}

TEST_F(PosCommandsTest, CommandsFollowTheSelectionAndTheTab)
{
    Position("ACC1", "IBM", 300);
    Position("ACC1", "FLAT", 0);
    Position("ACC2", "MSFT", -200);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // The flat row separates the commands: covering needs a position other than zero, while
    // closing and showing details are offered for a row at 0 as well.
    v->SelectOnlyIndex(Index(v, "FLAT"));
    EXPECT_FALSE(v->CanCover()) << "a flat row has nothing to cover";
    EXPECT_TRUE(v->CanCloseSelected());
    EXPECT_TRUE(v->CanShowDetails());
    v->SelectOnlyIndex(Index(v, "IBM"));
    EXPECT_TRUE(v->CanCover());
    EXPECT_TRUE(v->CanCancelVisible());
    // Index -1 selects every row, three here. Cover is offered for a single row, cancelling for
    // several.
    v->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(v->CanCover()) << "several rows";
    EXPECT_TRUE(v->CanCancelSelected());
    // The station type is checked twice, in the enablement and in the command itself. With 'S'
    // CloseAllVisible returns 0 instead of relying on a greyed menu item, which a hot key would
    // bypass.
    Global().m_stationType = 'S';
    EXPECT_FALSE(v->CanCloseAllVisible());
    EXPECT_EQ(v->CloseAllVisible(IdcPsAllLongs), 0) << "a hot key reaches the command itself";
    Global().m_stationType = 'T';
    EXPECT_TRUE(v->CanCloseAllVisible());
    // The station type is still 'T' from the step before, so it is the Spreads tab that turns
    // CanCloseAllVisible off here.
    w->SelectTab(CPositionSummaryView::ModeSpreads);
    EXPECT_FALSE(v->CanCloseAllVisible());
    EXPECT_FALSE(v->CanCloseSelected());
}

TEST_F(PosCommandsTest, CoverQuestionsCarryTheQualifierAndPercentAndNoSendsNothing)
{
    CPositionSummaryFrame* w = OpenOnIbmSelected();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // Both confirmations are switched on, because the cover commands and the cancel commands each
    // look at their own setting before asking.
    store->m_MultiCoverConfirm = true;
    store->m_MultiCxlConfirm = true;
    // Each question is built from its command: the 50% command adds the percentage, the longs and
    // buys commands add LONG and BUY, and the account command names the row's account, ACC1,
    // instead of the selected positions.
    const struct {
        UINT command;
        const char* question;
    } cases[] = {
        {IdcPsSelMkt50, "Are you sure you want to cover all of the positions (50%) for the selected positions?"},
        {IdcPsAllLongs, "Are you sure you want to cover all of the LONG positions for the selected positions?"},
        {IdcPsCxlSelBuys, "Are you sure you want to cancel all of the open BUY orders for the selected positions?"},
        {IdcPsCxlAccount, "Are you sure you want to cancel the currently visible open ACC1 orders?"},
    };
    for (const auto& c : cases) {
        // The script has to be queued before the command is sent, since SendMessage does not
        // return until the box has been answered. A new script for each case keeps Done() tied to
        // that case's box.
        ModalScript script;
        QString asked, caption;
        script.Then([&](const Modal& m) {
            asked = m.BoxText();
            caption = m.widget->windowTitle();
            KeyTo(m.widget, Qt::Key_Return); // No is the default answer
        });
        w->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_TRUE(script.Done()) << c.question;
        EXPECT_EQ(asked, QLatin1String(c.question));
        if (c.command == IdcPsSelMkt50) { EXPECT_EQ(caption, "Cover All Positions Confirmation (50%)"); }
    }
    // Without the question every row is handed once.
    store->m_MultiCoverConfirm = false;
    store->m_MultiCxlConfirm = false;
    // The results count rows handed over, and one row is selected. The second call names the
    // shorts although IBM is long 300, and still returns 1: the sign of the position does not
    // filter the row out.
    EXPECT_EQ(v->CancelVisibleOrders(false), 1);
    EXPECT_EQ(v->CancelSelectedOrders(IdcPsCxlSelShorts), 1);
}

TEST_F(PosCommandsTest, OrderWindowSideAndQuantityForCoverWords)
{
    // For the cover words the side runs against the position: -300 is bought back, 250 is sold,
    // and 0 falls on the BUY side. Any other word, here SSHRT, is taken as the side itself and
    // passes through whatever the position is.
    EXPECT_EQ(CPositionSummaryView::OrderWindowSide(QStringLiteral("Close"), -300), "BUY");
    EXPECT_EQ(CPositionSummaryView::OrderWindowSide(QStringLiteral("Half"), 250), "SELL");
    EXPECT_EQ(CPositionSummaryView::OrderWindowSide(QStringLiteral("Quarter"), 0), "BUY");
    EXPECT_EQ(CPositionSummaryView::OrderWindowSide(QStringLiteral("SSHRT"), 250), "SSHRT");
}

TEST_F(PosCommandsTest, BidAndAskColumnsGiveTheDoubleClickSide)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // The order windows' settings object is shared with the other tests, so m_TakeJoin is put back
    // however this test ends.
    const RestoreOnExit restore(store->m_TakeJoin);
    // Without m_TakeJoin the Bid column buys and the Ask column sells; with it the two columns
    // trade places. The selling column gives SELL on a long position and SSHRT otherwise: Ask at
    // 100 is SELL, at 0 SSHRT. A column other than these two, or the double-click option turned
    // off, gives an empty side.
    const struct {
        bool colDblClk, takeJoin;
        int column;
        qint32 net;
        const char* side;
    } cases[] = {
        {true, false, PC::Bid, 100, "BUY"},   {true, false, PC::Ask, 100, "SELL"},  {true, false, PC::Ask, 0, "SSHRT"},
        {true, true, PC::Ask, -50, "BUY"},    {true, true, PC::Bid, 100, "SELL"},   {true, true, PC::Bid, -50, "SSHRT"},
        {true, false, PC::Last, 100, ""},     {false, false, PC::Bid, 100, ""},
    };
    for (const auto& c : cases) {
        // The column and the position are passed in directly, so the test needs no rows, just the
        // window's own settings and the shared one.
        v->Settings().ColDblClk = c.colDblClk;
        store->m_TakeJoin = c.takeJoin;
        EXPECT_EQ(v->BidAskSide(c.column, c.net), QLatin1String(c.side)) << c.column << " " << c.net << " " << c.takeJoin;
    }
}

// With the ListOE option, Buy... on several rows opens one List order entry window; without it,
// nothing opens for more than one row.
TEST_F(PosCommandsTest, BuyOnSeveralRowsOpensListOrderEntryWithListOe)
{
    Position("ACC1", "IBM", 100);
    Position("ACC1", "MSFT", -100);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // A missing row would give index -1, and SetItemState would then select all rows and hide the
    // mistake. These checks also come before m_bListOe is changed, so their early return cannot
    // leave it altered.
    ASSERT_GE(Index(v, "IBM"), 0);
    ASSERT_GE(Index(v, "MSFT"), 0);
    // SetItemState adds to the selection, whereas SelectOnlyIndex would replace it and leave just
    // the second row selected.
    v->SetItemState(Index(v, "IBM"), LVIS_SELECTED, LVIS_SELECTED);
    v->SetItemState(Index(v, "MSFT"), LVIS_SELECTED, LVIS_SELECTED);
    // Counts the open frames of window type 136, the List order entry window. The test compares
    // counts taken before and after, so windows that were open already do not matter.
    const auto listWindows = [] {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == 136;
        return n;
    };
    const bool listOe = Global().m_cmdInfo.m_bListOe;
    // The count is taken again in each pass. With the option off it must stay the same; with it on
    // it must rise by exactly one and stay there after the Close call.
    for (bool on : {false, true}) {
        Global().m_cmdInfo.m_bListOe = on;
        const int before = listWindows();
        EXPECT_EQ(v->CanOpenOrderWindow(), on);
        v->OpenOrderWindow(QStringLiteral("BUY"), false);
        // The opened window is counted after a short run of the event loop, so work that was
        // posted rather than done in the call is included. In the off pass the same wait gives an
        // unwanted window the time to appear.
        PumpEvents(20);
        EXPECT_EQ(listWindows(), before + (on ? 1 : 0)) << on;
        // The Cover commands never open it.
        v->OpenOrderWindow(QStringLiteral("Close"), true);
        PumpEvents(20);
        EXPECT_EQ(listWindows(), before + (on ? 1 : 0)) << on;
    }
    Global().m_cmdInfo.m_bListOe = listOe;
}

// A window that records what it was opened for.
class PscProbeFrame : public CBaseFrame {
public:
    // The type is set in the constructor, so searches through m_allFrames by window type find the
    // probe like a real window.
    explicit PscProbeFrame(int type) { m_nWindowType = type; }
    // Keeps the values of the call made before the first update and ignores a call with
    // afterFirstUpdate set, so that one cannot overwrite what was recorded.
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        if (afterFirstUpdate) return;
        opened = args.levelOne ? args.levelOne->symbol : args.symbol;
        if (args.optionsOe) account = args.optionsOe->account;
        else if (args.levelOne) account = args.levelOne->account;
        else if (m_nWindowType == 102) account = args.text1;
    }
    QString opened;
    QString account;
};

// A window opened for an account list and a symbol list (Options Risk's Details) shows only their rows,
// each list a condition on its column, marked in the header.
TEST_F(PosCommandsTest, AWindowOpenedForAccountsAndSymbolsShowsOnlyTheirRows)
{
    Position("ACC1", "IBM", 100);
    Position("ACC2", "IBM", 200);
    Position("ACC2", "MSFT", 300);
    // Traced on the three positions: ACC2 with IBM leaves one row, both accounts with IBM leave
    // two, ACC2 with no symbols leaves its IBM and MSFT, and two empty lists leave all three.
    const struct {
        const char* accounts;
        const char* symbols;
        int rows;
    } cases[] = {{"ACC2", "IBM", 1}, {"ACC1, ACC2", "IBM", 2}, {"ACC2", "", 2}, {"", "", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.accounts) + " / " + c.symbols);
        Global().OpenPositionSummaryWindow(QLatin1String(c.accounts), QLatin1String(c.symbols));
        PumpEvents(5);
        // The window is opened by a global call that hands nothing back here, so it is fetched as
        // the latest open frame of its class.
        CPositionSummaryFrame* w = LastOpenFrame<CPositionSummaryFrame>();
        ASSERT_NE(w, nullptr);
        CPositionSummaryView* v = w->View();
        EXPECT_EQ(v->RowCount(), c.rows);
        // An empty list must set no condition at all, rather than one that matches everything;
        // otherwise the header would mark a column that is not filtered.
        EXPECT_EQ(v->Filter().Condition(PC::Acct) != nullptr, *c.accounts != 0);
        EXPECT_EQ(v->Filter().Condition(PC::Sym) != nullptr, *c.symbols != 0);
        // Closed and pumped before the next round, so that the next lookup of the latest frame is
        // not met by this round's window.
        w->CloseWithoutSaving();
        PumpEvents(5);
    }
}

// An option row's Level I, Level II and Mini open the options order entry window with the row's
// symbol and account.
TEST_F(PosCommandsTest, AnOptionRowsOrderWindowsAreTheOptionsWindowWithItsAccount)
{
    // The probe stands in for window type 141, so opening it records the symbol and account
    // without building the real order window.
    app.RegisterWindowKind(141, [] { return new PscProbeFrame(141); });
    // This right sits in the first feature word. The fixture saves the second one, so it has to be
    // restored here.
    const RestoreOnExit restore(Global().m_stationCfg.m_features[0]);
    Global().m_stationCfg.m_features[0] |= 1u << 20; // the options right
    CPositionItem p;
    p.m_Acct = QStringLiteral("ACC2");
    p.m_Sym = QStringLiteral("XYZ 270115C50");
    p.m_OpeningPosition = 3;
    // The 'O' passed with the position makes it an option row. Position() has no parameter for
    // this, so the item is filled in by hand.
    ReceivePosition(p, 'O');
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    for (const auto window : {CPositionSummaryView::RowWindow::LevelOne, CPositionSummaryView::RowWindow::LevelTwo,
                              CPositionSummaryView::RowWindow::Mini}) {
        v->SelectOnlyIndex(Index(v, "XYZ 270115C50"));
        // The probes of earlier rounds stay open, so the number of frames has to grow in each
        // round. Without that check, back() could return the probe of the round before and the
        // test would pass on old values.
        const int before = int(Global().m_allFrames.size());
        v->OpenRowWindow(window);
        PumpEvents(5);
        ASSERT_GT(int(Global().m_allFrames.size()), before) << int(window);
        auto* probe = dynamic_cast<PscProbeFrame*>(Global().m_allFrames.back());
        ASSERT_NE(probe, nullptr) << int(window);
        // The window is given the row's qualified symbol, so the comparison is with
        // m_qualifiedSymbol and not with the text used to find the row.
        EXPECT_EQ(probe->opened, v->SelectedRow()->m_qualifiedSymbol);
        EXPECT_EQ(probe->account, "ACC2") << int(window);
    }
    w->CloseWithoutSaving();
}

TEST_F(PosCommandsTest, TheRowsWindowCommandsOpenTheirWindowsForTheOneSelectedRow)
{
    // Level I, Level II, Time and Sales, the chart.
    // The order windows with the row's account.
    const struct {
        UINT command;
        int type;
        const char* account;
    } windows[] = {{ID_WND_LEVEL_ONE, 101, "ACC1"},
                   {ID_WND_LEVEL_TWO, 102, "ACC1"},
                   {ID_WND_TAS, 105, ""},
                   {ID_WND_CHART, 162, ""}};
    // The type is copied into the factory, because the factory is kept by the application and runs
    // long after the loop variable is gone.
    for (const auto& c : windows)
        app.RegisterWindowKind(c.type, [type = c.type] { return new PscProbeFrame(type); });
    // Gives IBM a quote record in the cache before the position arrives and the window opens. The
    // cache takes ownership of it.
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    Global().GetCache().AddQuoteInfo(QStringLiteral("IBM"), std::move(quote));
    Position("ACC1", "IBM", 100);
    Position("ACC1", "MSFT", -100);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // Searches from the back, so the newest frame of that type is found first. The result is null
    // when there is none, and also when the frame found is not a probe, which would mean that the
    // registration above was not used.
    const auto last = [](int type) -> PscProbeFrame* {
        for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
            if ((*it)->m_nWindowType == type) return dynamic_cast<PscProbeFrame*>(*it);
        return nullptr;
    };
    // Two rows selected: nothing opens.
    w->SendMessage(WM_COMMAND, PositionsIds::IdcPsSelectAll, 0);
    EXPECT_FALSE(v->CanOpenRowWindow());
    // The commands are sent although CanOpenRowWindow is false: each one has to refuse by itself.
    // No probe of these types exists yet, so null proves that nothing was opened.
    for (const auto& c : windows) {
        w->SendMessage(WM_COMMAND, c.command, 0);
        PumpEvents(5);
        EXPECT_EQ(last(c.type), nullptr) << c.command;
    }
    v->SelectOnlyIndex(Index(v, "IBM"));
    EXPECT_TRUE(v->CanOpenRowWindow());
    for (const auto& c : windows) {
        w->SendMessage(WM_COMMAND, c.command, 0);
        PumpEvents(5);
        PscProbeFrame* probe = last(c.type);
        ASSERT_NE(probe, nullptr) << c.command;
        EXPECT_EQ(probe->opened, "IBM") << c.command;
        EXPECT_EQ(probe->account, QLatin1String(c.account)) << c.command;
    }
    // The context menu holds them.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(PositionsIds::IdrPsContextMenu));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The positions are counted back from the end, so entries added higher up in the menu do not
    // disturb the check. Adding or moving one among the last five does.
    const int n = popup->GetMenuItemCount();
    EXPECT_EQ(popup->GetMenuItemID(n - 1), UINT(ID_WND_CLASSIC_CHART));
    EXPECT_EQ(popup->GetMenuItemID(n - 5), UINT(ID_WND_LEVEL_ONE));
    w->CloseWithoutSaving();
    // The quote record sits in the global cache and would still be there for the tests that
    // follow, so it is cleared once the window has been told to close.
    Global().GetCache().ClearQuotes();
}

TEST_F(PosCommandsTest, WithoutManagerModeTheMenuHasNoMaintenanceEntries)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(PositionsIds::IdrPsContextMenu));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // Looks at the menu and one level below it. GetMenuItemID gives 0xFFFFFFFF for an entry that
    // opens a sub-menu, so such an entry never matches by itself, and a sub-menu that starts with
    // one is not searched.
    auto has = [](CMenu& m, UINT id) {
        for (int i = 0; i < m.GetMenuItemCount(); ++i) {
            if (m.GetMenuItemID(i) == id) return true;
            if (CMenu* sub = m.GetSubMenu(i); sub && sub->GetMenuItemID(0) != 0xFFFFFFFF)
                for (int j = 0; j < sub->GetMenuItemCount(); ++j)
                    if (sub->GetMenuItemID(j) == id) return true;
        }
        return false;
    };
    // The count covers the top level alone: a sub-menu is one entry however many commands it
    // holds. Removing two of them and a separator therefore lowers it by three.
    const int before = popup->GetMenuItemCount();
    // Checked before trimming as well, otherwise the absence tested below could just mean that the
    // search never finds these commands.
    for (UINT id : {IdcPsOpgAdjust, IdcPsLocCreate, IdcPsCxlBoGroup, IdcPsCxlAccount}) EXPECT_TRUE(has(*popup, id)) << id;
    CPositionSummaryFrame::PsTrimManagerItems(*popup);
    EXPECT_EQ(popup->GetMenuItemCount(), before - 3) << "the two sub-menus and their separator";
    for (UINT id : {IdcPsOpgAdjust, IdcPsOpgCreate, IdcPsLocAdjust, IdcPsLocCreate, IdcPsCxlBoGroup})
        EXPECT_FALSE(has(*popup, id)) << id;
    // The account cancel command must survive: trimming takes out the maintenance entries and not
    // everything near them.
    EXPECT_TRUE(has(*popup, IdcPsCxlAccount));
}

// The context menu offers Exercise... only to a station with the exercise right.
TEST_F(PosCommandsTest, TheContextMenuOffersExerciseOnlyWithTheRight)
{
    CPositionSummaryFrame* w = OpenOnIbmSelected();
    ASSERT_NE(w, nullptr);
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        // Bit 0x10 of the second feature word is the exercise right. The other bits keep their
        // values, and the fixture restores the word afterwards.
        if (right) Global().m_stationCfg.m_features[1] |= 0x10;
        else Global().m_stationCfg.m_features[1] &= ~quint32(0x10);
        QStringList items;
        // The handler is set before the menu is shown. It copies the texts while the menu exists
        // and then closes it, since an open menu would hold up the test.
        OnNextPopupMenu([&items](QMenu* menu) {
            for (QAction* a : menu->actions())
                items << a->text();
            menu->close();
        });
        w->ShowContextMenu(w->GetMainWindow()->geometry().center());
        PumpEvents(5);
        // Expected in both passes. It shows that the texts were really collected, so a missing
        // Exercise... cannot come from an empty list.
        EXPECT_TRUE(items.contains(QStringLiteral("Allocate..."))) << items.join(u'|').toStdString();
        EXPECT_EQ(items.contains(QStringLiteral("Exercise...")), right) << items.join(u'|').toStdString();
    }
    w->CloseWithoutSaving();
}

// Hidden rows come back in the list's sort, not at its end.
TEST_F(PosCommandsTest, RestoredRowsTakeTheirPlacesInTheSort)
{
    for (const char* sym : {"AAA", "BBB", "CCC"})
        Position("ACC1", sym, 100);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    v->SortByColumn(PC::Sym);
    // Reads the symbols from top to bottom as the list shows them, so the comparisons below test
    // the order as well as the content.
    const auto order = [v] {
        QStringList syms;
        for (int i = 0; i < v->RowCount(); ++i)
            syms << v->CellText(i, PC::Sym);
        return syms;
    };
    ASSERT_EQ(order(), (QStringList{"AAA", "BBB", "CCC"}));
    // The first row of the sort is the one hidden: if restoring simply appended it, the order
    // would be BBB, CCC, AAA. Hiding the last row would not show the difference.
    v->SelectOnlyIndex(Index(v, "AAA"));
    v->HideSelectedRows();
    EXPECT_EQ(order(), (QStringList{"BBB", "CCC"}));
    ASSERT_TRUE(v->HasHiddenRows());
    v->RestoreHiddenRows();
    EXPECT_EQ(order(), (QStringList{"AAA", "BBB", "CCC"}));
    EXPECT_FALSE(v->HasHiddenRows());
    w->CloseWithoutSaving();
}

TEST_F(PosCommandsTest, DefaultQuantityOfHotKeysClosesOrAddsToThePosition)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // Five of the shared order settings are changed below; all of them are put back when the test
    // ends, whichever way it ends.
    const RestoreOnExit restore(store->m_QtyToOpen, store->m_QtyToClose, store->m_QtyToInc, store->m_OoeDefQty,
                                store->m_RoundUp);
    // An order against the position uses toClose: 50 is a percentage, so 1000 gives 500, and -300
    // is a plain count of 300. An order that adds to the position uses toInc when it is set: 100
    // gives 100, and -1 gives 200, half of the 400 to open. With no position toOpen applies, 700,
    // but an option takes m_OoeDefQty, 3.
    const struct {
        int toOpen, toClose, toInc;
        const char* side;
        qint32 net;
        char instrument;
        qint32 expected;
    } cases[] = {
        {1000, 50, 0, "SELL", 1000, 'E', 500},  {1000, -300, 0, "SELL", 1000, 'E', 300},
        {400, 50, -1, "BUY", 1000, 'E', 200},   {400, 50, 100, "BUY", 1000, 'E', 100},
        {700, 50, 0, "BUY", 0, 'E', 700},       {700, 50, 0, "BUY", 0, 'O', 3},
    };
    // Fixed for all the cases, so the expected figures do not depend on settings saved earlier.
    store->m_OoeDefQty = 3;
    store->m_RoundUp = false;
    for (const auto& c : cases) {
        store->m_QtyToOpen = c.toOpen;
        store->m_QtyToClose = c.toClose;
        store->m_QtyToInc = c.toInc;
        EXPECT_EQ(w->View()->DefaultQuantity(QLatin1String(c.side), QStringLiteral("NOSYMQTY"), c.net, c.instrument),
                  c.expected)
            << c.side << " " << c.net << " close " << c.toClose << " inc " << c.toInc;
    }
}

// ---- the locate dialog

TEST_F(PosCommandsTest, LocateDialogChecksAccountSymbolAndAsksBeforeReplacing)
{
    Position("ACC1", "IBM", 300, 500, "GS");
    Position("ACC1", "NOLOC", 100);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // The dialog is run directly, without the command that normally fills it, so the test supplies
    // the account list and the position lookup itself.
    CAddEditConversionDlg dlg(w);
    dlg.m_accounts = {QStringLiteral("ACC1"), QStringLiteral("ACC2")};
    // The dialog knows nothing of the view: it passes a condition to this function and learns
    // whether some position meets it. That is how it notices that ACC1/IBM already has located
    // shares.
    dlg.m_positions = [v](const std::function<bool(const CPositionItemEx&)>& test) { return v->AnyPosition(test); };
    QStringList boxes;
    ModalScript script;
    // The boxes come up inside the dialog's step: each is answered by the steps after it.
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Create");
        // The first Return meets an empty account and the second an empty symbol. Each box is
        // answered while KeyTo is still running, and the dialog stays open for the typing that
        // follows.
        KeyTo(m.widget, Qt::Key_Return); // no account
        // The account combo has the focus again.
        PosTypeText(m.widget, QStringLiteral(" ACC1 "));
        KeyTo(m.widget, Qt::Key_Return); // no symbol
        PosTypeText(m.widget, QStringLiteral("ibm")); // the symbol field swaps the typed case
        KeyTo(m.widget, Qt::Key_Tab);
        PosTypeText(m.widget, QStringLiteral("700"));
        KeyTo(m.widget, Qt::Key_Return); // values exist for ACC1/IBM
    });
    // The first two boxes just report what is missing. The third is a question, and its Yes is
    // what lets the dialog end with IDOK.
    for (int answer : {IDOK, IDOK, IDYES})
        script.ThenAnswer(boxes, answer);
    dlg.m_createMode = true;
    ASSERT_EQ(DoModalDialog(dlg), IDOK);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0], "Please select an account.");
    EXPECT_EQ(boxes[1], "Please enter a symbol.");
    EXPECT_EQ(boxes[2], "Locate values already exist for IBM/ACC1.\n\nDo you want to override the existing values?");
    EXPECT_EQ(dlg.m_account, "ACC1") << "the blanks around the account go";
    EXPECT_EQ(dlg.m_symbol, "IBM");
    EXPECT_EQ(dlg.m_located, 700);

    // A row with no located shares and no broker: no question.
    dlg.m_account = QStringLiteral("ACC1");
    // The fields are set directly, as LocateExists works on the members and needs no open dialog.
    // NOLOC has a position but neither shares nor a broker, while IBM has 500 and GS.
    dlg.m_symbol = QStringLiteral("NOLOC");
    EXPECT_FALSE(dlg.LocateExists());
    dlg.m_symbol = QStringLiteral("IBM");
    EXPECT_TRUE(dlg.LocateExists());
}

// A count pasted into the locate and exercise dialogs with the user's thousands separator is read
// as that count, in English and under a decimal comma (where '.' groups the thousands).
TEST_F(PosCommandsTest, TheLocateAndExerciseCountsAreReadInTheUsersGrouping)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // The same text means different things by language: 1.500 is fifteen hundred in German, where
    // reading the point as a decimal sign would give 1.5. The last case adds blanks around the
    // number.
    const struct {
        bool german;
        const char* text;
        int count;
    } cases[] = {{false, "1,500", 1500}, {false, "1500", 1500}, {true, "1.500", 1500}, {true, " 2.000 ", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.german ? "de " : "en ") + c.text);
        // The locale lasts for one round and is set before either dialog is created, so both the
        // display and the reading of the number use it.
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        CAddEditConversionDlg locate(w);
        locate.m_accounts = {QStringLiteral("ACC1")};
        locate.m_account = QStringLiteral("ACC1");
        locate.m_symbol = QStringLiteral("IBM");
        // 100 is none of the expected counts, so a dialog that ignored the field and kept the old
        // value would fail the check.
        locate.m_located = 100;
        ModalScript script;
        script.Then([&](const Modal& m) {
            // The text is put in whole, as a paste would do it, and does not pass through the
            // field key by key.
            static_cast<CDialog*>(m.wnd)->SetDlgItemText(IdcPslLocated, QLatin1String(c.text));
            KeyTo(m.widget, Qt::Key_Return);
        });
        ASSERT_EQ(DoModalDialog(locate), IDOK);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(locate.m_located, c.count);

        CPsExerciseDlg exercise(w);
        exercise.m_contracts = 1;
        // The maximum lies above every count in the table, so the check against the position does
        // not stop the dialog.
        exercise.m_max = 5000;
        ModalScript again;
        again.Then([&](const Modal& m) {
            static_cast<CDialog*>(m.wnd)->SetDlgItemText(IdcPseContracts, QLatin1String(c.text));
            KeyTo(m.widget, Qt::Key_Return);
        });
        ASSERT_EQ(DoModalDialog(exercise), IDOK);
        EXPECT_TRUE(again.Done());
        EXPECT_EQ(exercise.m_contracts, c.count);
    }
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(PosCommandsTest, AdjustLocateStartsOnTheLocatedQuantityWithTheRowsValues)
{
    Position("ACC1", "IBM", 300, 500, "GS");
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    v->SelectOnlyIndex(Index(v, "IBM"));
    // Both rights are granted, because EditLocate checks them again itself and would return before
    // any dialog came up.
    Rights(true, true);
    int shown = 0;
    QString title, symbol, located;
    bool symbolReadOnly = false;
    ModalScript script;
    // No data-server connection: OK says so, and the dialog comes back with what was typed.
    for (int round = 0; round < 2; ++round) {
        script.Then([&, round](const Modal& m) {
            ++shown;
            auto* d = static_cast<CAddEditConversionDlg*>(m.wnd);
            title = m.widget->windowTitle();
            symbol = d->GetDlgItemText(IdcPslSymbol);
            located = d->GetDlgItemText(IdcPslLocated);
            // The symbol counts as locked whether its field is disabled or has the read-only
            // style.
            symbolReadOnly = !d->GetDlgItem(IdcPslSymbol)->IsWindowEnabled() ||
                             (d->GetDlgItem(IdcPslSymbol)->GetStyle() & ES_READONLY) != 0;
            if (round == 0) {
                PosTypeText(m.widget, QStringLiteral("800")); // replaces the selected quantity
                KeyTo(m.widget, Qt::Key_Return);
            } else {
                KeyTo(m.widget, Qt::Key_Escape);
            }
        });
        if (round == 0)
            script.Then([&](const Modal& m) {
                EXPECT_EQ(m.BoxText(), "Not connected to the data server: nothing was sent.");
                KeyTo(m.widget, Qt::Key_Return);
            });
    }
    // False because the second dialog is cancelled: the typed 800 was never sent, so nothing was
    // changed.
    EXPECT_FALSE(v->EditLocate(false));
    EXPECT_TRUE(script.Done());
    // The captured texts are overwritten each time the dialog appears, so the values checked here
    // are those of the second showing.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(title, "Adjust");
    EXPECT_EQ(symbol, "IBM");
    EXPECT_EQ(located, "800") << "the typed value is kept";
    EXPECT_TRUE(symbolReadOnly);
}

// ---- the opening position dialog

TEST_F(PosCommandsTest, OpeningPositionDialogChecks)
{
    Position("ACC1", "IBM", 300);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // Traced: 0 shares need no price, while -500 at price 0 is refused. IBM as Equity meets the
    // existing position and asks. IBM as Options does not, because the instrument is part of what
    // must match along with account and symbol.
    const struct {
        const char* name;
        const char* sym;
        const char* position;
        const char* price;
        const char* instrument;
        const char* box; // empty: accepted without a box
    } cases[] = {
        {"flat at no price", "NEW", "0", "", "Equity", ""},
        {"short at no price", "NEW", "-500", "0", "Equity", "Opening price must be greater than zero."},
        {"existing equity", "IBM", "100", "10", "Equity",
         "Opening position already exists for IBM/ACC1 (Equity).\n\nDo you want to override the existing values?"},
        {"options of the same symbol", "IBM", "100", "10", "Options", ""},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, so nothing typed or answered in one case reaches the next.
        CAdjOpgPosDlg dlg(w);
        dlg.m_accounts = {QStringLiteral("ACC1")};
        dlg.m_positions = [v](const std::function<bool(const CPositionItemEx&)>& test) { return v->AnyPosition(test); };
        dlg.m_account = QStringLiteral("ACC1");
        dlg.m_symbol = QLatin1String(c.sym);
        dlg.m_instrument = QLatin1String(c.instrument);
        QString box;
        ModalScript script;
        script.Then([&](const Modal& m) {
            EXPECT_EQ(m.widget->windowTitle(), "Create Opening Position");
            auto* d = static_cast<CAdjOpgPosDlg*>(m.wnd);
            d->SetDlgItemText(IdcPsoPosition, QLatin1String(c.position));
            d->SetDlgItemText(IdcPsoPrice, QLatin1String(c.price));
            KeyTo(m.widget, Qt::Key_Return);
            // The Return above comes back once the box has been answered. If the box kept the
            // dialog open, this Escape ends it, and that is why the expected result is IDCANCEL
            // for the cases with a box.
            if (*c.box) KeyTo(m.widget, Qt::Key_Escape); // the box said no: the dialog stayed
        });
        if (*c.box)
            script.ThenAnswer(box, IDNO);
        const qintptr result = DoModalDialog(dlg);
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(box, QLatin1String(c.box)) << c.name;
        EXPECT_EQ(result, *c.box ? IDCANCEL : IDOK) << c.name;
    }
    // The dialog shows instrument names while positions carry letters; these two functions
    // translate in either direction and need no dialog.
    EXPECT_EQ(CAdjOpgPosDlg::InstrumentLetter(QStringLiteral("Options")), 'O');
    EXPECT_EQ(CAdjOpgPosDlg::InstrumentName('X'), "Forex");
}

// ---- exercise

TEST_F(PosCommandsTest, ExerciseChecksTheContractsAndKeepsThemWithoutAConnection)
{
    CPositionItem p;
    p.m_Acct = QStringLiteral("ACC1");
    p.m_Sym = QStringLiteral("XYZ C50");
    p.m_OpeningPosition = 5;
    ReceivePosition(p, 'O');
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    v->SelectOnlyIndex(Index(v, "XYZ C50"));
    CPositionRow* row = v->SelectedRow();
    ASSERT_NE(row, nullptr);
    // No quote was put in the cache for this symbol, so the row has nothing to say that it is an
    // exercisable option.
    EXPECT_FALSE(v->CanExercise()) << "no quote record";
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("XYZ C50");
    quote.m_Instrument = 'O';
    quote.m_Underlying = QStringLiteral("XYZ");
    quote.m_StrikePrice = 50;
    quote.m_PutCall = 'C';
    // The row holds a plain pointer to this local record and does not own it. It must be cleared
    // before the record goes out of scope, which the last line of the test does.
    row->m_quote = &quote;
    EXPECT_FALSE(v->CanExercise()) << "without the station's exercise right";
    Global().m_stationCfg.m_features[1] |= 0x10;
    ASSERT_TRUE(v->CanExercise());

    QStringList boxes;
    QString kept;
    ModalScript script;
    // With a position of 5, 0 is refused as no number and 7 as more than the position, both with
    // the dialog still open. 3 passes these checks and gets as far as the missing connection.
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Exercise Option");
        EXPECT_EQ(static_cast<CDialog*>(m.wnd)->GetDlgItemText(IdcPseContracts), "5") << "the position, selected";
        PosTypeText(m.widget, QStringLiteral("0"));
        KeyTo(m.widget, Qt::Key_Return);
        PosTypeText(m.widget, QStringLiteral("7"));
        KeyTo(m.widget, Qt::Key_Return);
        PosTypeText(m.widget, QStringLiteral("3"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    // One step for each of the three boxes, queued after the step that causes them: a box opens
    // while the Return that raised it is still being handled.
    for (int i = 0; i < 3; ++i)
        script.Then([&boxes](const Modal& m) {
            boxes << m.BoxText();
            KeyTo(m.widget, Qt::Key_Return);
        });
    // After the third box the dialog comes up again and must still hold 3, so the user need not
    // type it again. Escape then ends the command, which returns false.
    script.Then([&](const Modal& m) {
        kept = static_cast<CDialog*>(m.wnd)->GetDlgItemText(IdcPseContracts);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_FALSE(v->ExerciseOption());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Please enter number of contracts to exercise."),
                                  QStringLiteral("Number of contracts to exercise cannot exceed position."),
                                  QStringLiteral("Not connected to the data server: nothing was sent.")}));
    EXPECT_EQ(kept, "3");
    row->m_quote = nullptr;
}

// ---- allocation

TEST_F(PosCommandsTest, AllocateNeedsTheRightAndExecutionsOfTheSelectedPositions)
{
    Position("ACC1", "IBM", 300);
    Position("ACC1", "MSFT", 100);
    // The trade is put straight into the cache's map for equities. It gives MSFT an execution,
    // while IBM has a position of 300 and no execution at all.
    CBaseCache::CTradeMap* trades = Global().GetCache().GetTradeMap('E');
    ASSERT_NE(trades, nullptr);
    auto trade = std::make_unique<CTradeUpdateItem>();
    trade->m_RecordId = 9901;
    trade->m_Sym = QStringLiteral("MSFT");
    trade->m_Acct = QStringLiteral("ACC1");
    trade->m_Side = 'B';
    trade->m_Qty = 100;
    trade->m_ExecPrice = 20;
    (*trades)[9901] = std::move(trade);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    v->SelectOnlyIndex(Index(v, "IBM"));
    // The allocation right is bit 0x4000. It is cleared first, so the check does not depend on
    // what the station's rights were before.
    Global().m_stationCfg.m_features[1] &= ~quint32(0x4000);
    EXPECT_FALSE(v->CanAllocate());
    Global().m_stationCfg.m_features[1] |= 0x4000;
    // The command is offered for IBM although nothing was executed: enablement looks at the right,
    // and the executed quantity is checked when the command runs.
    EXPECT_TRUE(v->CanAllocate());

    QString box;
    bool dialog = false;
    ModalScript script;
    script.Then([&](const Modal& m) {
        box = m.BoxText();
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsAllocate, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(box, "Total executed quantity is zero for the selected positions.");

    // MSFT has 100 executed, so the command gets past the quantity check and opens the allocation
    // dialog. The same script can be used again because its earlier step is finished.
    v->SelectOnlyIndex(Index(v, "MSFT"));
    script.Then([&](const Modal& m) {
        dialog = dynamic_cast<CNewAllocationDlg*>(m.wnd) != nullptr;
        KeyTo(m.widget, Qt::Key_Escape);
    });
    w->SendMessage(WM_COMMAND, IdcPsAllocate, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(dialog);
    // The trade sits in the global cache and would otherwise count as an execution in later tests.
    trades->erase(9901);
}

// ---- spread orders

TEST_F(PosCommandsTest, ARefusedSpreadLegStopsTheSpreadOrder)
{
    CBaseCache& cache = Global().GetCache();
    // Both legs get a quote with a last price before any order or fill refers to them.
    for (const char* sym : {"LEGA", "LEGB"}) {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = QLatin1String(sym);
        quote->m_LastPrice = 10;
        cache.AddQuoteInfo(QLatin1String(sym), std::move(quote));
    }
    // The order is stored before its fills, which name it by record id 7701.
    COrderUpdateMsg order;
    order.m_RecordId = 7701;
    order.m_Acct = QStringLiteral("ACC1");
    order.m_Sym = QStringLiteral("LEGA");
    order.m_Dest = QStringLiteral("NSDQ");
    order.m_Tif = 'D';
    order.m_LegRatioQty = 1;
    ASSERT_NE(cache.UpdateOrder(order, 'E'), nullptr);
    int id = 8800;
    for (const char* sym : {"LEGA", "LEGB"}) {
        CTradeUpdateMsg fill;
        fill.m_Instrument = 'E';
        // The id is raised before use, so the fills are 8801 and 8802.
        fill.m_RecordId = ++id;
        fill.m_OrderRecordId = 7701;
        fill.m_Acct = QStringLiteral("ACC1");
        fill.m_Sym = QLatin1String(sym);
        // The fourth letter of the symbol decides the side: LEGA is bought and LEGB sold, 100
        // each. The common spread id below ties the two fills into one spread.
        fill.m_Side = sym[3] == 'A' ? 'B' : 'S';
        fill.m_Qty = 100;
        fill.m_ExecPrice = 10;
        fill.m_SpreadId = QStringLiteral("LEGA_V_ACC1_");
        ASSERT_TRUE(cache.UpdateTrade(fill));
    }
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    w->SelectTab(CPositionSummaryView::ModeSpreads);
    ASSERT_GE(v->RowCount(), 1);
    CPositionRow* group = v->RowAt(0);
    // The first row has to be the group and not one of its legs, as CoverSpreadRow is called with
    // the group.
    ASSERT_TRUE(group && group->m_spreadGroup);
    // No data server here: the first leg is refused by the order road, and nothing more goes.
    QStringList boxes;
    ModalScript script;
    // More answers than may be needed: how many boxes come up is not part of the test, so Done()
    // is not checked and the text is searched for among all the boxes collected.
    for (int i = 0; i < 4; ++i)
        script.ThenAnswer(boxes, IDOK);
    EXPECT_FALSE(v->CoverSpreadRow(*group, QStringLiteral("Close")));
    PumpEvents(20);
    EXPECT_TRUE(boxes.contains(QStringLiteral(
        "A leg of the spread order was refused: the legs already sent were cancelled and the spread order was not sent.")))
        << boxes.join(u'|').toStdString();
    // A side word is turned down for a spread, since its legs have opposite sides and a single BUY
    // could not close both.
    EXPECT_FALSE(v->CoverSpreadRow(*group, QStringLiteral("BUY"))) << "only the cover words close a spread";
}

// ---- hot keys

TEST_F(PosCommandsTest, HotKeysReachTheirCommandsByKeyboard)
{
    // Built as a special key and then changed into an order key; what stays is its command id,
    // 11103, which is checked at the end.
    CHotKeyRow order = SpecialHotKey(11103, VK_F8, 0, 2);
    order.Type = CHotKeyRow::TypeOrder;
    order.Mode = CHotKeyRow::ModeLoadAndGo;
    order.Symbol = QStringLiteral("Current");
    order.Quantity = 100;
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11102, VK_F7, 0, 66), order}));
    Position("ACC1", "HKQ", 300); // a symbol with no quote record in the cache
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    OrderEntryWindowOps().GetSettingsStore()->m_MultiCxlConfirm = true;
    // The view gets the focus but the key goes to the main window, so it travels the way of a real
    // key press through the hot key table instead of calling the command directly.
    auto press = [w](int key) {
        w->View()->SetFocus();
        KeyTo(w->GetMainWindow(), key);
        PumpEvents(10);
    };
    // Home selects the first row. Both hot keys work on the selection, so without this they would
    // not get as far as the expected boxes.
    press(Qt::Key_Home);
    ASSERT_EQ(w->View()->SelectedIndexes(), QList<int>{0});
    QStringList boxes;
    ModalScript script;
    // Return gives the default answer, which is No for the cancel question, so no cancel request
    // goes out.
    for (int i = 0; i < 2; ++i)
        script.Then([&boxes](const Modal& m) {
            boxes << m.BoxText();
            KeyTo(m.widget, Qt::Key_Return);
        });
    press(Qt::Key_F7); // "Cxl All Selected Syms": the question first
    press(Qt::Key_F8); // an order key on a row without quote data
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Are you sure you want to cancel all of the open orders for the selected positions?"),
                                  QStringLiteral("No quote data available for selected row.")}));
    // The id of the key pressed last, F8, shows that the order key reached the view under its own
    // command.
    EXPECT_EQ(w->View()->HotKeyCommandId(), 11103u);
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
}

TEST_F(PosCommandsTest, HotKeyOrdersAreRefusedBeforeAnythingIsBuilt)
{
    Position("ACC1", "XYZ", 300);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("XYZ");
    CHotKeyRow key;
    key.Type = CHotKeyRow::TypeOrder;
    key.Action = 1;
    key.Quantity = 100;
    // The key's symbol differs from the row's in every case, yet just the last case reports it.
    // This fixes the order of the checks: the row first, the quote and the key's type next, the
    // symbol last.
    key.Symbol = QStringLiteral("ABC");
    const struct {
        const char* name;
        bool select, quoted;
        int type;
        const char* text;
    } cases[] = {
        {"no row", false, true, CHotKeyRow::TypeOrder, "A single row must be selected for hotkey orders."},
        {"no quote", true, false, CHotKeyRow::TypeOrder, "No quote data available for selected row."},
        {"not an order key", true, true, CHotKeyRow::TypeSpecial, "Hotkey not valid."},
        {"another symbol", true, true, CHotKeyRow::TypeOrder, "Hotkey symbol does not match selected row."},
    };
    for (const auto& c : cases) {
        // Clears the selection of all rows, so that the case without a row is not helped by a
        // selection left over from opening the window.
        v->SetItemState(-1, 0, LVIS_SELECTED);
        if (c.select) v->SelectOnlyIndex(Index(v, "XYZ"));
        // The quote is attached or removed for each case. The row keeps a plain pointer to the
        // local record, so it is cleared again after the loop.
        if (CPositionRow* row = v->RowAt(Index(v, "XYZ"))) row->m_quote = c.quoted ? &quote : nullptr;
        key.Type = c.type;
        QString box;
        ModalScript script;
        script.Then([&](const Modal& m) {
            box = m.BoxText();
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_FALSE(v->SendHotKeyOrder(&key, QString())) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(box, QLatin1String(c.text)) << c.name;
    }
    if (CPositionRow* row = v->RowAt(Index(v, "XYZ"))) row->m_quote = nullptr;
}

} // namespace

namespace {

#if ORVIX_PICTURES
TEST_F(PosCommandsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    // The dialog that comes up, pictured as the file name and escaped; the menu, pictured and closed.
    const auto shoot = [&dir](const QString& name) {
        // The step runs after shoot has returned, so the name is copied into it. The directory can
        // be held by reference, as it lives as long as the test.
        return [&dir, name](const Modal& m) {
            // Gives the dialog time to finish painting before it is grabbed.
            PumpEvents(30);
            m.widget->grab().save(dir + QLatin1Char('/') + name);
            KeyTo(m.widget, Qt::Key_Escape);
        };
    };
    const auto shootMenu = [&dir](const QString& name) {
        return [&dir, name](QMenu* menu) {
            menu->grab().save(dir + QLatin1Char('/') + name);
            menu->close();
        };
    };
    Position("ACC1", "IBM", 300, 500, "GSCO");
    // The language is part of each file name, so one pass does not overwrite the pictures of
    // another. A failed ASSERT inside this function ends just the pass it occurs in.
    InEachLanguage([&](bool chinese, const QString& lang) {
        CPositionSummaryFrame* w = Open();
        ASSERT_NE(w, nullptr);
        for (bool create : {true, false}) {
            const QString mode = create ? QStringLiteral("create") : QStringLiteral("adjust");
            ModalScript script;
            script.Then(shoot(QStringLiteral("poslocate_%1_%2.png").arg(mode, lang)));
            CAddEditConversionDlg locate(w);
            locate.m_createMode = create;
            locate.m_accounts = {QStringLiteral("ACC1"), QStringLiteral("ACC2")};
            // Create is pictured with empty fields and Adjust with the values of an existing row,
            // which is how the two modes differ for the user.
            if (!create) {
                locate.m_account = QStringLiteral("ACC1");
                locate.m_symbol = QStringLiteral("IBM");
                locate.m_located = 500;
                locate.m_broker = QStringLiteral("GSCO");
            }
            DoModalDialog(locate);
            // Queued after the first dialog has closed; DoModalDialog blocks, so each picture step
            // must be waiting before its dialog is started.
            script.Then(shoot(QStringLiteral("posopening_%1_%2.png").arg(mode, lang)));
            CAdjOpgPosDlg opening(w);
            opening.m_createMode = create;
            opening.m_accounts = {QStringLiteral("ACC1"), QStringLiteral("ACC2")};
            opening.m_instrument = CAdjOpgPosDlg::InstrumentName('E');
            if (!create) {
                opening.m_account = QStringLiteral("ACC1");
                opening.m_symbol = QStringLiteral("IBM");
                opening.m_position = 300;
                opening.m_price = 151.25;
            }
            DoModalDialog(opening);
            EXPECT_TRUE(script.Done());
        }
        // The context menu of a manager, on the row.
        Global().m_cmdInfo.m_bMgr = true;
        w->View()->SelectOnlyIndex(Index(w->View(), "IBM"));
        OnNextPopupMenu(shootMenu(QStringLiteral("poscontextmenu_%1.png").arg(lang)));
        w->ShowContextMenu(w->GetMainWindow()->geometry().center());
        Global().m_cmdInfo.m_bMgr = false;
        // The header menu.
        OnNextPopupMenu(shootMenu(QStringLiteral("posheadermenu_%1.png").arg(lang)));
        w->ShowHeaderMenu(w->GetMainWindow()->geometry().topLeft() + QPoint(40, 40), PC::Pos);
        ModalScript script;
        script.Then(shoot(QStringLiteral("posexercise_%1.png").arg(lang)));
        CPsExerciseDlg exercise(w);
        // Both values are 5, so the dialog is shown as it would be for a position of five
        // contracts.
        exercise.m_contracts = exercise.m_max = 5;
        DoModalDialog(exercise);
        EXPECT_TRUE(script.Done());
        // The window is closed and the events are run, so the next language opens a new window
        // with its own texts.
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
