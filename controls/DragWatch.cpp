/*
 * Notes where a left press began and runs the callback once the pointer is far enough from there.
 */
#include "controls/DragWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

bool CLeftDragWatch::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        m_pressed = me->button() == Qt::LeftButton;
        m_start = me->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (e->type() == QEvent::MouseMove && m_pressed) {
        auto* me = static_cast<QMouseEvent*>(e);
        if ((me->position().toPoint() - m_start).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the callback, so further moves of the same press do not run it again,
            // even when it returns false.
            m_pressed = false;
            if (m_startDrag()) return true;
        }
    }
    return QObject::eventFilter(o, e);
}
