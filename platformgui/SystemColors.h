#pragma once
// System colours by the desktop platform's colour index, taken from the
// application palette (QGuiApplication::palette()).
#include <QPalette>

#include "platform/ColorRef.h"

// False without a GUI application. An index that no palette role matches gives 0,
// as the desktop platform gives for an index it does not know.
extern "C" bool OrvixPaletteSystemColor(int index, COLORREF& colour);

// Makes the palette the platform layer's system-colour reader; every program with a
// GUI application calls it once at start-up.
void InstallSystemColorReader();

// The program's look: the dark palette of the theme colours (GetDarkThemeColor), or while
// system colours are used (the unskinned build) the platform's own palette.
QPalette ApplicationPalette(bool systemColours, const QPalette& system);
// Installs the system-colour reader and sets the application's palette once at start-up,
// before the first window.
void InstallApplicationLook();
