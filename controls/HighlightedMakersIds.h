#pragma once
// The ids of the "Highlighted Makers" list dialog (dialog 444) that an order window's settings open on
// its list of makers (or exchanges) to highlight: template, controls and texts. HighlightedMakers.rc names them.
#include "platform/WindowMessages.h"

namespace SpecificEcnsIds {

constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum SpecificEcnsDlgIds : UINT {
    IddSpecificEcns = 444,
    IdcSpeLabel = 2037,
    IdcSpeMaker = 2038,
    IdcSpeDestination = 1162,
    IdcSpeList = 2025,
    IdcSpeAdd = 1090,
    IdcSpeDelete = 1092,
    IdcSpeDeleteAll = 1093,
};

enum SpecificEcnsTexts : UINT {
    IdsSpeCaption = 49640,
    IdsSpeEnterMaker = 49641,
    IdsSpeMakerInList = 49642,
    IdsSpeDeleteAll = 49643,
    IdsSpeDeleteAllCaption = 49644,
};

} // namespace SpecificEcnsIds
