#pragma once
// Classic Algo Order Entry: the Import File dialog and its order defaults block (ClassicImport.rc).
#include "platform/WindowMessages.h"

namespace ClassicImportIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 60900;
constexpr UINT IdRangeLast = 60999;

enum ClassicImportDialogIds : UINT {
    IddAoeImport = 60900,
    IdcAoeDfDest,
    IdcAoeDfStrategy,
    IdcAoeDfPrice,
    IdcAoeDfAcct,
    IdcAoeDfAgg,
    IdcAoeDfDisplay,
    IdcAoeDfDisplaySpin,
    IdcAoeDfRatio,
    IdcAoeDfPairId,
    IdcAoeDfLocate,
    IdcAoeDfSlicesLabel,
    IdcAoeDfSlices,
    IdcAoeDfSlicesSpin,
    IdcAoeDfMinVol,
    IdcAoeDfMinVolSpin,
    IdcAoeDfMaxVol,
    IdcAoeDfMaxVolSpin,
    IdcAoeDfStart,
    IdcAoeDfEnd,
    IdcAoeDfDuration,
    IdcAoeDfDurationSpin,
    IdcAoeDfMktStruct,
    IdcAoeDfTargetPct,
    IdcAoeImFile,
    IdcAoeImBrowse,
    IdcAoeImExtra,
    IdcAoeImApply,
    IdcAoeImTemplate,
    IdcAoeImTemplateBrowse,
    IdsAoeImportCaption,
    IdsAoeSlicesLabel,
    IdsAoePctSliceLabel,
    IdsAoeImportFilter,
};

} // namespace ClassicImportIds
