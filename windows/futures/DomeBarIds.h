#pragma once
// The futures ladder's book panels, position-bar averages, spin buttons and number pads.
#include "platform/WindowMessages.h"

namespace DomeBarIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 54650;
constexpr UINT IdRangeLast = 54749;

// The book layout's panels, made in code over the ladder's area.
constexpr UINT DomeBidPanelWnd = 54650;
constexpr UINT DomeAskPanelWnd = 54651;
// The contract tree's drop button at the symbol box's right end.
constexpr UINT DomeContractTreeWnd = 54656;

enum DomeBarControls : UINT {
    IdcDomeBoughtAvgLabel = 54652,
    IdcDomeBoughtAvg = 54653,
    IdcDomeSoldAvgLabel = 54654,
    IdcDomeSoldAvg = 54655,
    IdcDomeQtySpin = 54657,
    IdcDomeQtyPad = 54658,
    IdcDomePricePad = 54659,
    IdcDomeStopSpin = 54660,
    IdcDomeStopPad = 54661,
};

} // namespace DomeBarIds
