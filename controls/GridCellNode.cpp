/*
 * Draws the cell that opens a nested level, with a triangle glyph or, in the unskinned build, a
 * boxed plus or minus. Draw fills the background first and adds the sign only when m_bIsNode is
 * set. The cell reads its flags and never changes them, and Edit reports the request as handled
 * without an editor.
 */
#include "controls/GridCellNode.h"

#include <QPainter>

#include "controls/GridCtrl.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"

// The lines are drawn as the platform draws them: a line's last point is left out.
void DrawExpandGlyph(QPainter& dc, const QRect& rect, bool expanded, COLORREF colour)
{
    // The right edge is inclusive, hence the 1: a rect from 0 to 19 has its middle at 10.
    const int x = (rect.left() + rect.right() + 1) / 2;
    const int y = (rect.top() + rect.bottom() + 1) / 2;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(QColorFromRef(colour), 0));
    if (expanded) {
        // Six rows from the bottom up, each a pixel shorter at the left. With x and y at 10 the
        // lowest runs from 7 to 12 at 13 and the last is the single point 12 at 8.
        for (int i = 0; i <= 5; ++i)
            dc.drawLine(x - 3 + i, y + 3 - i, x + 2, y + 3 - i);
    } else {
        const QPoint a(x - 2, y - 5);
        const QPoint b(x + 2, y - 1);
        const QPoint c(x - 2, y + 3);
        // Qt draws a line's end point too, so each side stops one pixel short of the corner where
        // the next side begins.
        dc.drawLine(a, b - QPoint(1, 1));
        dc.drawLine(b, c + QPoint(1, -1));
        dc.drawLine(c, a + QPoint(0, 1));
    }
    dc.restore();
}

namespace {
// The box's side follows the cell's height; the lines leave out their end points.
void DrawBoxedSign(QPainter& dc, const QRect& cell, bool expanded, const CGridCellNode& node)
{
    const int l = cell.left(), t = cell.top(), h = cell.height();
    // The side is odd for either parity, so the sign has a true middle pixel: heights 20 and 21
    // both give 15. Below a height of 10 no box is drawn.
    const int side = h % 2 == 0 ? h - 5 : h - 6;
    if (side < 5) return;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(QRect(l + 1, t + 3, side, side), QColorFromRef(node.m_crBoxFill));
    dc.setPen(QPen(QColorFromRef(node.m_crBoxFrame), 0));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRect(l + 1, t + 3, side - 1, side - 1));
    dc.setPen(QPen(QColorFromRef(node.m_crBoxPen), 0));
    const int mid = t + 3 + side / 2;
    dc.drawLine(l + 3, mid, l + side - 2, mid);
    // The upright turns the minus into a plus. For a side of 15 at the origin it stands at 8, the
    // middle of the box's 1 to 15.
    if (!expanded) dc.drawLine(l + side / 2 + 1, t + 5, l + side / 2 + 1, t + side);
    dc.restore();
}
} // namespace

bool CGridCellNode::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    const bool selected = (grid.GetItemState(row, col) & GVIS_SELECTED) != 0;
    if (IsUnskinnedBuild()) {
        const COLORREF back = selected ? GetDarkThemeColor(13) : grid.GetItemBkColour(row, col);
        dc.fillRect(rect.adjusted(0, 0, 1, 1), QColorFromRef(back));
        if (m_bIsNode) DrawBoxedSign(dc, rect.adjusted(0, 0, 1, 1), m_bExpanded, *this);
        return true;
    }
    // Here only a node turns blue when selected; the unskinned branch above changes the colour of
    // every selected cell.
    const COLORREF fill = m_bIsNode && selected ? RGB(0, 114, 198) : grid.GetItemBkColour(row, col);
    dc.fillRect(rect.adjusted(0, 0, 1, 1), QColorFromRef(fill));
    if (!rect.isEmpty() && m_bIsNode) DrawExpandGlyph(dc, rect, m_bExpanded, m_crGlyph);
    return true;
}

bool CGridCellNode::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return true;
}
