#pragma once
// The Stock Watch window's texts (StockWatch.rc) and its command ids.
#include "platform/WindowMessages.h"

namespace StockWatchIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 281;
constexpr UINT IdRangeLast = 47799;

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
};

// The column headers, by column id from IdsSwWndColumnFirst.
enum StockWatchTextIds : UINT {
    IdsSwWndColumnFirst = 47600,
    IdsSwWndCaption = 47500,
    IdsSwWndLimit = 47501,
    IdsSwWndLoadLimit = 47502,
    IdsSwWndUnableToOpen = 47503,
    IdsSwWndSaveChanges = 47504,
    IdsSwWndSaveList = 47505,
    IdsSwWndFilter = 47506,
};

} // namespace StockWatchIds
