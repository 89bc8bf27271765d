#pragma once
// The marker of one of the trader's own orders in a book grid's maker cell: the cell filled red (or
// olive while its cancel is pending) and framed, with a blank and the order's destination.
#include <QRect>
#include <QString>

class QPainter;

namespace OrderMarker {
// box: the cell as filled (one pixel wider and taller without grid lines); text: where the
// destination is written.
void Draw(QPainter& dc, const QRect& box, const QRect& text, bool pendingCancel, const QString& dest);
} // namespace OrderMarker
