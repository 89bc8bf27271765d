#pragma once
// The example family's ids: a family that lives in the tests only and shows what a window family
// is made of. Its range, 48000-48099, holds no id of the application or of a product family (a
// template or text id that clashed would fail the tests' bundle).
#include "platform/WindowMessages.h"

namespace ExampleIds {

constexpr UINT IdRangeFirst = 48000;
constexpr UINT IdRangeLast = 48099;

// CExampleClockFrame's form and texts (ExampleClock.rc)
enum ExampleClockIds : UINT {
    IddExampleClock = 48000,
    IdcExampleClockTime,
    IdcExampleClockZone,
    IdcExampleClockSeconds,
    IdsExampleClockLocal = 48050,
    IdsExampleClockUtc,
};

} // namespace ExampleIds
