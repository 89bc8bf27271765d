#pragma once
// The colours of an order window's symbol field: the quick-entry colours while quick entry is on,
// the window's own while the field shows the symbol the window has loaded, and the theme's colours
// of a symbol typed but not loaded yet.
#include "platform/ColorRef.h"

struct SymbolFieldColours {
    COLORREF back = 0;
    COLORREF text = 0;
};

// The field's colours by its state into back and text; true when they changed (the field repaints).
bool UpdateSymbolFieldColours(COLORREF& back, COLORREF& text, bool quickEntry, SymbolFieldColours quick, bool loaded,
                              SymbolFieldColours own);
