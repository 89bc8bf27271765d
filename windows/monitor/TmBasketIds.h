#pragma once
// The trading monitor's Export to Basket commands and the export's progress texts (TmBasket.rc).
#include "platform/WindowMessages.h"

namespace TmBasketIds {

constexpr UINT IdRangeFirst = 55000;
constexpr UINT IdRangeLast = 55199;

enum TmBasketCommands : UINT {
    IdcTmExportBasketAll = 55000,
    IdcTmExportBasketSelected = 55001,
};

enum TmBasketTexts : UINT {
    IdsTmExportTitle = 55050,
    IdsTmExporting = 55051,
    IdsTmBasketTitle = 55052,
    IdsTmBasketExporting = 55053,
    IdsTmBasketInitial = 55054,
};

} // namespace TmBasketIds
