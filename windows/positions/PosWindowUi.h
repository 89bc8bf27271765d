#pragma once
// What the position windows share of their frames: the hot-key commands, the window menu
// (BuildWindowMenu) that a right click opens, and moving the window with the right mouse button
// (CWindowDrag).
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

#include "controls/WindowDrag.h"
#include "platform/WindowMessages.h"

class CMenu;
class QWidget;

// A sub-menu of a window's menu resource and its title in a window menu; index -1 takes the sub-menu
// after the one before it.
struct PosMenuTitle {
    UINT text;
    const char* english;
    int index = -1;
};

// The window's menu: the sub-menus of the menu resource (with their titles), "System" (the window
// commands), "Exit" (exitCommand) and "Exit All".
void BuildWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<PosMenuTitle> titles, UINT exitCommand);
// The same items appended to a popup that holds items of its own.
void AppendWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<PosMenuTitle> titles, UINT exitCommand);
// A list window's header menu, the window menu with the header column's two filter commands before
// the sub-menu item removeAllFilters; false when that item is in none of the sub-menus.
struct PosColumnFilterItems {
    UINT removeAllFilters;
    UINT addEdit;
    QString addEditText;
    UINT remove;
    QString removeText;
};
bool InsertColumnFilterItems(CMenu& popup, const PosColumnFilterItems& items);

// The header's right button (HeaderRButtonDown, HeaderMouseMove, HeaderRButtonUp): a drag moves
// the window; true when a release is a click (the window opens its header menu there).
bool HeaderButtonDrag(CWindowDrag& drag, QWidget& window, UINT code, QPoint screen);

class CBaseFrame;
// "WindowPos" of a position window written to its own section and to its kind's "-0" section when
// the system commands place it: before a minimise or maximise from the normal state (onMinMax), and
// once a move or size through the system menu has placed it (onMoveSize; every step a keyboard
// move settles on is written, the last one when the move ends).
class CPosPlacementWrites {
public:
    CPosPlacementWrites(bool onMinMax, bool onMoveSize) : m_onMinMax(onMinMax), m_onMoveSize(onMoveSize) {}
    // Before the frame's base handling of the system command.
    void OnSysCommand(CBaseFrame& frame, UINT nID);
    // From the frame's OnExitSizeMove.
    void OnExitSizeMove(CBaseFrame& frame);

private:
    bool m_onMinMax;
    bool m_onMoveSize;
    bool m_placing = false;
};

class CBaseFrame;
// The window's registration (subscribe) or its end for the position messages of every account the
// trader has.
void RegisterAccountPositions(CBaseFrame& frame, bool subscribe);

class COrderMsg;
// The last check of a hot-key order (HotKeyOrderCheck) against the cache's accounts: 0 when it
// passes, else the window's text for its fault (texts in the order of the faults after None).
UINT CheckPosHotKeyOrder(COrderMsg& order, const std::array<UINT, 10>& texts);
