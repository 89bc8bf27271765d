#pragma once
// The automation server's ids: the information dialog's template and controls (AxInfoDlg.rc).
#include "platform/WindowMessages.h"

namespace AxIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum AxInfoIds : UINT {
    IddAxInfo = 192,
    IdcAxInfoBookQueue = 1102,
    IdcAxInfoOrderQueue = 1103,
    IdcAxInfoPositionQueue = 1104,
    IdcAxInfoQuoteQueue = 1105,
    IdcAxInfoQuoteRegList = 1106,
    IdcAxInfoBookObjects = 1107,
    IdcAxInfoOrderObjects = 1108,
    IdcAxInfoPositionObjects = 1109,
    IdcAxInfoQuoteObjects = 1110,
    IdcAxInfoBookRegList = 1111,
    IdcAxInfoRefresh = 1112,
    IdcAxInfoGenericQueue = 1113,
    IdcAxInfoGenericObjects = 2266,
};

} // namespace AxIds
