#pragma once
// The session dialogs' entry checks (the login, a new password, a password change): a problem the
// check found is shown as a warning under the dialog's caption and the field it names takes the focus.
class CDialog;

namespace SessionEntry {

// True (the dialog stays open) when problem, a session text id, is not 0: its text under the
// caption's text, then the focus on the control focusId.
bool Refused(CDialog& dialog, int problem, int captionId, int focusId);

} // namespace SessionEntry
