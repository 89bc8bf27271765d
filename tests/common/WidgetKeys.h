#pragma once
// Keys pressed and released on a widget, and where a window takes them.
#include <QApplication>
#include <QKeyEvent>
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
