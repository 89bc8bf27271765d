/*
 * Filters the mouse events of a header's viewport so that the right button works on the window
 * instead of the list. A right press starts the drag, and moves and the right release are consumed
 * only while it is active; other events go on to the header. The release decides between drag and
 * click.
 */
#include "controls/HeaderCaption.h"

#include <QMouseEvent>
#include <QWidget>

CHeaderCaption::CHeaderCaption(QWidget* window, std::function<void(QPoint)> onClick)
    : m_window(window), m_onClick(std::move(onClick))
{
}

CHeaderCaption* CHeaderCaption::Attach(QWidget* headerViewport, QWidget* window, std::function<void(QPoint)> onClick,
                                       bool movesWindow)
{
    if (!headerViewport) return nullptr;
    auto* caption = new CHeaderCaption(window, std::move(onClick));
    caption->m_movesWindow = movesWindow;
    // The viewport as parent deletes the filter with it, so the caller need not.
    caption->setParent(headerViewport);
    headerViewport->installEventFilter(caption);
    return caption;
}

bool CHeaderCaption::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
        if (m_window) m_drag.Press(*m_window, at, 6);
        return true;
    }
    if (type == QEvent::MouseMove && m_drag.Active()) {
        // Moves are swallowed even when the window stays put.
        if (m_window && m_movesWindow) m_drag.Move(*m_window, at);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && me->button() == Qt::RightButton && m_drag.Active()) {
        if (m_drag.Release(at) && m_onClick) m_onClick(at);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
