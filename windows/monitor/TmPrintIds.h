#pragma once
// The trading monitor's preview and printer set-up commands (Monitor.rc).
#include "platform/WindowMessages.h"

namespace TmPrintIds {

constexpr UINT IdRangeFirst = 55290;
constexpr UINT IdRangeLast = 55291;

enum TmPrintCommands : UINT {
    IdcTmPrintPreview = 55290,
    IdcTmPrintSetup,
};

} // namespace TmPrintIds
