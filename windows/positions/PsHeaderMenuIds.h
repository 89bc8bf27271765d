#pragma once
// The Position Summary's header menu: the titles of the window's menus in it and its column's
// filter commands.
#include "platform/WindowMessages.h"

namespace PsHeaderMenuIds {

constexpr UINT IdRangeFirst = 55350;
constexpr UINT IdRangeLast = 55399;

enum PsHeaderMenuIdValues : UINT {
    IdsPsHmActions = 55350,
    IdsPsHmEdit,
    IdsPsHmFilter,
    IdsPsHmView,
    IdsPsHmAddEditFilter,
    IdsPsHmRemoveFilter,
};

} // namespace PsHeaderMenuIds
