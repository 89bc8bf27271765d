#pragma once
// The trading monitor window: its menus, bars, commands and messages (Monitor.rc).
#include "platform/WindowMessages.h"

namespace TmWindowIds {

constexpr UINT IdRangeFirst = 47900;
constexpr UINT IdRangeLast = 47999;

// ---- menus and bars
enum TmMenus : UINT {
    IdrTmMenu = 47900,
    IdrTmRowMenu = 47901,
    IddTmTabBar = 47902,
    IddTmInstBar = 47903,
    IdwTmTabBar = 47904,
    IdwTmInstBar = 47905,
};

// ---- the tab bar's tabs (in tab order) and the instrument bar's boxes
enum TmBarControls : UINT {
    IdcTmTabAllOrders = 47910,
    IdcTmTabOpenOrders = 47911,
    IdcTmTabTrades = 47912,
    IdcTmTabPriorTrades = 47913,
    IdcTmTabPriorOrders = 47914,
    IdcTmInstEquity = 47915,
    IdcTmInstOptions = 47916,
    IdcTmInstFutures = 47917,
    IdcTmInstForex = 47918,
};

// ---- commands
enum TmCommands : UINT {
    IdcTmCancel = 47920,
    IdcTmCancelSelected = 47921,
    IdcTmPriorDate = 47922,
    IdcTmHistory = 47923,
    IdcTmSelectAll = 47924,
    IdcTmMenuBar = 47925,
    IdcTmInstBar = 47926,
    IdcTmStatusBar = 47927,
    IdcTmExit = 47928,
    IdcTmLiveSort = 47929,
    IdcTmRemoveAllFilters = 47930,
    IdcTmToggleFilter = 47931,
};

// ---- texts
enum TmWindowTexts : UINT {
    IdsTmTabAllOrders = 47940,
    IdsTmTabOpenOrders = 47941,
    IdsTmTabExecutions = 47942,
    IdsTmTabOrders = 47943,
    IdsTmNoOpenSelected = 47944,
    IdsTmCancelSelectedAsk = 47945,
    IdsTmCancelSelectedCaption = 47946,
    IdsTmCancelAsk = 47947,
    IdsTmCancelCaption = 47948,
    IdsTmNotConnected = 47949,
    IdsTmPriorDateCaption = 47950,
    IdsTmPriorDateLabel = 47951,
    IdsTmCall = 47952,
    IdsTmPut = 47953,
    IdsTmExecutionReported = 47954,
};

} // namespace TmWindowIds
