/*
 * Holds the number block of the trading monitor: menus and bars, bar controls, commands and texts
 * each have their own stretch between 50600 and 50699. The frame maps the controls and commands to
 * handlers and loads the texts by these numbers.
 */
#pragma once
// The trading monitor window: its menus, bars, commands and messages (Monitor.rc).
#include "platform/WindowMessages.h"

namespace TmWindowIds {

constexpr UINT IdRangeFirst = 50600;
constexpr UINT IdRangeLast = 50699;

// ---- menus and bars
enum TmMenus : UINT {
    IdrTmMenu = 50600,
    IdrTmRowMenu = 50601,
    // IddTm numbers are the bar layouts given to Create and IdwTm numbers the bars' window ids,
    // while IdcTmInstBar further down is the command that shows or hides the bar.
    IddTmTabBar = 50602,
    IddTmInstBar = 50603,
    IdwTmTabBar = 50604,
    IdwTmInstBar = 50605,
};

// ---- the tab bar's tabs (in tab order) and the instrument bar's boxes
enum TmBarControls : UINT {
    // These five also arrive as commands, and each one selects its tab.
    IdcTmTabAllOrders = 50610,
    IdcTmTabOpenOrders = 50611,
    IdcTmTabTrades = 50612,
    IdcTmTabPriorTrades = 50613,
    IdcTmTabPriorOrders = 50614,
    IdcTmInstEquity = 50615,
    IdcTmInstOptions = 50616,
    IdcTmInstFutures = 50617,
    IdcTmInstForex = 50618,
};

// ---- commands
enum TmWindowCommands : UINT {
    IdcTmCancel = 50620,
    IdcTmCancelSelected = 50621,
    IdcTmPriorDate = 50622,
    IdcTmHistory = 50623,
    IdcTmSelectAll = 50624,
    IdcTmMenuBar = 50625,
    IdcTmInstBar = 50626,
    IdcTmStatusBar = 50627,
    IdcTmExit = 50628,
    IdcTmLiveSort = 50629,
    IdcTmRemoveAllFilters = 50630,
    IdcTmToggleFilter = 50631,
};

// ---- texts
enum TmWindowTexts : UINT {
    IdsTmTabAllOrders = 50640,
    IdsTmTabOpenOrders = 50641,
    IdsTmTabExecutions = 50642,
    IdsTmTabOrders = 50643,
    IdsTmNoOpenSelected = 50644,
    IdsTmCancelSelectedAsk = 50645,
    IdsTmCancelSelectedCaption = 50646,
    IdsTmCancelAsk = 50647,
    IdsTmCancelCaption = 50648,
    IdsTmNotConnected = 50649,
    IdsTmPriorDateCaption = 50650,
    IdsTmPriorDateLabel = 50651,
    IdsTmCall = 50652,
    IdsTmPut = 50653,
    IdsTmExecutionReported = 50654,
    IdsTmTradeMaintRejected = 50655,
};

} // namespace TmWindowIds
