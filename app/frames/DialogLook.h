#pragma once
// Looks that several dialogs of the application share: bold coloured texts, a message box's
// picture. The program's colours are the application palette's (InstallApplicationLook).
#include <QStyle>

#include "platform/ColorRef.h"

class CWnd;

namespace DialogLook {

// The control's text in the dialog font's bold weight, in the colour given.
void SetBoldColour(CWnd* control, COLORREF colour);
void SetBold(CWnd* control);
// The style's message-box picture in the dialog's icon control (a CStatic). The unskinned
// build leaves the control as the template has it.
void SetMessageIcon(CWnd& dialog, int iconId, QStyle::StandardPixmap picture);

} // namespace DialogLook
