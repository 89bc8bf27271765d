/*
 * Draws a three-point line around a horizontal zero line, scaled to the rectangle it gets, and
 * fills the areas above and below zero for the peak form. Draw works out the rectangle and paints
 * the background, and DrawFigure does the rest from the first entry of m_legFlagsB, leaving the
 * painter's state as it found it.
 */
#include "controls/GridCellPnlGraph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "controls/GridCtrl.h"
#include "platformgui/QtColour.h"

bool CGridCellPnlGraph::Draw(CGridCtrl& grid, QPainter& dc, int, int, const QRect& cell, bool)
{
    // The figure spans its own row and the row above.
    QRect rect = cell;
    if (grid.GetRowCount() <= 1)
        rect.setTop(rect.top() + 1);
    else
        rect.setTop(rect.top() - grid.GetRowHeight(1));
    dc.fillRect(rect, QColorFromRef(m_crBack));
    if (rect.isEmpty()) return true;
    DrawFigure(dc, rect);
    if (m_nStrategy == StrategyBuyStraddle || m_nStrategy == StrategySellStraddle) DrawFigure(dc, rect);
    return true;
}

void CGridCellPnlGraph::DrawFigure(QPainter& dc, const QRect& rect) const
{
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right() + 1;
    const int b = rect.bottom() + 1;
    const int cx = (l + r) / 2;
    // For a figure 60 pixels high from 0, z is 29 and h is 21, so a peak runs from 50 up to 8 and
    // back.
    const int z = (t + b) / 2 - 1; // the zero line
    const int h = int((z - t) * 0.75);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    const bool peak = m_legFlagsB[0] == 0;
    auto triangle = [](QPoint a, QPoint p, QPoint c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(p);
        path.lineTo(c);
        path.closeSubpath();
        return path;
    };
    if (peak) {
        QLinearGradient profit(QPointF(0, z + 1), QPointF(0, t));
        profit.setColorAt(0, QColor::fromRgba(0xFF002000));
        profit.setColorAt(1, QColor::fromRgba(0xFF008000));
        dc.save();
        // The clip cuts the triangle off at the zero line, leaving the profit part.
        dc.setClipRect(QRect(l, t, r - l, z - t + 1));
        dc.fillPath(triangle({l, z + h}, {cx, z - h}, {r, z + h}), profit);
        dc.restore();
        QLinearGradient loss(QPointF(0, z - 1), QPointF(0, b));
        loss.setColorAt(0, QColor::fromRgba(0xFF200000));
        loss.setColorAt(1, QColor::fromRgba(0xFF800000));
        dc.save();
        dc.setClipRect(QRect(l, z, r - l, b - z));
        // Each of these two triangles lies outside the peak, and the clip keeps just its part
        // below zero.
        dc.fillPath(triangle({l, z + h}, {cx, z - h}, {l, z - h}), loss);
        dc.fillPath(triangle({cx, z - h}, {r, z + h}, {r, z - h}), loss);
        dc.restore();
    }
    dc.setPen(QPen(QColor::fromRgba(0x802D2D2D), 1));
    dc.drawLine(l, z, r, z);
    if (peak) {
        dc.setPen(QPen(QColor::fromRgba(0xFF808080), 2));
        const QPoint line[] = {{l, z + h}, {cx, z - h}, {r, z + h}};
        dc.drawPolyline(line, 3);
    } else {
        // Closing the first save and opening another keeps the final restore paired, and the
        // valley line takes the pen the painter came with.
        dc.restore();
        dc.save();
        dc.setRenderHint(QPainter::Antialiasing, false);
        const QPoint line[] = {{l, z - h}, {cx, z + h}, {r, z - h}};
        dc.drawPolyline(line, 3);
    }
    dc.restore();
}

bool CGridCellPnlGraph::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return true;
}

// The colours and m_nNumber keep their values.
void CGridCellPnlGraph::Reset()
{
    m_nStrategy = 0;
    m_nNumber2 = 0;
    m_dAmount = 0;
    m_legFlagsA.fill(0);
    m_legFlagsB.fill(0);
    m_legFlagsC.fill(0);
    m_legValues.fill(0);
}
