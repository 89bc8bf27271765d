#pragma once
// Fills the application's shared-dialog hooks (app/frames/SharedDialogs.h) with the control
// library's dialogs: Add To Group, the symbol lookup and the alert popups. The program calls it
// once at start-up.
void InstallSharedDialogs();
