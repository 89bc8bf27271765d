#pragma once
// What the position windows share of their frames: the hot-key commands, and moving a window with the right mouse button (a window whose title bar may be hidden):
// a press remembers where, moves carry the window along, and a release that stayed within 3 pixels
// of the press is a click, on which the window opens its menu (BuildWindowMenu).
#include <QPoint>
#include <QRect>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/WindowMessages.h"

class CMenu;
class QWidget;

class CPosWindowDrag {
public:
    void Press(const QWidget& window, QPoint screen);
    void Move(QWidget& window, QPoint screen) const;
    // True when the release is a click (the window opens its menu there).
    bool Release(QPoint screen);
    bool Active() const { return m_active; }

private:
    bool m_active = false;
    QPoint m_offset; // the press point from the window's top-left corner
    QRect m_clickSquare;
};

// The window's menu: the sub-menus of the menu resource (with their titles), "System" (the window
// commands), "Exit" (exitCommand) and "Exit All".
void BuildWindowMenu(CMenu& popup, UINT menuId, std::initializer_list<std::pair<UINT, const char*>> titles,
                     UINT exitCommand);

// A hot-key command (or one of the range shifted by the offset) runs its row's id; false for any
// other command.
bool RunHotKeyCommand(UINT id, const std::function<void(UINT row)>& run);
