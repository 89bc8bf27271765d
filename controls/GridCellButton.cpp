/*
 * Paints the push-button cell, whose look depends on IsUnskinnedBuild, and the filler cell, which
 * paints nothing. Both answer an edit request with true, so it counts as handled although no
 * editor opens.
 */
#include "controls/GridCellButton.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"

bool CGridCellButton::Draw(CGridCtrl&, QPainter& dc, int, int, const QRect& rect, bool)
{
    if (rect.isEmpty()) return true;
    if (IsUnskinnedBuild()) {
        // The face takes in one pixel column and row more than rect. A rect 20 high gives a face
        // of 21: the gradient gets 10 rows and the lower colour the other 11.
        const QRect face = rect.adjusted(0, 0, 1, 1);
        const int upper = face.height() / 2;
        QLinearGradient gradient(face.topLeft(), QPoint(face.left(), face.top() + upper));
        gradient.setColorAt(0, QColorFromRef(m_crTop));
        gradient.setColorAt(1, QColorFromRef(m_crMiddle));
        dc.fillRect(QRect(face.left(), face.top(), face.width(), upper), gradient);
        dc.fillRect(QRect(face.left(), face.top() + upper, face.width(), face.height() - upper),
                    QColorFromRef(m_crLower));
        dc.save();
        dc.setPen(QColorFromRef(GetDarkThemeColor(18)));
        dc.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, m_strCaption);
        dc.restore();
        return true;
    }
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(QColor(104, 104, 104), 0));
    dc.setBrush(Qt::NoBrush);
    // QPainter strokes a rectangle one pixel past its width and height, so it is shrunk here to
    // keep the frame inside rect.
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
