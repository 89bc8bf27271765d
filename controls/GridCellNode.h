#pragma once
// CGridCellNode: the cell of a row that opens a nested level. It draws the expand glyph (when the
// row is a node) on the cell's back colour, blue while the row is selected. Its owner sets the
// expanded flag, the child count and the nested grid shown under the row (the grid places that
// grid over the rows of the children); the cell is not edited.
#include "controls/GridCell.h"

// The expand glyph in rect: a small filled corner triangle when expanded, an outlined triangle
// pointing right when collapsed (the tree view draws it alike).
void DrawExpandGlyph(QPainter& dc, const QRect& rect, bool expanded, COLORREF colour);

class CGridCellNode : public CGridCell {
    GRID_DECLARE_CELL(CGridCellNode)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;

    bool m_bIsNode = false;
    bool m_bExpanded = false;
    bool m_bFlag3 = true;                   // kept for the owner
    int m_nChildCount = 0;                  // the owner counts it
    COLORREF m_crColour1 = RGB(92, 92, 92); // kept for the owner
    COLORREF m_crColour2 = RGB(60, 60, 60); // kept for the owner
    COLORREF m_crGlyph = RGB(230, 230, 230);
    // The unskinned build's boxed plus and minus: the box's fill and frame, the sign's colour.
    COLORREF m_crBoxFill = RGB(255, 255, 255);
    COLORREF m_crBoxFrame = RGB(64, 64, 64);
    COLORREF m_crBoxPen = RGB(0, 0, 0);
    CGridCtrl* m_pNestedGrid = nullptr;
};
GRID_IMPLEMENT_CELL(CGridCellNode)
