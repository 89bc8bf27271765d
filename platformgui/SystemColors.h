#pragma once
// System colours by the desktop platform's colour index, taken from the
// application palette (QGuiApplication::palette()).
#include "platform/ColorRef.h"

// False without a GUI application. An index that no palette role matches gives 0,
// as the desktop platform gives for an index it does not know.
extern "C" bool OrvixPaletteSystemColor(int index, COLORREF& colour);

// Makes the palette the platform layer's system-colour reader; every program with a
// GUI application calls it once at start-up.
void InstallSystemColorReader();
