/*
 * Passes straight through to CGlobal's static colour routine and keeps no state.
 */
#include "core/global/ColourShades.h"

#include "core/global/Global.h"

COLORREF DarkenColour(COLORREF colour, int amount)
{
    return CGlobal::DarkenColor(colour, amount);
}
