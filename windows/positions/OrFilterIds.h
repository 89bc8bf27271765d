#pragma once
// The Options Risk window's row filter and Details commands.
#include "platform/WindowMessages.h"

namespace OrFilterIds {

constexpr UINT IdRangeFirst = 54450;
constexpr UINT IdRangeLast = 54549;

enum OrFilterIdValues : UINT {
    IdcOrRemoveAllFilters = 54450,
    IdcOrLoadFilters,
    IdcOrSaveFilters,
    IdcOrSaveFiltersAs,
    IdcOrToggleFilter, // [runtime] the hot-key action and other windows send it; no menu entry
    IdcOrEditColumnFilter, // [runtime] the header menu inserts it
    IdcOrRemoveColumnFilter, // [runtime] the header menu inserts it
    IdcOrAddReplaceFilter,
    IdcOrDetails,
    IdsOrFilter,
    IdsOrAddEditFilter,
    IdsOrRemoveFilter,
};

} // namespace OrFilterIds
