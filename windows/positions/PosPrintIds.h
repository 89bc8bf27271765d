#pragma once
// Printing of Position Summary and Options Risk: the preview and printer set-up commands and
// Position Summary's report headings (Positions.rc, OptionsRisk.rc, PosPrint.rc).
#include "platform/WindowMessages.h"

namespace PosPrintIds {

constexpr UINT IdRangeFirst = 55292;
constexpr UINT IdRangeLast = 55299;

enum PosPrintIdValues : UINT {
    IdcPsPrintPreview = 55292,
    IdcPsPrintSetup,
    IdcOrPrintPreview,
    IdcOrPrintSetup,
    IdsPsPrAll,
    IdsPsPrSelected,
};

} // namespace PosPrintIds
