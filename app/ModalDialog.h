#pragma once
// A modal dialog of the program with every window disabled while it runs, enabled
// again when it ends.
#include <QtGlobal>

class CDialog;

qintptr DoModalDialog(CDialog& dlg, bool disableAll = true);
// Enables or disables every top-level window of the program.
void EnableAllFrames(bool enable);
