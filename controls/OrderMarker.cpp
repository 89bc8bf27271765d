/*
 * Paints the marker in layers, fill, frame and then text, since each covers what was drawn before
 * it.
 */
#include "controls/OrderMarker.h"

#include <QPainter>

void OrderMarker::Draw(QPainter& dc, const QRect& box, const QRect& text, bool pendingCancel, const QString& dest)
{
    dc.fillRect(box, pendingCancel ? QColor(192, 192, 0) : QColor(255, 0, 0));
    dc.setPen(pendingCancel ? QColor(255, 255, 0) : QColor(255, 72, 72));
    // A one-pixel outline reaches one pixel past the rectangle's size, so the shrunk box keeps it
    // inside the fill.
    dc.drawRect(box.adjusted(0, 0, -1, -1));
    dc.setPen(pendingCancel ? Qt::black : Qt::white);
    dc.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QLatin1Char(' ') + dest);
}
