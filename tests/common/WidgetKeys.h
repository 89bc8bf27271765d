#pragma once
// Keys pressed and released on a widget, and where a window takes them; a click on a widget.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include "platform/KeyState.h"

// A key pressed and released on the widget itself, both events carrying the text.
inline void KeyOnWidget(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The left button pressed and released on the widget at the point (which the events give as the screen
// point too).
inline void LeftClickAt(QWidget* widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A key pressed and released where a window takes it: the control that has the focus within the window,
// else the window itself (the press carrying the text, when given); then every key is let go, as the
// keyboard state the platform keeps has it after a real key.
inline void PressKeyIn(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       const QString& text = {})
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    Keys::ReleaseAllKeys();
}
