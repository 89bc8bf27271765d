#pragma once
// The options windows' grid headings in the unskinned build: black cells with white bold text.
#include <QColor>
#include <QString>

#include "controls/GridCell.h"

class CGridCtrl;
class QFont;
class QPainter;

class COcHeadingCell : public CGridCell {
    GRID_DECLARE_CELL(COcHeadingCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
};
GRID_IMPLEMENT_CELL(COcHeadingCell)

// In the unskinned build the grid's headings (row 0) become heading cells; the standard build keeps
// the grid's own.
void OcUseBuildHeadings(CGridCtrl& grid);
// The font in bold.
QFont OcBold(QFont font);
// Text in the font, on one line in rect (grid text margins, ending in an ellipsis when cut): for the
// few cells drawn in another font than their grid's.
void OcDrawTextInFont(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& colour,
                      const QFont& font);
