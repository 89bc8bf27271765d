#pragma once
// CRssSavedFrame: what the RSS reader and the news feed window share as windows: the title and
// menu switches of "ControlBars" and the place of "WindowPos" (650 × 400 without one; a window
// from the defaults section takes the saved place only while no other of its kind is open);
// their saving is CSectionSavingFrame's, with the defaults copied from "Kind-1"
// (SectionKind: "RSS", "SeekingAlpha").
#include <QString>

#include "app/frames/SectionSavingFrame.h"

class CRssSavedFrame : public CSectionSavingFrame {
protected:
    // "ControlBars" and "WindowPos" of the section, read before the window is shown.
    void ReadBarsAndPlace(int windowType);
};
