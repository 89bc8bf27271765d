#pragma once
// What the tests of the fixed-form order windows share: keys sent to a widget, the text of the
// message box a step raises, and a window's picture written where ORVIX_SCREENSHOT_DIR says.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "platform/ResourceIds.h"
#include "platformgui/Dialog.h"

namespace FormWindowTest {

inline void Key(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void Type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        Key(target, c.toUpper().unicode(), QString(c));
}

// Runs fn; the message box it raises within waitMs is answered and its text returned (empty: none).
inline QString BoxOf(const std::function<void()>& fn, int answer = IDOK, int waitMs = 5000)
{
    ModalScript script;
    QString text;
    script.Then([&](const Modal& m) {
        text = m.BoxText();
        m.End(answer);
    });
    fn();
    WaitFor([&] { return script.Done(); }, waitMs);
    return text;
}

// The window's picture (its size returned), saved under name when the folder is set.
inline QSize Shoot(QWidget* window, const QString& name)
{
    PumpEvents(50);
    const QImage shot = window->grab().toImage();
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    return shot.size();
}

} // namespace FormWindowTest
