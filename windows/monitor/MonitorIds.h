#pragma once
// The trading monitor's texts. The scripts beside this file name them; the resource compiler
// checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace MonitorIds {

// Every id below lies in this range (the resource compiler checks it): the monitor's own, so that texts
// it shares with other windows (the filter questions) never clash with theirs.
constexpr UINT IdRangeFirst = 47800;
constexpr UINT IdRangeLast = 47899;

// ---- rows, cells and counts (TmTexts.rc)
enum TmTexts : UINT {
    IdsTmAon = 47800,
    IdsTmTrailing = 47801,
    IdsTmOrdersCount = 47802,
    IdsTmOpenOrdersCount = 47803,
    IdsTmExesCount = 47804,
    IdsTmPriorExesCount = 47805,
    IdsTmOpenSharesCount = 47806,
    IdsTmSharesCount = 47807,
    IdsTmPriorSharesCount = 47808,
    IdsTmUnableToOpenFilter = 47809,
    IdsTmFilterCaption = 47810, // the filter file's boxes
    IdsTmUnableToOpenExport = 47811,
    IdsTmSaveFilters = 47812,
    IdsTmSaveChanges = 47813,
};

} // namespace MonitorIds
