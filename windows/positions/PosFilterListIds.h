#pragma once
// The position windows' filter list: every column a condition can be set on, with its condition.
#include "platform/WindowMessages.h"

namespace PosFilterListIds {

constexpr UINT IdRangeFirst = 55300;
constexpr UINT IdRangeLast = 55349;

enum PosFilterListIdValues : UINT {
    IddPsFilterList = 55300,
    IdcPflColumns,
    IdcPflEdit,
    IdcPflRemove,
};

} // namespace PosFilterListIds
