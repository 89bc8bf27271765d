#include "windows/charts/RightDrag.h"

#include <QMouseEvent>
#include <QWidget>

#include "platformgui/Wnd.h"

CRightDrag::CRightDrag(CWnd& frame, QWidget& surface, Popup popup)
    : QObject(&surface), m_frame(frame), m_popup(std::move(popup))
{
    surface.installEventFilter(this);
}

void CRightDrag::Press(QPoint screen)
{
    m_dragging = true;
    m_clickRect = ClickRect(screen);
    m_frameRect = m_frame.GetWindowRect();
    m_grip = screen - m_frameRect.topLeft();
}

void CRightDrag::Move(QPoint screen)
{
    if (!m_dragging) return;
    m_frame.MoveWindow(QRect(screen - m_grip, m_frameRect.size()));
}

void CRightDrag::Release(QPoint screen)
{
    if (!m_dragging) return;
    m_dragging = false;
    if (m_clickRect.contains(screen) && m_popup) m_popup(screen);
}

bool CRightDrag::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ContextMenu) return true; // the release opens the popup
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        Press(at);
        return true;
    }
    if (type == QEvent::MouseMove && m_dragging) {
        Move(at);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton && m_dragging) {
        Release(at);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
