#pragma once
// Looks that several dialogs of the application share: bold coloured texts. The
// program's colours are the application palette's (InstallApplicationLook).
#include "platform/ColorRef.h"

class CWnd;

namespace DialogLook {

// The control's text in the dialog font's bold weight, in the colour given.
void SetBoldColour(CWnd* control, COLORREF colour);
void SetBold(CWnd* control);

} // namespace DialogLook
