#pragma once
// The Stock Watch's dialogs (StockWatchDlgs.rc): the legend of the alert icons, and their texts.
#include "platform/WindowMessages.h"

namespace StockWatchDlgIds {

constexpr UINT IdRangeFirst = 54200;
constexpr UINT IdRangeLast = 54299;

enum StockWatchDlgResources : UINT {
    IddSwAlertLegend = 54202,
    IdcSwLegendList = 54203,
};

enum StockWatchDlgTexts : UINT {
    IdsSwLegendColIcon = 54212,
    IdsSwLegendColText = 54213,
    IdsSwSpreadLimit = 54214,
    // The legend's rows' descriptions, in row order (18).
    IdsSwLegendFirst = 54240,
};

} // namespace StockWatchDlgIds
