/*
 * Runs the keyboard move or size as an event filter on the whole application. Start makes a
 * tracker, which installs the filter and an override cursor; Key turns arrow presses into geometry
 * changes, and Finish or the destructor gives filter and cursor back through Release. s_active
 * holds the single running tracker, and Active only tests that pointer.
 */
#include "platformgui/KeyboardMoveSize.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class CKmsTracker : public QObject {
public:
    CKmsTracker(QWidget* window, bool size) : m_window(window), m_size(size), m_start(window->geometry())
    {
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(QCursor(size ? Qt::SizeFDiagCursor : Qt::SizeAllCursor));
    }
    ~CKmsTracker() override { Release(); }
    static CKmsTracker* s_active;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The window may be destroyed while the mode runs; the next event then ends it and still
        // reaches its receiver.
        if (!m_window) {
            Finish();
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress: Key(static_cast<QKeyEvent*>(e)); return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        case QEvent::MouseButtonPress: Finish(); return true;
        case QEvent::WindowDeactivate:
            if (watched == m_window) Finish();
            return false;
        default: return false;
        }
    }

private:
    void Key(const QKeyEvent* key)
    {
        const int step = key->modifiers() & Qt::ControlModifier ? 1 : 8;
        QPoint by;
        switch (key->key()) {
        case Qt::Key_Left: by = {-step, 0}; break;
        case Qt::Key_Right: by = {step, 0}; break;
        case Qt::Key_Up: by = {0, -step}; break;
        case Qt::Key_Down: by = {0, step}; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: Finish(); return;
        case Qt::Key_Escape:
            m_window->setGeometry(m_start);
            Finish();
            return;
        default: return;
        }
        if (m_size) {
            // A window 44 wide shrunk by 8 asks for 36 and gets 40.
            const QSize wanted = m_window->size() + QSize(by.x(), by.y());
            m_window->resize(wanted.expandedTo(QSize(40, 20)));
        } else {
            m_window->setGeometry(m_window->geometry().translated(by));
        }
    }
    bool Release()
    {
        // Gives back once: after Finish the deferred destructor returns here, so it cannot pop a
        // newer tracker's cursor.
        if (s_active != this) return false;
        s_active = nullptr;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        return true;
    }
    void Finish()
    {
        // Deferred, because Finish runs inside this object's own eventFilter.
        if (Release()) deleteLater();
    }

    QPointer<QWidget> m_window;
    bool m_size;
    QRect m_start;
};

CKmsTracker* CKmsTracker::s_active = nullptr;

} // namespace

namespace KeyboardMoveSize {

bool Start(QWidget* widget, bool size)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible() || window->isMinimized() || window->isMaximized() || window->isFullScreen())
        return false;
    // The old tracker goes while s_active still names it; otherwise its Release would do nothing
    // and leave its cursor behind.
    delete CKmsTracker::s_active;
    CKmsTracker::s_active = new CKmsTracker(window, size);
    return true;
}

bool Active()
{
    return CKmsTracker::s_active != nullptr;
}

} // namespace KeyboardMoveSize
