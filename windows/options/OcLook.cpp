/*
 * Paints one-line bold headings for the options grids and swaps them into row 0 in the unskinned
 * build. OcDrawTextInFont does the text work for the heading cells and for other cells that need a
 * font of their own.
 */
#include "windows/options/OcLook.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/GridCtrl.h"
#include "platform/Appearance.h"

bool COcHeadingCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    dc.fillRect(rect, Qt::black);
    OcDrawTextInFont(dc, rect, grid.GetItemText(row, col), DT_CENTER | DT_VCENTER | DT_SINGLELINE, Qt::white,
                     OcBold(grid.GetFont()));
    return true;
}

bool COcHeadingCell::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    // Reports the edit as handled without opening an editor, so headings stay read-only.
    return true;
}

void OcUseBuildHeadings(CGridCtrl& grid)
{
    if (!IsUnskinnedBuild() || grid.GetRowCount() < 1) return;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        if (!grid.GetCellAs<COcHeadingCell>(0, col)) grid.SetCellType(0, col, GRID_RUNTIME_CLASS(COcHeadingCell));
}

QFont OcBold(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

void OcDrawTextInFont(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& colour,
                      const QFont& font)
{
    constexpr int margin = 3;
    const QRect inner = rect.adjusted(margin, 0, -margin, 0);
    // The margins take 6 pixels, so a cell 6 wide or narrower draws no text.
    if (text.isEmpty() || inner.width() <= 0) return;
    dc.save();
    dc.setFont(font);
    dc.setPen(colour);
    // Intersecting keeps whatever clip the caller had set; replacing it could paint outside that
    // area.
    dc.setClipRect(inner, Qt::IntersectClip);
    const QFontMetrics fm(font);
    const QString shown =
        fm.horizontalAdvance(text) > inner.width() ? fm.elidedText(text, Qt::ElideRight, inner.width()) : text;
    // DT_RIGHT wins over DT_CENTER, and left is the fallback.
    const Qt::Alignment horizontal = (format & DT_RIGHT)    ? Qt::AlignRight
                                     : (format & DT_CENTER) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
    dc.drawText(inner, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    dc.restore();
}
