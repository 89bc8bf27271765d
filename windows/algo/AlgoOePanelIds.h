#pragma once
// Algo Order Entry: the texts of its strategy panels' data exchange. The script AlgoOe.rc beside
// this file names them.
#include "platform/WindowMessages.h"

namespace AlgoOePanelIds {

constexpr UINT IdRangeFirst = 61340;
constexpr UINT IdRangeLast = 61349;

enum AlgoOePanelTexts : UINT {
    IdsAlgoOeEnterNumber = 61340, // a number field whose text is no number
};

} // namespace AlgoOePanelIds
