#pragma once
// Looks that several dialogs of the application share: bold coloured texts and the
// program's dark colours.
#include "platform/ColorRef.h"

class CWnd;

namespace DialogLook {

// The control's text in the dialog font's bold weight, in the colour given.
void SetBoldColour(CWnd* control, COLORREF colour);
void SetBold(CWnd* control);
// The dialog and its controls in the program's dark colours.
void ApplyDarkColours(CWnd* dialog);

} // namespace DialogLook
