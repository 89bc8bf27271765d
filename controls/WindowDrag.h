#pragma once
// Moving a window with the right mouse button (a window whose title bar may be hidden): a press
// remembers where, moves carry the window along, and a release in the click square of the press is
// a click, on which the window opens its menu. Each window gives its click square (CDragClick).
#include <QPoint>
#include <QRect>
#include <functional>

#include "platform/WindowMessages.h"

class QWidget;
struct MSG;

// A window's click rule: the square of size pixels that starts before pixels before the press; with
// holdInside the window stays put while the pointer is inside it.
struct CDragClick {
    int before = 3;
    int size = 7;
    bool holdInside = false;
};

class CWindowDrag {
public:
    // The click square starts 3 pixels before the press and is clickSize pixels wide and high.
    void Press(const QWidget& window, QPoint screen, int clickSize = 7)
    {
        Press(window, screen, CDragClick{3, clickSize});
    }
    void Press(const QWidget& window, QPoint screen, const CDragClick& click);
    void Move(QWidget& window, QPoint screen) const;
    // True when the release is a click (the window opens its menu there).
    bool Release(QPoint screen);
    bool Active() const { return m_active; }
    // The right button's press (when mayStart), the moves and the release in one call: Taken for a
    // message of the drag, Click for a release that is a click, None for any other message.
    enum class Step { None, Taken, Click };
    Step Track(QWidget& window, UINT message, QPoint screen, bool mayStart, int clickSize = 7)
    {
        return Track(window, message, screen, mayStart, CDragClick{3, clickSize});
    }
    Step Track(QWidget& window, UINT message, QPoint screen, bool mayStart, const CDragClick& click);
    // The window's right-button drag then menu: the message tracked, and a click's release opens the
    // menu at its point. True for a message of the drag; false for any other, and without a window.
    bool TrackThenMenu(QWidget* window, const MSG& msg, bool mayStart, const CDragClick& click,
                       const std::function<void(QPoint)>& menu);

private:
    bool m_active = false;
    bool m_holdInside = false;
    QPoint m_offset; // the press point from the window's top-left corner
    QRect m_clickSquare;
};
