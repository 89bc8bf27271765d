#pragma once
// A dialog whose controls follow its command-update handlers (MapUpdateCommandUI) while its modal
// loop runs: each idle pass (WM_KICKIDLE) brings them up to date (CWnd::UpdateDialogControls).
class CWnd;

void UpdateDialogCommandUIWhenIdle(CWnd* dialog);
