#pragma once
// A window's picture for scripts/pictures: its contents as grab() gives them (NAME.png), and the same
// under a caption strip with the window's title in the window's font (NAME-titled.png), since the
// offscreen platform draws no window manager's frame.
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "common/Pictures.h"

inline bool SaveWindowPicture(QWidget* window, const QString& name)
{
    const QString dir = PictureDir();
    if (dir.isEmpty() || !window) return false;
    QDir().mkpath(dir);
    const QPixmap contents = window->grab();
    if (!contents.save(QDir(dir).filePath(name + QStringLiteral(".png")))) return false;
    const QFontMetrics metrics(window->font());
    const int caption = metrics.height() + 10;
    QPixmap titled(contents.width(), contents.height() + caption);
    titled.fill(QColor(0x3C, 0x3C, 0x3C));
    {
        QPainter p(&titled);
        p.setFont(window->font());
        p.setPen(QColor(0xE6, 0xE6, 0xE6));
        p.drawText(QRect(8, 0, contents.width() - 16, caption), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(window->windowTitle(), Qt::ElideRight, contents.width() - 16));
        p.drawPixmap(0, caption, contents);
    }
    return titled.save(QDir(dir).filePath(name + QStringLiteral("-titled.png")));
}
