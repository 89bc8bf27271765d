#pragma once
// An activated window joining Link Windows mode.
#include <QString>

class CBaseFrame;
class CWnd;

// While Link Windows mode runs, the window joins the group on offer: true then, with symbol the text on
// offer (the second link text when the first names an option, ".O"; not trimmed).
bool JoinOfferedLinkGroup(CBaseFrame& frame, QString& symbol);
// A window just activated (not when deactivated) gives the focus to focus, when there is one, and joins
// the group on offer as above: true then, with the symbol on offer.
bool FocusThenJoinOfferedLinkGroup(CBaseFrame& frame, bool activated, CWnd* focus, QString& symbol);
