/*
 * Follows a drag through one flag: Press sets it and records the geometry, Move acts only while it
 * is set, and Release clears it. Track maps raw mouse messages to these steps, and TrackThenMenu
 * adds the menu callback.
 */
#include "controls/WindowDrag.h"

#include <QWidget>

#include "platform/MessageIds.h"
#include "platformgui/Wnd.h"

void CWindowDrag::Press(const QWidget& window, QPoint screen, const CDragClick& click)
{
    m_active = true;
    m_holdInside = click.holdInside;
    // QWidget::move places a top-level window by its frame, so the offset is measured from the
    // frame's corner too.
    m_offset = screen - window.frameGeometry().topLeft();
    // A press at x 100 with before 3 and size 7 covers 97 to 103.
    m_clickSquare = QRect(screen - QPoint(click.before, click.before), QSize(click.size, click.size));
}

void CWindowDrag::Move(QWidget& window, QPoint screen) const
{
    if (m_active && !(m_holdInside && m_clickSquare.contains(screen))) window.move(screen - m_offset);
}

CWindowDrag::Step CWindowDrag::Track(QWidget& window, UINT message, QPoint screen, bool mayStart,
                                     const CDragClick& click)
{
    switch (message) {
    case WM_RBUTTONDOWN:
        if (!mayStart) return Step::None;
        Press(window, screen, click);
        return Step::Taken;
    case WM_MOUSEMOVE:
        if (!m_active) return Step::None;
        Move(window, screen);
        return Step::Taken;
    case WM_RBUTTONUP:
        if (!m_active) return Step::None;
        return Release(screen) ? Step::Click : Step::Taken;
    default: return Step::None;
    }
}

bool CWindowDrag::TrackThenMenu(QWidget* window, const MSG& msg, bool mayStart, const CDragClick& click,
                                const std::function<void(QPoint)>& menu)
{
    if (!window) return false;
    const Step step = Track(*window, msg.message, msg.pt, mayStart, click);
    // Release has already ended the drag when the menu opens.
    if (step == Step::Click) menu(msg.pt);
    return step != Step::None;
}

bool CWindowDrag::Release(QPoint screen)
{
    if (!m_active) return false;
    m_active = false;
    // Only the release point counts, not the path to it.
    return m_clickSquare.contains(screen);
}
