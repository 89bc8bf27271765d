#pragma once
// The futures ladder's order bar: its own account and destination boxes (kept equal to the ones at
// the top of the form).
#include "platform/WindowMessages.h"

namespace DomeOrderBarIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 56100;
constexpr UINT IdRangeLast = 56199;

enum DomeOrderBarControls : UINT {
    IdcDomeBarAccount = 56100,
    IdcDomeBarDest = 56101,
    IdcDomeBarAccountLabel = 56102,
    IdcDomeBarDestLabel = 56103,
};

} // namespace DomeOrderBarIds
