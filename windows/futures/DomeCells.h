#pragma once
// The cells of the futures ladder's grids: the ladder (one row per price) and the two book panels.
// A cell keeps no market data: when the grid paints it, it takes its text and colours from the
// ladder model (and, in a book panel, from the book line its panel row shows) and draws them.
#include <QString>
#include <optional>

#include "controls/GridCell.h"
#include "core/trading/L2Row.h"
#include "platform/ColorRef.h"

class CDomeLadder;
class CDomeSettings;
class CGridCtrl;
class CBidAskRow;

// One row of a book panel: the book line it shows (or none), with that line's running total over
// the panel and its level number, set when the panel is bound.
class CDomePanelRow : public CL2Row {
public:
    qint32 m_nCumulative = 0;
    int m_nLevel = -1;
};

// What a cell shows: its text, its back colour and, when the cell sets one, its text colour.
struct CDomeCellLook {
    QString text;
    COLORREF back = 0;
    std::optional<COLORREF> fore;
};

// Book panels' Code and Broker Name columns; in the ladder a plain cell.
class CDomeCell : public CGridCell {
    GRID_DECLARE_CELL(CDomeCell)
public:
    void Bind(const CDomeLadder* ladder, const CDomeSettings* settings, CL2Row* panelRow = nullptr)
    {
        m_pLadder = ladder;
        m_pSettings = settings;
        m_pPanelRow = panelRow;
    }
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    // The look of the cell at (row, col) of its grid; none when the cell draws as a plain cell (or,
    // in a book panel without a book line, not at all).
    virtual std::optional<CDomeCellLook> Look(const CGridCtrl& grid, int row, int col) const;

    // The grid's column kind shown in the book panel (CDomeSettings::PanelKind) for a Code cell.
    int m_nPanelKind = -1;

protected:
    const CBidAskRow* BookLine() const;
    // A book-panel cell without a book line draws nothing and reports false.
    bool IsBookPanelCell() const { return m_pPanelRow != nullptr; }
    const CDomeLadder* m_pLadder = nullptr;
    const CDomeSettings* m_pSettings = nullptr;
    CL2Row* m_pPanelRow = nullptr;
};
GRID_IMPLEMENT_CELL(CDomeCell)

// Book panels' Total column.
class CDomeTotalCell : public CDomeCell {
    GRID_DECLARE_CELL(CDomeTotalCell)
public:
    std::optional<CDomeCellLook> Look(const CGridCtrl& grid, int row, int col) const override;
    bool m_bBidSide = false;
};
GRID_IMPLEMENT_CELL(CDomeTotalCell)

// The ladder's Price column (data rows and header) and the book panels' Price column.
class CDomePriceCell : public CDomeCell {
    GRID_DECLARE_CELL(CDomePriceCell)
public:
    std::optional<CDomeCellLook> Look(const CGridCtrl& grid, int row, int col) const override;
};
GRID_IMPLEMENT_CELL(CDomePriceCell)

// The ladder's BidTot, Bid, Ask, AskTot and Last columns and the book panels' Size column.
class CDomeQtyCell : public CDomeCell {
    GRID_DECLARE_CELL(CDomeQtyCell)
public:
    std::optional<CDomeCellLook> Look(const CGridCtrl& grid, int row, int col) const override;
};
GRID_IMPLEMENT_CELL(CDomeQtyCell)

// The ladder's Open column: the working orders at the row's price (the best rows also stand for
// the unpriced orders a market order would meet).
class CDomeMineCell : public CDomeCell {
    GRID_DECLARE_CELL(CDomeMineCell)
public:
    std::optional<CDomeCellLook> Look(const CGridCtrl& grid, int row, int col) const override;
    // Recomputed at every look: read by the cancels and changes.
    mutable int m_nOrderCount = 0;
    mutable bool m_bBestBidRow = false;
    mutable bool m_bBestAskRow = false;
};
GRID_IMPLEMENT_CELL(CDomeMineCell)

// The ladder grid as the model's mirror: one fixed heading column, the seven columns of the
// settings (titles, widths, alignment) and one grid row per model row, each cell bound to the
// model. Sync keeps the row count equal to the model's after rows were added or cleared.
namespace DomeLadderGrid {
void SetUpColumns(CGridCtrl& grid, const CDomeLadder& ladder, const CDomeSettings& settings);
void Sync(CGridCtrl& grid, const CDomeLadder& ladder, const CDomeSettings& settings);
// 1.44 times a data row's height with the header shown, else 0.
int HeaderHeight(const CGridCtrl& grid, bool showHeader);
// The widest value a column of the kind shows (the Price column: the last trade's "price / size").
QString WidestText(int kind, int decimals);
// The width that shows the column's heading and its widest value whole in the grid's font.
int FitWidth(const CGridCtrl& grid, int col, int kind, int decimals);
} // namespace DomeLadderGrid
