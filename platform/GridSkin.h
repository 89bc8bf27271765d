#pragma once
// The skin of a grid window in its section of the desktop file, under keys of the members' names
// (SkinKeyOf gives the unskinned build's): the theme, the rows' two backs, the grid and text colours,
// the colours of gains and losses, and whether grid lines are drawn.
#include "platform/ColorRef.h"

struct CGridSkin {
    int SkinTheme = 100;
    COLORREF SkinFirstColor = RGB(24, 24, 24);
    COLORREF SkinSecondColor = RGB(12, 12, 12);
    COLORREF SkinGridColor = RGB(45, 45, 45);
    COLORREF SkinTextColor = RGB(230, 230, 230);
    COLORREF SkinPosColor = RGB(64, 255, 64);
    COLORREF SkinNegColor = RGB(255, 72, 72);
    bool SkinGridLines = true;
};
