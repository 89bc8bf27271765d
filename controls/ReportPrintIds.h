#pragma once
// The printed reports' heading labels (ReportPrint.rc).
#include "platform/WindowMessages.h"

namespace ReportPrintIds {

constexpr UINT IdRangeFirst = 54100;
constexpr UINT IdRangeLast = 54119;

enum ReportPrintTexts : UINT {
    IdsRpDate = 54100,
    IdsRpPage,
    IdsRpTrader,
    IdsRpReport,
    IdsRpCont,
};

} // namespace ReportPrintIds
