#pragma once
// A window's picture for scripts/pictures: its contents as grab() gives them, and, where a window
// manager draws the frames (the program run on an X display, QT_QPA_PLATFORM=xcb), the window as the
// screen shows it, caption included, as NAME-screen.png.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "common/Pictures.h"

inline bool SaveWindowPicture(QWidget* window, const QString& name)
{
    const QString dir = PictureDir();
    if (dir.isEmpty() || !window) return false;
    QDir().mkpath(dir);
    bool saved = window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen* screen = window->screen())
            saved = screen->grabWindow(0, window->frameGeometry().x(), window->frameGeometry().y(),
                                       window->frameGeometry().width(), window->frameGeometry().height())
                        .save(QDir(dir).filePath(name + QStringLiteral("-screen.png"))) &&
                    saved;
    }
    return saved;
}
