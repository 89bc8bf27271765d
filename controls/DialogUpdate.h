#pragma once
// The command-update handlers (MapUpdateCommandUI) of a dialog's controls, asked for each
// control, as the modal loop's idle pass (WM_KICKIDLE) should bring them up to date.
class CWnd;

void UpdateDialogCommandUI(CWnd* dialog);
// Maps WM_KICKIDLE of the dialog to UpdateDialogCommandUI.
void UpdateDialogCommandUIWhenIdle(CWnd* dialog);
