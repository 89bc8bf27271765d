#pragma once
// The Position Summary's header menu: the titles of the window's menus in it.
#include "platform/WindowMessages.h"

namespace PsHeaderMenuIds {

constexpr UINT IdRangeFirst = 55350;
constexpr UINT IdRangeLast = 55399;

enum PsHeaderMenuIdValues : UINT {
    IdsPsHmFile = 55350,
    IdsPsHmEdit,
    IdsPsHmFilter,
    IdsPsHmView,
};

} // namespace PsHeaderMenuIds
