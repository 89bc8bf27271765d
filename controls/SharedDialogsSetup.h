#pragma once
// Fills the application's shared-dialog hooks (app/frames/SharedDialogs.h) with the control
// library's dialogs: Add To Group, the symbol lookup and the alert popups; and registers the main
// window's "Spreads..." (the spread list). The program calls it once at start-up, after the application.
void InstallSharedDialogs();
