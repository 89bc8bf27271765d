#pragma once
// The trading monitor's texts. The scripts beside this file name them; the resource compiler
// checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace MonitorIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 2000;
constexpr UINT IdRangeLast = 8999;

// ---- rows, cells and counts (TmTexts.rc)
enum TmTexts : UINT {
    IdsTmAon = 3806,
    IdsTmTrailing = 3984,
    IdsTmOrdersCount = 3889,
    IdsTmOpenOrdersCount = 3890,
    IdsTmExesCount = 3891,
    IdsTmPriorExesCount = 3892,
    IdsTmOpenSharesCount = 3893,
    IdsTmSharesCount = 3894,
    IdsTmPriorSharesCount = 3895,
    IdsTmUnableToOpenFilter = 2935,
    IdsTmOtherFilterFile = 2936,
    IdsTmUnableToOpenExport = 3749,
    IdsTmSaveFilters = 3766,
    IdsTmSaveChanges = 3767,
};

} // namespace MonitorIds
