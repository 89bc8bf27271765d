#pragma once
// An activated window joining Link Windows mode.
#include <QString>

class CBaseFrame;

// While Link Windows mode runs, the window joins the group on offer: true then, with symbol the text on
// offer (the second link text when the first names an option, ".O"; not trimmed).
bool JoinOfferedLinkGroup(CBaseFrame& frame, QString& symbol);
