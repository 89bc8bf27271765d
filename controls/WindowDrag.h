#pragma once
// Moving a window with the right mouse button (a window whose title bar may be hidden): a press
// remembers where, moves carry the window along, and a release that stayed within 3 pixels of the
// press is a click, on which the window opens its menu.
#include <QPoint>
#include <QRect>

class QWidget;

class CWindowDrag {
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
