/*
 * Helpers for screen points, for bringing windows forward and for two notes kept about a window.
 * The notes are dynamic properties of the top-level widget, so any widget inside it gives the same
 * answer.
 */
#include "platformgui/WindowUtils.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

namespace {

QPoint PointOfLParam(LPARAM lParam)
{
    // Each half is read as signed 16 bits, so 0xFFFF is -1; points left of or above the client
    // area need this.
    return QPoint(qint16(quint16(lParam & 0xFFFF)), qint16(quint16((lParam >> 16) & 0xFFFF)));
}

// Platforms on which our windows are all the windows there are.
bool SeesEveryWindow()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

} // namespace

QPoint ClientPointToScreen(QWidget* window, LPARAM lParam)
{
    const QPoint p = PointOfLParam(lParam);
    return window ? window->mapToGlobal(p) : p;
}

QRect MakeDragRect(QWidget* window, LPARAM lParam)
{
    const QPoint p = ClientPointToScreen(window, lParam);
    // For the point (100, 50) this covers x 97 to 102 and y 47 to 52.
    return QRect(p.x() - 3, p.y() - 3, 6, 6);
}

bool ForceForegroundWindow(QWidget* window)
{
    if (!window) return false;
    QWidget* top = window->window();
    if (top->isMinimized()) {
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        top->repaint();
    }
    // Elsewhere a missing focus window may only mean that another program has the focus, so the
    // raise goes ahead.
    if (!QGuiApplication::focusWindow() && SeesEveryWindow()) return false;
    RaiseWindow(top);
    top->activateWindow();
    window->update();
    return true;
}

namespace {
constexpr const char* kOpeningBehind = "orvixOpeningBehind";
} // namespace

void MarkOpeningBehind(QWidget* window, bool on)
{
    // Setting an invalid QVariant removes the property.
    if (window) window->window()->setProperty(kOpeningBehind, on ? QVariant(true) : QVariant());
}

bool IsOpeningBehind(const QWidget* window)
{
    return window && window->window()->property(kOpeningBehind).toBool();
}

namespace {
constexpr const char* kStackRank = "orvixStackRank";
quint64 g_stackTop = 0;
} // namespace

void NoteWindowOnTop(QWidget* window)
{
    // Counting up before storing makes the first rank 1, which leaves 0 for windows never noted.
    if (window) window->window()->setProperty(kStackRank, ++g_stackTop);
}

void RaiseWindow(QWidget* window)
{
    if (!window) return;
    window->window()->raise();
    NoteWindowOnTop(window);
}

quint64 WindowStackRank(const QWidget* window)
{
    return window ? window->window()->property(kStackRank).toULongLong() : 0;
}
