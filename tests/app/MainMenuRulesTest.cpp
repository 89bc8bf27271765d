// The main menu's enable and tick rules, by state and by the station's rights.
#include <gtest/gtest.h>

#include "app/shell/MainMenuRules.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"

using namespace MainMenuRules;

namespace {

// Baseline for the tests below: only the login and the end of start-up are set and every other
// field keeps its default. Each test changes its own copy, so a changed result can be traced to
// the field it touched.
State LoggedInState()
{
    State s;
    s.loginState = 1;
    s.startupDone = true;
    return s;
}

// Commands that need no station right outside lite mode: the tests expect them enabled with a
// default CGlobal. One that needs a right, such as ID_WND_FUTURES_OE, would fail here and belongs
// in the table of RightsOfTheStation.
const UINT kWindowCommands[] = {
    ID_WND_LEVEL_ONE,     ID_WND_LEVEL_TWO,      ID_WND_MINI_OE,        ID_WND_TRADING_MONITOR,
    ID_WND_TRADE_SUMMARY, ID_WND_POSITION_SUMMARY, ID_WND_STOCK_WATCH,  ID_WND_TAS,
    ID_WND_CHART,         ID_WND_CLASSIC_CHART,  ID_WND_TOP_TEN,        ID_WND_FUNDAMENTAL_DATA,
    ID_WND_NEWS,          ID_WND_RSS_FEEDS,      ID_WND_SEEKING_ALPHA,  ID_WND_IMBALANCE_MONITOR,
    ID_WND_EXCHANGE_ALERTS, ID_WND_ALERTS,       ID_WND_SCANNER,        ID_WND_ACCOUNT_VALUES,
    ID_WND_ACTIVITY_LOG,  ID_WND_NOTIFICATION_LOG, ID_WND_MESSENGER,    ID_WND_CLOCK,
};

// Expected enabled both when logged out and during a layout save, so an entry here must depend on
// neither.
const UINT kAlwaysCommands[] = {
    ID_FILE_CREATE_BACKUP, ID_FILE_RESTORE_BACKUP, ID_EDIT_PASSWORD,        ID_EDIT_PROFILE,
    ID_VIEW_SETTINGS,      ID_ADMIN_SERVER_INFO,   ID_ADMIN_REGISTRATION_TABLE, ID_ADMIN_CLIENT_SOCKETS,
    ID_ADMIN_LISTEN_PORT,  ID_ADMIN_TRACE,         ID_ADMIN_CONVERT_LOG,    ID_ADMIN_DISCONNECT,
    ID_SHEET_QUOTE_SERVER,
};

} // namespace

TEST(MainMenuRules, BeforeTheLoginOnlyTheSessionFreeCommandsAreAvailable)
{
    CGlobal g;
    const State s; // logged out
    for (UINT id : kWindowCommands) {
        const Result r = CommandState(id, s, g);
        // A disabled command is still claimed by the rules. handled is false only for ids they
        // leave to someone else, as ID_WINDOW_SNAP_PARENT shows further down.
        EXPECT_TRUE(r.handled) << id;
        EXPECT_FALSE(r.enabled) << id;
    }
    for (UINT id : kAlwaysCommands)
        EXPECT_TRUE(CommandState(id, s, g).enabled) << id;
    EXPECT_FALSE(CommandState(ID_FILE_LOAD_LAYOUT, s, g).enabled);
    EXPECT_TRUE(CommandState(ID_CLOSE_ALL, s, g).enabled);
}

TEST(MainMenuRules, AWindowCommandNeedsTheLoginAndTheEndOfStartUp)
{
    CGlobal g;
    State s = LoggedInState();
    for (UINT id : kWindowCommands)
        EXPECT_TRUE(CommandState(id, s, g).enabled) << id;
    // loginState stays 1, so the missing start-up alone turns the command off.
    s.startupDone = false;
    EXPECT_FALSE(CommandState(ID_WND_CLOCK, s, g).enabled);
    // The layout commands need only the login.
    EXPECT_TRUE(CommandState(ID_FILE_SAVE_LAYOUT_AS, s, g).enabled);
}

TEST(MainMenuRules, ALayoutSaveDisablesTheStandardRuleAndCloseAll)
{
    CGlobal g;
    State s = LoggedInState();
    s.layoutSaveBusy = true;
    for (UINT id : kWindowCommands)
        EXPECT_FALSE(CommandState(id, s, g).enabled) << id;
    for (UINT id : {ID_CLOSE_ALL, ID_FILE_LOAD_LAYOUT, ID_FILE_SAVE_LAYOUT, ID_WND_TRADE_MAINT})
        EXPECT_FALSE(CommandState(id, s, g).enabled) << id;
    for (UINT id : kAlwaysCommands)
        EXPECT_TRUE(CommandState(id, s, g).enabled) << id;
}

TEST(MainMenuRules, RightsOfTheStation)
{
    struct Case {
        UINT id;
        // Index into m_features. The locate monitor is the one row that uses word 1: its bit 19
        // makes m_features[1] 524288.
        int word;
        quint32 bits; // what grants the command (outside lite mode)
    } cases[] = {
        {ID_WND_FUTURES_OE, 0, 1u << 12},     {ID_WND_OPTIONS_OE, 0, 1u << 20},
        {ID_WND_OPTIONS_RISK, 0, 1u << 20},   {ID_WND_OPTIONS_CHAIN, 0, 1u << 20},
        {ID_WND_ALGO_OE, 0, 1u << 15},        {ID_WND_CLASSIC_ALGO_OE, 0, 1u << 15},
        {ID_WND_ORDER_DESK, 0, 1u << 13},     {ID_WND_LOCATE_MONITOR, 1, 1u << 19},
        {ID_DDE_SERVER, 0, 1u << 2},          {ID_WND_TRADE_MAINT, 0, 1u << 18},
        {ID_WND_CARDED_TRADE_ENTRY, 0, 1u << 18},
    };
    const State s = LoggedInState();
    for (const Case& c : cases) {
        // A fresh CGlobal for each row keeps a right granted to one command from enabling the next
        // before its own bit is set.
        CGlobal g;
        EXPECT_FALSE(CommandState(c.id, s, g).enabled) << c.id;
        // Assigned, not or-ed, so this single bit is shown to be enough by itself.
        g.m_stationCfg.m_features[c.word] = c.bits;
        EXPECT_TRUE(CommandState(c.id, s, g).enabled) << c.id;
    }
    CGlobal g;
    EXPECT_FALSE(CommandState(ID_WND_BOOK_OF_BROKERS, s, g).enabled);
    // This command follows the region flags; no m_features word is set here.
    g.m_stationCfg.m_regionFlags = 8;
    EXPECT_TRUE(CommandState(ID_WND_BOOK_OF_BROKERS, s, g).enabled);
}

TEST(MainMenuRules, ListOrderEntryNeedsTheListOptionAndTheLogin)
{
    CGlobal g;
    State s = LoggedInState();
    EXPECT_TRUE(CommandState(ID_WND_LIST_OE, s, g).handled);
    EXPECT_FALSE(CommandState(ID_WND_LIST_OE, s, g).enabled);
    g.m_cmdInfo.m_bListOe = true;
    EXPECT_TRUE(CommandState(ID_WND_LIST_OE, s, g).enabled);
    // The list option stays on, so the result now depends on the login alone.
    s.loginState = 0;
    EXPECT_FALSE(CommandState(ID_WND_LIST_OE, s, g).enabled);
}

TEST(MainMenuRules, LiteModeTakesTheWindowRightsFromTheLiteWord)
{
    CGlobal g;
    g.m_stationCfg.m_features[2] = 1u << 5; // lite, nothing granted
    const State s = LoggedInState();
    EXPECT_FALSE(CommandState(ID_WND_LEVEL_ONE, s, g).enabled);
    EXPECT_FALSE(CommandState(ID_WND_BASKET, s, g).enabled);
    EXPECT_TRUE(CommandState(ID_WND_CLOCK, s, g).enabled);
    // The or keeps bit 5: the word goes from 32 to 2097184. A plain assignment would drop lite
    // mode, and Level One would then be enabled by the standard rule, without testing the lite
    // right.
    g.m_stationCfg.m_features[2] |= 1u << 21;
    EXPECT_TRUE(CommandState(ID_WND_LEVEL_ONE, s, g).enabled);
}

TEST(MainMenuRules, TradeMaintenanceDoesNotTestTheLogin)
{
    CGlobal g;
    g.m_stationCfg.m_features[0] = 1u << 18;
    // loginState keeps its logged-out default; the right and the finished start-up are sufficient.
    State s;
    s.startupDone = true;
    EXPECT_TRUE(CommandState(ID_WND_TRADE_MAINT, s, g).enabled);
}

TEST(MainMenuRules, TicksAndTheLayoutsBar)
{
    CGlobal g;
    State s = LoggedInState();
    s.trace = true;
    s.layoutBarVisible = true;
    s.ddeServerRunning = true;
    g.m_stationCfg.m_features[0] = 1u << 2;
    EXPECT_EQ(CommandState(ID_ADMIN_TRACE, s, g).check, 1);
    EXPECT_EQ(CommandState(ID_VIEW_LAYOUT_BAR, s, g).check, 1);
    EXPECT_EQ(CommandState(ID_DDE_SERVER, s, g).check, 1);
    // The right in word 0 stays granted, so the tick is seen to follow the running flag.
    s.ddeServerRunning = false;
    EXPECT_EQ(CommandState(ID_DDE_SERVER, s, g).check, 0);
    // Stays set for the rest of the test, so the layout button states below are those of a manager
    // station.
    s.managerStation = true;
    EXPECT_FALSE(CommandState(ID_VIEW_LAYOUT_BAR, s, g).enabled);

    struct Case {
        int buttons;
        bool selected;
        // Expected states of ID_LAYOUT_BAR_FIRST, the two ids after it and ID_LAYOUT_BAR_LAST, in
        // that order. With 12 buttons and no selection, adding and moving are off but removing is
        // still on: it needs buttons, not a selection.
        bool add, up, down, remove;
    } cases[] = {
        {0, false, true, false, false, false},
        {3, true, true, true, true, true},
        {12, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        s.layoutButtons = c.buttons;
        s.layoutSelected = c.selected;
        EXPECT_EQ(CommandState(ID_LAYOUT_BAR_FIRST, s, g).enabled, c.add) << c.buttons;
        EXPECT_EQ(CommandState(ID_LAYOUT_BAR_FIRST + 1, s, g).enabled, c.up) << c.buttons;
        EXPECT_EQ(CommandState(ID_LAYOUT_BAR_FIRST + 2, s, g).enabled, c.down) << c.buttons;
        EXPECT_EQ(CommandState(ID_LAYOUT_BAR_LAST, s, g).enabled, c.remove) << c.buttons;
    }
    EXPECT_TRUE(CommandState(ID_LAYOUT_BUTTON_LAST, s, g).enabled);
    EXPECT_FALSE(CommandState(ID_WINDOW_SNAP_PARENT, s, g).handled); // the window base's
}

TEST(MainMenuRules, LinkSymbol)
{
    EXPECT_EQ(LinkSymbol(false, "IBM", "X", false), QString());
    EXPECT_EQ(LinkSymbol(true, "IBM", "X", false), "IBM");
    // The first text carries the .O suffix, so the second is taken: "IBM.O" gives "IBM". With the
    // last argument true, the first is kept whole.
    EXPECT_EQ(LinkSymbol(true, "IBM.O", "IBM", false), "IBM");
    EXPECT_EQ(LinkSymbol(true, "IBM.O", "IBM", true), "IBM.O");
}
