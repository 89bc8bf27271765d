#pragma once
// Command ids of the Stock Watch window's menus.
namespace StockWatchIds {
constexpr unsigned IdRangeFirst = 32775;
constexpr unsigned ID_SW_LEVEL_ONE = 32775;
constexpr unsigned ID_SW_LEVEL_TWO = 32797;
constexpr unsigned ID_SW_TIME_SALES = 32808;
constexpr unsigned ID_SW_NEW_LIST = 32897;
constexpr unsigned ID_SW_LOAD_LIST = 32898;
constexpr unsigned ID_SW_SAVE_LIST = 32899;
constexpr unsigned ID_SW_SAVE_LIST_AS = 32900;
constexpr unsigned ID_SW_BUY = 32901;
constexpr unsigned ID_SW_SELL = 32902;
constexpr unsigned ID_SW_INSERT_SYMBOL = 32906;
constexpr unsigned ID_SW_INSERT_LABEL = 32907;
constexpr unsigned ID_SW_INSERT_BLANK = 32908;
constexpr unsigned ID_SW_EDIT_SYMBOL = 32909;
constexpr unsigned ID_SW_MOVE_UP = 32910;
constexpr unsigned ID_SW_MOVE_DOWN = 32911;
constexpr unsigned ID_SW_DELETE_ROW = 32912;
constexpr unsigned IdRangeLast = 32919;
} // namespace StockWatchIds
