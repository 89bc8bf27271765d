#include "app/session/EntryRefusal.h"

#include "core/session/SessionTexts.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"

namespace SessionEntry {

bool Refused(CDialog& dialog, int problem, int captionId, int focusId)
{
    if (problem == 0) return false;
    PlatformMessageBox(&dialog, SessionText(problem), SessionText(captionId), MB_OK | MB_ICONWARNING);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(focusId));
    return true;
}

} // namespace SessionEntry
