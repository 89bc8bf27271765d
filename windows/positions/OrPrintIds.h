#pragma once
// The Options Risk window's printing: its menu command and the report's heading lines.
#include "platform/WindowMessages.h"

namespace OrPrintIds {

constexpr UINT IdRangeFirst = 54050;
constexpr UINT IdRangeLast = 54059;

enum OrPrintIdValues : UINT {
    IdcOrPrint = 54050,
    IdsOrPrAll,
    IdsOrPrSelected,
};

} // namespace OrPrintIds
