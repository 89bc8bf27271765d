#pragma once
// Algo Order Entry: the questions and captions of its cancel hot keys. The script AlgoOe.rc beside
// this file names them.
#include "platform/WindowMessages.h"

namespace AlgoOeCancelIds {

constexpr UINT IdRangeFirst = 61300;
constexpr UINT IdRangeLast = 61339;

enum AlgoOeCancelTexts : UINT {
    IdsAlgoOeCxlAllText = 61300,
    IdsAlgoOeCxlAllCaption,
    IdsAlgoOeCxlBuysText,
    IdsAlgoOeCxlBuysCaption,
    IdsAlgoOeCxlSellsText,
    IdsAlgoOeCxlSellsCaption,
    IdsAlgoOeCxlShortsText,
    IdsAlgoOeCxlShortsCaption,
    IdsAlgoOeCxlSellsShortsText,
    IdsAlgoOeCxlSellsShortsCaption,
    IdsAlgoOeCxlBestText,
    IdsAlgoOeCxlBestCaption,
    IdsAlgoOeCxlBestBuysText,
    IdsAlgoOeCxlBestBuysCaption,
    IdsAlgoOeCxlBestSellsText,
    IdsAlgoOeCxlBestSellsCaption,
    IdsAlgoOeCxlOutsideText,
    IdsAlgoOeCxlOutsideCaption,
};

} // namespace AlgoOeCancelIds
