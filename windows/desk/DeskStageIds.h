#pragma once
// The staging list's later commands (their menu items are in Desk.rc).
#include "platform/WindowMessages.h"

namespace DeskStageIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 54750;
constexpr UINT IdRangeLast = 54849;

enum DeskStageMenuIds : UINT {
    IdcDeskSelectBatch = 54750,
};

} // namespace DeskStageIds
