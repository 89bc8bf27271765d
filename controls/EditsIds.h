#pragma once
// The ids of the typed edits' and combo boxes' own texts (Edits.rc beside this file); the other
// words they show are the application's (platform/ResourceIds.h).
#include "platform/WindowMessages.h"

namespace EditsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 2681;
constexpr UINT IdRangeLast = 2681;

enum EditsTexts : UINT {
    IDS_TYPE_NONE = 2681, // the order-type list's last entry
};

} // namespace EditsIds
