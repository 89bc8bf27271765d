#pragma once
// The texts of the colour button's popup and of the progress window, each under its name
// (ColourProgress.rc). The colour button's two texts are the window layer's
// (platformgui/ColourButton.h), which the script names as well.
#include "platform/WindowMessages.h"

namespace ColourProgressIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 5512;
constexpr UINT IdRangeLast = 6545;

enum ProgressTexts : UINT {
    IDS_PROGRESS_TITLE = 5512,
    IDS_PROGRESS_CANCEL_LABEL = 6545,
};

} // namespace ColourProgressIds
