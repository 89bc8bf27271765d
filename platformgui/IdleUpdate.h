#pragma once
// The command-update pass: when the program goes idle after input or a posted message, every
// visible frame gets WM_IDLEUPDATECMDUI and brings its toolbars, status panes and dialog bars
// up to date by asking its update handlers (menus are brought up to date when they open).
//
// The pass runs from a zero timer, that is once the event queue is empty, and at most once
// every IdleMinIntervalMs; timer messages and the posted messages marked exempt (by default
// WM_TIMER and WM_SOCKET_NOTIFY) start none. The window of the innermost modal loop then
// gets WM_KICKIDLE.
#include "platform/WindowMessages.h"

constexpr int IdleMinIntervalMs = 50;

// An event that starts a pass happened (input, activation, a posted message).
void NoteIdleWork();
// Runs a pass now (the main window's slow timer does so).
void RunIdlePass();
// Whether a posted message of that number starts a pass.
void SetIdleExempt(UINT message, bool exempt = true);
bool IsIdleExempt(UINT message);
// The number of passes run so far (for tests and diagnostics).
int IdlePassCount();
// Whether a pass is due (started by an event, not yet run).
bool IdlePassPending();
// Frames register themselves; the pass visits them in order of registration.
void RegisterIdleFrame(HWND hWnd);
void UnregisterIdleFrame(HWND hWnd);
