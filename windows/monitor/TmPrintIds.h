#pragma once
// The trading monitor's preview and printer set-up commands (Monitor.rc).
#include "platform/WindowMessages.h"

namespace TmPrintIds {

constexpr UINT IdRangeFirst = 55240;
constexpr UINT IdRangeLast = 55249;

enum TmPrintCommands : UINT {
    IdcTmPrintPreview = 55240,
    IdcTmPrintSetup,
};

} // namespace TmPrintIds
