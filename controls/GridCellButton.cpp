#include "controls/GridCellButton.h"

#include <QPainter>

bool CGridCellButton::Draw(CGridCtrl&, QPainter& dc, int, int, const QRect& rect, bool)
{
    if (rect.isEmpty()) return true;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(QColor(104, 104, 104), 0));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rect.adjusted(0, 0, -1, -1));
    const QRect face = rect.adjusted(1, 1, -1, -1);
    dc.fillRect(face, QColor(68, 68, 68));
    dc.setPen(QColor(230, 230, 230));
    dc.drawText(face.adjusted(0, 0, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_strCaption);
    dc.restore();
    return true;
}

bool CGridCellButton::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return true;
}

bool CGridCellFiller::Draw(CGridCtrl&, QPainter&, int, int, const QRect&, bool)
{
    return true;
}

bool CGridCellFiller::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return true;
}
