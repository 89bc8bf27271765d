#pragma once
// The trading monitor list's own commands and texts (TmListTexts.rc): Export to Basket, the
// export's progress, the header's totals, cancelling by the selected symbols.
#include "platform/WindowMessages.h"

namespace TmListIds {

constexpr UINT IdRangeFirst = 55000;
constexpr UINT IdRangeLast = 55199;

enum TmListCommands : UINT {
    IdcTmExportBasketAll = 55000,
    IdcTmExportBasketSelected = 55001,
};

enum TmListTexts : UINT {
    IdsTmExportTitle = 55050,
    IdsTmExporting = 55051,
    IdsTmBasketTitle = 55052,
    IdsTmBasketExporting = 55053,
    IdsTmBasketInitial = 55054,
    IdsTmTotalQty = 55055,
    IdsTmTotalLvsQty = 55056,
    IdsTmTotalExeQty = 55057,
    IdsTmAvgExePrc = 55058,
    IdsTmNoSymbolsSelected = 55059,
    IdsTmCancelSymbolsAsk = 55060,
    IdsTmCancelSymbolsCaption = 55061,
};

} // namespace TmListIds
