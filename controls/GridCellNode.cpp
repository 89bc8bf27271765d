#include "controls/GridCellNode.h"

#include <QPainter>

#include "controls/GridCtrl.h"
#include "platformgui/QtColour.h"

// The lines are drawn as the platform draws them: a line's last point is left out.
void DrawExpandGlyph(QPainter& dc, const QRect& rect, bool expanded, COLORREF colour)
{
    const int x = (rect.left() + rect.right() + 1) / 2;
    const int y = (rect.top() + rect.bottom() + 1) / 2;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(QColorFromRef(colour), 0));
    if (expanded) {
        for (int i = 0; i <= 5; ++i)
            dc.drawLine(x - 3 + i, y + 3 - i, x + 2, y + 3 - i);
    } else {
        const QPoint a(x - 2, y - 5);
        const QPoint b(x + 2, y - 1);
        const QPoint c(x - 2, y + 3);
        dc.drawLine(a, b - QPoint(1, 1));
        dc.drawLine(b, c + QPoint(1, -1));
        dc.drawLine(c, a + QPoint(0, 1));
    }
    dc.restore();
}

bool CGridCellNode::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    const bool selected = (grid.GetItemState(row, col) & GVIS_SELECTED) != 0;
    const COLORREF fill = m_bIsNode && selected ? RGB(0, 114, 198) : grid.GetItemBkColour(row, col);
    dc.fillRect(rect.adjusted(0, 0, 1, 1), QColorFromRef(fill));
    if (!rect.isEmpty() && m_bIsNode) DrawExpandGlyph(dc, rect, m_bExpanded, m_crGlyph);
    return true;
}

bool CGridCellNode::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return true;
}
