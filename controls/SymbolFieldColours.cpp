/*
 * Picks the colour pair of a symbol field from its state and reports whether it differs from the
 * pair held by the caller.
 */
#include "controls/SymbolFieldColours.h"

#include "platform/KeyThemeUtils.h"

bool UpdateSymbolFieldColours(COLORREF& back, COLORREF& text, bool quickEntry, SymbolFieldColours quick, bool loaded,
                              SymbolFieldColours own)
{
    // Quick entry wins even when the symbol is loaded.
    const SymbolFieldColours shown = quickEntry ? quick
                                     : loaded   ? own
                                                : SymbolFieldColours{GetDarkThemeColor(13), GetDarkThemeColor(14)};
    if (shown.back == back && shown.text == text) return false;
    back = shown.back;
    text = shown.text;
    return true;
}
