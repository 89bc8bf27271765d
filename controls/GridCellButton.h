#pragma once
// CGridCellButton: a flat dark push button with the owner's caption. CGridCellFiller: draws
// nothing, so what lies over its area (a nested grid) stays in sight. Neither is edited.
#include "controls/GridCell.h"

class CGridCellButton : public CGridCell {
    GRID_DECLARE_CELL(CGridCellButton)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;

    QString m_strCaption;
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
