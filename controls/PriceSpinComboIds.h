#pragma once
// The price spin combo's own text (PriceSpinCombo.rc beside this file).
#include "platform/WindowMessages.h"

namespace PriceSpinComboIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 2781;
constexpr UINT IdRangeLast = 2781;

enum PriceSpinComboTexts : UINT {
    IdsPriceTip = 2781, // the combo's tooltip
};

} // namespace PriceSpinComboIds
