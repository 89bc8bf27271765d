#pragma once
// The Stock Watch's dialogs (StockWatchDlgs.rc): the spread list it adds spread rows from and the
// legend of the alert icons, and their texts.
#include "platform/WindowMessages.h"

namespace StockWatchDlgIds {

constexpr UINT IdRangeFirst = 54200;
constexpr UINT IdRangeLast = 54299;

enum StockWatchDlgResources : UINT {
    IddSwSpreadList = 54200,
    IdcSwSpreadList = 54201,
    IddSwAlertLegend = 54202,
    IdcSwLegendList = 54203,
};

enum StockWatchDlgTexts : UINT {
    IdsSwSpreadColName = 54210,
    IdsSwSpreadColEquation = 54211,
    IdsSwLegendColIcon = 54212,
    IdsSwLegendColText = 54213,
    IdsSwSpreadLimit = 54214,
    // The price fields of a spread leg by code (0-6): "Last" ... "Close".
    IdsSwSpreadFieldFirst = 54220,
    // The legend's rows' descriptions, in row order (18).
    IdsSwLegendFirst = 54240,
};

} // namespace StockWatchDlgIds
