#pragma once
// Classic Algo Order Entry: the Import File dialog, the settings pages and the order defaults block
// they share (ClassicImport.rc).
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
    IddAoeGeneralPg,
    IddAoeDisplayPg,
    IdcAoeGpSaveStage,
    IdcAoeGpMleuGtc,
    IdcAoeGpVerify,
    IdcAoeDpStageList,
    IdcAoeDpOrderList,
    IdcAoeDpStageAll,
    IdcAoeDpStageNone,
    IdcAoeDpOrderAll,
    IdcAoeDpOrderNone,
    IdsAoeSettingsCaption,
    IdsAoeSettingsErrCaption,
};

} // namespace ClassicImportIds
