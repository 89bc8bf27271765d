/*
 * Installs a WM_KICKIDLE handler that keeps the raw dialog pointer, which must not be null.
 */
#include "controls/DialogUpdate.h"

#include "platformgui/CmdTarget.h"
#include "platformgui/Wnd.h"

void UpdateDialogCommandUIWhenIdle(CWnd* dialog)
{
    dialog->MapMessage(WM_KICKIDLE, [dialog](WPARAM, LPARAM) -> LRESULT {
        dialog->UpdateDialogControls();
        return 0;
    });
}
