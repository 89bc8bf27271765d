#pragma once
// CGridCellPnlGraph: a small profit-and-loss figure of an options strategy over its own row and
// the row above: a peak (green profit, red losses) or, when the first leg's flag B is set, a
// valley line. The owner fills the strategy and the legs; the cell is not edited.
#include <array>

#include "controls/GridCell.h"

class CGridCellPnlGraph : public CGridCell {
    GRID_DECLARE_CELL(CGridCellPnlGraph)
public:
    static constexpr int LegCount = 20;
    // The buy and sell straddle commands of the options chain's spread menu.
    static constexpr int StrategyBuyStraddle = 40911;
    static constexpr int StrategySellStraddle = 40922;

    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
    // Clears the strategy, the second number, the amount and the legs.
    void Reset();
    void DrawFigure(QPainter& dc, const QRect& rect) const;

    int m_nNumber = 0;                       // kept for the owner
    COLORREF m_crBack = RGB(12, 12, 12);
    COLORREF m_crColour2 = RGB(128, 128, 128); // kept for the owner
    COLORREF m_crColour3 = RGB(45, 45, 45);    // kept for the owner
    int m_nStrategy = 0;
    int m_nNumber2 = 0;  // kept for the owner
    double m_dAmount = 0; // kept for the owner
    std::array<quint8, LegCount> m_legFlagsA{};
    std::array<quint8, LegCount> m_legFlagsB{}; // the first chooses the figure
    std::array<quint8, LegCount> m_legFlagsC{};
    std::array<double, LegCount> m_legValues{};
};
GRID_IMPLEMENT_CELL(CGridCellPnlGraph)
