#pragma once
// The column header of a quote window (Top Ten, Stock Watch) as its caption: a right-button drag on
// the header moves the window; a right click released within the 6 x 6 pixels around its press asks
// for the caption menu, whose window commands ("System") and exits both windows build alike.
#include "controls/HeaderCaption.h"
#include "platform/WindowMessages.h"

class CMenu;

// Attach comes from CHeaderCaption; the caption menu's parts are the quote windows' own.
class CQuotesHeaderCaption : public CHeaderCaption {
public:
    // The "System" popup (Restore, Move, Size, Minimize, Maximize, Close) appended to popup.
    static void AppendSystem(CMenu& popup, CMenu& system);
    // A separator, "Exit" (this window, by exitId) and "Exit All".
    static void AppendExits(CMenu& popup, UINT exitId);
};
