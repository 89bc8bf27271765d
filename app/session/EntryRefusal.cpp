/*
 * Turns the result of an entry check into either leave to go on or a warning, after which the
 * caller stops.
 */
#include "app/session/EntryRefusal.h"

#include "core/session/SessionTexts.h"
#include "platformgui/Dialog.h"

namespace SessionEntry {

bool Refused(CDialog& dialog, int problem, int captionId, int focusId)
{
    if (problem == 0) return false;
    dialog.WarnAndFocus(SessionText(problem), SessionText(captionId), focusId);
    return true;
}

} // namespace SessionEntry
