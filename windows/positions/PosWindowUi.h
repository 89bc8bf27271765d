#pragma once
// What the position windows share of their frames: the hot-key commands, the window menu
// (BuildWindowMenu) that a right click opens, and moving the window with the right mouse button
// (CWindowDrag).
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

#include "controls/WindowDrag.h"
#include "platform/WindowMessages.h"

class CMenu;
class QWidget;

using CPosWindowDrag = CWindowDrag;

// The window's menu: the sub-menus of the menu resource (with their titles), "System" (the window
// commands), "Exit" (exitCommand) and "Exit All".
void BuildWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<std::pair<UINT, const char*>> titles,
                     UINT exitCommand);
// The same items appended to a popup that holds items of its own.
void AppendWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<std::pair<UINT, const char*>> titles,
                      UINT exitCommand);

// The header's right button (HeaderRButtonDown, HeaderMouseMove, HeaderRButtonUp): a drag moves
// the window; true when a release is a click (the window opens its header menu there).
bool HeaderButtonDrag(CPosWindowDrag& drag, QWidget& window, UINT code, QPoint screen);

class CStatusBar;
// A double click that the status bar handed on (WM_LBUTTONDBLCLK at its point) on its mail pane
// opens the messenger; true when it was one.
bool OpenMessengerOnMailPane(CStatusBar* bar, int mailPane, UINT message, LPARAM lParam);

class COrderMsg;
// The last check of a hot-key order (HotKeyOrderCheck) against the cache's accounts: 0 when it
// passes, else the window's text for its fault (texts in the order of the faults after None).
UINT CheckPosHotKeyOrder(COrderMsg& order, const std::array<UINT, 10>& texts);

// A hot-key command (or one of the range shifted by the offset) runs its row's id; false for any
// other command.
bool RunHotKeyCommand(UINT id, const std::function<void(UINT row)>& run);
