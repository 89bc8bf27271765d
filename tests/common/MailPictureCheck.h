#pragma once
// Whether a grabbed mail cell shows one of the two mail pictures: every opaque pixel of the picture
// found as it is somewhere in the cell.
#include <QImage>
#include <QPixmap>

#include "platformgui/MailPicture.h"

inline bool CellShowsPicture(const QImage& cell, const QImage& picture)
{
    const QImage c = cell.convertToFormat(QImage::Format_ARGB32);
    const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
    if (pic.isNull() || c.width() < pic.width() || c.height() < pic.height()) return false;
    for (int oy = 0; oy + pic.height() <= c.height(); ++oy)
        for (int ox = 0; ox + pic.width() <= c.width(); ++ox) {
            bool all = true;
            for (int y = 0; all && y < pic.height(); ++y)
                for (int x = 0; all && x < pic.width(); ++x) {
                    const QRgb p = pic.pixel(x, y);
                    if (qAlpha(p) == 255 && (c.pixel(ox + x, oy + y) & 0xFFFFFF) != (p & 0xFFFFFF)) all = false;
                }
            if (all) return true;
        }
    return false;
}

// The cell shows the new-mail picture (mailWaiting) or the other one, and not the other.
inline bool CellShowsMailPicture(const QImage& cell, bool mailWaiting)
{
    return CellShowsPicture(cell, MailPicture::Of(mailWaiting).picture.toImage()) &&
           !CellShowsPicture(cell, MailPicture::Of(!mailWaiting).picture.toImage());
}
