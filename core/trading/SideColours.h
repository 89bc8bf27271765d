#pragma once
// The colour of an order's side letter in the order windows: buying (B, M) light blue, selling (S, P)
// light red, exempt (E, T) magenta in the standard build's dark look; blue, red and purple in the
// unskinned build. Any other letter takes the caller's colour.
#include "platform/Appearance.h"
#include "platform/ColorRef.h"

inline COLORREF SideColourOf(char side, COLORREF otherwise)
{
    switch (side) {
    case 'B':
    case 'M': return BuildColor(0xFEB858, RGB(0, 0, 255));
    case 'S':
    case 'P': return BuildColor(0x4848FF, RGB(255, 0, 0));
    case 'E':
    case 'T': return BuildColor(0xFF50FF, RGB(128, 0, 128));
    default: return otherwise;
    }
}
