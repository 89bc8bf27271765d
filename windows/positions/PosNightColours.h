#pragma once
// The position windows' skin: the grid's, with the colours of long and short positions and the
// totals row's back; and their colours in the unskinned build: those of the "Night" scheme, the
// same for the position summary and the options risk window.
#include "platform/Appearance.h"
#include "platform/ColorRef.h"
#include "platform/GridSkin.h"

struct CPositionSkin : CGridSkin {
    COLORREF SkinLongColor = RGB(88, 184, 254);
    COLORREF SkinShortColor = RGB(255, 72, 72);
    COLORREF SkinTotalColor = RGB(24, 24, 24);
};

template <class Settings> void UseNightColoursInTheUnskinnedBuild(Settings& s)
{
    if (!IsUnskinnedBuild()) return;
    s.SkinTheme = 9;
    s.SkinFirstColor = RGB(0, 0, 64);
    s.SkinSecondColor = RGB(0, 0, 0);
    s.SkinGridColor = RGB(80, 80, 80);
    s.SkinTextColor = RGB(255, 255, 255);
    s.SkinPosColor = RGB(0, 255, 0);
    s.SkinNegColor = RGB(255, 96, 96);
    s.SkinLongColor = RGB(0, 255, 255);
    s.SkinShortColor = RGB(255, 96, 96);
    s.SkinTotalColor = RGB(0, 0, 0);
    s.SkinGridLines = false;
}
