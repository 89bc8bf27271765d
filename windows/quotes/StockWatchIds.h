/*
 * Gives numbers to the window's two menus, its commands and its texts. The enums are unscoped over
 * UINT, so a value passes straight to a call that takes a UINT. The groups lie apart: commands
 * from 32775 to 33465, texts from 47500, and the menus at 281 and 47700.
 */
#pragma once
// The Stock Watch window's texts (StockWatch.rc) and its command ids.
#include "platform/WindowMessages.h"

namespace StockWatchIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 281;
// The lower end is itself an id, the menu's 281; the highest one named here is 47700.
constexpr UINT IdRangeLast = 47799;

// The values keep no order and have gaps (33122 is followed by 33124), so take a command by name,
// not by counting on from a neighbour. Values above 32767 turn negative in a signed 16-bit
// variable: 32897 would read as -32639.
enum StockWatchCommandIds : UINT {
    IdrSwWndRowMenu = 47700,
    IdrSwWndMenu = 281,
    IDC_SWWND_LEVEL_ONE = 32775,
    IDC_SWWND_NEW_LIST = 32897,
    IDC_SWWND_LOAD_LIST = 32898,
    IDC_SWWND_SAVE_LIST = 32899,
    IDC_SWWND_SAVE_LIST_AS = 32900,
    IDC_SWWND_BUY = 32901,
    IDC_SWWND_SELL = 32902,
    IDC_SWWND_INSERT_SYMBOL = 32906,
    IDC_SWWND_INSERT_LABEL = 32907,
    IDC_SWWND_INSERT_BLANK = 32908,
    IDC_SWWND_EDIT_SYMBOL = 32909,
    IDC_SWWND_MOVE_UP = 32910,
    IDC_SWWND_MOVE_DOWN = 32911,
    IDC_SWWND_DELETE_ROW = 32912,
    IDC_SWWND_SHORT = 32903,
    IDC_SWWND_SET_LINK = 32904,
    IDC_SWWND_LEVEL_TWO = 32797,
    IDC_SWWND_TAS = 32808,
    IDC_SWWND_CHART = 33465,
    IDC_SWWND_CLASSIC_CHART = 32817,
    IDC_SWWND_MENU_BAR = 32804,
    IDC_SWWND_STATUS_BAR = 32920,
    IDC_SWWND_COLUMN_HEADER = 32917,
    IDC_SWWND_SETTINGS = 32919,
    IDC_SWWND_SPECIFIC_HILITE = 32916,
    IDC_SWWND_REMOVE_ALERT = 33353,
    IDC_SWWND_REMOVE_ALL_ALERTS = 33355,
    IDC_SWWND_CANCEL_ALL = 33096,
    IDC_SWWND_CANCEL_BUYS = 33097,
    IDC_SWWND_CANCEL_SELLS = 33098,
    IDC_SWWND_CANCEL_SHORTS = 33099,
    IDC_SWWND_CANCEL_SELLS_SHORTS = 33100,
    IDC_SWWND_COVER_POSITION = 33120,
    IDC_SWWND_COVER_HALF = 33121,
    IDC_SWWND_COVER_SELECTED = 33122,
    IDC_SWWND_COVER_75 = 33124,
    IDC_SWWND_COVER_50 = 33126,
    IDC_SWWND_COVER_25 = 33128,
    IDC_SWWND_COVER_ALL = 33129,
    IDC_SWWND_COVER_LONGS = 33130,
    IDC_SWWND_COVER_SHORTS = 33131,
    IDC_SWWND_COVER_CALLS = 33317,
    IDC_SWWND_COVER_PUTS = 33318,
    IDC_SWWND_TITLE_BAR = 32877,
};

// The column headers, by column id from IdsSwWndColumnFirst.
enum StockWatchTextIds : UINT {
    // The base of a run, not a single text: column 6 has its header at 47606. Column ids 0 to 99
    // stay below the row menu's 47700.
    IdsSwWndColumnFirst = 47600,
    IdsSwWndCaption = 47500,
    IdsSwWndLimit = 47501,
    IdsSwWndLoadLimit = 47502,
    IdsSwWndUnableToOpen = 47503,
    IdsSwWndSaveChanges = 47504,
    IdsSwWndSaveList = 47505,
    IdsSwWndFilter = 47506,
    IdsSwWndCancelQuestion = 47507,
    IdsSwWndCancelCaption = 47508,
    IdsSwWndCoverQuestion = 47509,
    IdsSwWndCoverCaption = 47510,
    IdsSwWndSideBuy = 47511,
    IdsSwWndSideSell = 47512,
    IdsSwWndSideShort = 47513,
    IdsSwWndSideSellShort = 47514,
    IdsSwWndSideLong = 47515,
    IdsSwWndSideCall = 47516,
    IdsSwWndSidePut = 47517,
    IdsSwWndPercent = 47518,
    IdsSwWndDropLimit = 47519,
};

} // namespace StockWatchIds
