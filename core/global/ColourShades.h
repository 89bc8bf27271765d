#pragma once
// Shades of a colour (the global object's): each channel moved by amount in all, shared evenly among
// the channels that can still move.
#include "platform/ColorRef.h"

COLORREF DarkenColour(COLORREF colour, int amount);
