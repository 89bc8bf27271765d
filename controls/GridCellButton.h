#pragma once
// CGridCellButton: a flat dark push button with the owner's caption (in the unskinned build a face in
// the owner's colours: a gradient from the top to the middle colour over the upper half, the lower
// colour below, the caption in the system button-text colour). CGridCellFiller: draws
// nothing, so what lies over its area (a nested grid) stays in sight. Neither is edited.
#include "controls/GridCell.h"

class CGridCellButton : public CGridCell {
    GRID_DECLARE_CELL(CGridCellButton)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;

    QString m_strCaption;
    COLORREF m_crTop = RGB(252, 252, 255);
    COLORREF m_crMiddle = RGB(172, 172, 172);
    COLORREF m_crLower = RGB(172, 172, 172);
    // Kept for the owner.
    int m_nWord1 = 0;
    int m_nWord2 = 0;
    int m_nWord3 = 0;
    int m_nWord4 = 0;
};
GRID_IMPLEMENT_CELL(CGridCellButton)

class CGridCellFiller : public CGridCell {
    GRID_DECLARE_CELL(CGridCellFiller)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
};
GRID_IMPLEMENT_CELL(CGridCellFiller)
