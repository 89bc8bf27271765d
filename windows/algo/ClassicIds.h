#pragma once
// Classic Algo Order Entry: its texts (Classic.rc).
#include "platform/WindowMessages.h"

namespace ClassicIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 58600;
constexpr UINT IdRangeLast = 58799;

// The pre-send check's reasons, each one line.
enum ClassicCheckIds : UINT {
    IdsAoeSideRequired = 58600,
    IdsAoeQtyPositive,
    IdsAoeSymRequired,
    IdsAoeAcctRequired,
    IdsAoeDestRequired,
    IdsAoeStrategyRequired,
    IdsAoeDisplayOverQty,
    IdsAoeDurationOver,
    IdsAoeMaxPctOver,
    IdsAoeMinPctOver,
    IdsAoeSliceOver,
    IdsAoePingOver,
    IdsAoeLimitPrice,
    IdsAoePriceTolOver,
    IdsAoeIgnoreSizeLow,
    IdsAoeIgnorePctOver,
    IdsAoeMinOverMax,
    IdsAoeMaxPctRequired,
    IdsAoePegRequired,
};

// Staged files and import.
enum ClassicFileIds : UINT {
    IdsAoeCannotWrite = 58640,
    IdsAoeCannotOpenImport,
    IdsAoeImportReadError,
    IdsAoeImportParseError,
    IdsAoeErrorCaption,
};

// The order defaults' checks.
enum ClassicDefaultsIds : UINT {
    IdsAoeDisplayNegative = 58660,
    IdsAoeSlicesNegative,
    IdsAoeSlicePctRange,
    IdsAoeDurationRange,
    IdsAoeTargetPctRange,
    IdsAoeRatioNegative,
    IdsAoeMinVolRange,
    IdsAoeMaxVolRange,
    IdsAoeMinOverMaxVol,
};

} // namespace ClassicIds
