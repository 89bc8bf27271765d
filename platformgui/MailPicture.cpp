/*
 * Turns one flag, mail waiting or not, into a picture, text and colours, and draws them. Of
 * decides the look for both drawing and control text; Paint lays it out, Render runs Paint on a
 * fresh pixmap, and ShowIn gives that pixmap to a control. Loaded pictures are shared through Qt's
 * pixmap cache.
 */
#include "platformgui/MailPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>
#include <QRect>

#include "platform/Appearance.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"

namespace MailPicture {

namespace {
QPixmap Picture(bool mailWaiting)
{
    const quint32 id = mailWaiting ? IDI_MAIL_ON : IDI_MAIL_OFF;
    const QString key = QStringLiteral("orvix-mail-%1").arg(id);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = LoadResPixmap(ResTypes::Icon, id);
        // A failed load is not cached, so the next call tries again.
        if (!picture.isNull()) QPixmapCache::insert(key, picture);
    }
    return picture;
}
} // namespace

Look Of(bool mailWaiting)
{
    Look look;
    look.picture = Picture(mailWaiting);
    // Returning here leaves both colours invalid and the text empty, which Paint takes as nothing
    // to fill or write.
    if (IsUnskinnedBuild()) return look;
    look.text = mailWaiting ? QStringLiteral("M") : QString();
    look.back = mailWaiting ? QColor(0, 114, 198) : QColor(45, 45, 45);
    look.textColour = mailWaiting ? QColor(255, 255, 255) : QColor(230, 230, 230);
    return look;
}

void Paint(QPainter& p, const QRect& cell, bool mailWaiting, const QFont& font)
{
    const Look look = Of(mailWaiting);
    p.save();
    if (look.back.isValid()) p.fillRect(cell, look.back);
    QSize size = look.picture.isNull() ? QSize() : look.picture.deviceIndependentSize().toSize();
    if (size.height() > cell.height() || size.width() > cell.width()) size.scale(cell.size(), Qt::KeepAspectRatio);
    const QFontMetrics metrics(font);
    const int textWidth = look.text.isEmpty() ? 0 : metrics.horizontalAdvance(look.text) + 2;
    // Text that does not fit is left out, not clipped. A picture 16 wide and a text 12 wide need
    // 16 + 14 = 30: a cell of 40 starts the picture at 5 and the text at 23, a cell of 29 centres
    // the picture alone.
    const bool withText = textWidth > 0 && size.width() + textWidth <= cell.width();
    const int width = size.width() + (withText ? textWidth : 0);
    const int left = cell.left() + (cell.width() - width) / 2;
    if (!size.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(QPoint(left, cell.top() + (cell.height() - size.height()) / 2), size), look.picture);
    }
    if (withText) {
        p.setFont(font);
        p.setPen(look.textColour.isValid() ? look.textColour : p.pen().color());
        p.drawText(QRect(left + size.width() + 2, cell.top(), textWidth - 2, cell.height()), Qt::AlignCenter,
                   look.text);
    }
    p.restore();
}

QPixmap Render(const QSize& size, bool mailWaiting, const QFont& font, const QColor& underneath)
{
    if (size.isEmpty()) return {};
    QPixmap cell(size);
    cell.fill(underneath.isValid() ? underneath : QColor(Qt::transparent));
    QPainter p(&cell);
    Paint(p, QRect(QPoint(0, 0), size), mailWaiting, font);
    return cell;
}

void ShowIn(CStatic& cell, bool mailWaiting)
{
    cell.SetWindowText(Of(mailWaiting).text);
    QWidget* widget = cell.GetWidget();
    if (!widget) return;
    // Drawn for the widget's size at this moment; a resize needs another call.
    cell.SetIcon(Render(widget->size(), mailWaiting, widget->font(), QColor()));
}

} // namespace MailPicture
