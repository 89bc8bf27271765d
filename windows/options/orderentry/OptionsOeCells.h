#pragma once
// The cells of the Options Order Entry window's book grids, one class per column kind. A cell holds
// no book data: at every paint it reads the row its grid line shows, picks the row's colours by the
// highlighting rules and draws its text, which it keeps in the row's fixed buffers.
#include <QString>
#include <array>

#include "app/frames/JuxColumn.h"
#include "controls/GridCell.h"
#include "platform/ColorRef.h"

class COptionsOeBidAskRow;
class COptionsOeBook;
class CGridCtrl;
class QFontMetrics;
class COptionsOeRow;
class COrderUpdateItem;

// What the cells draw by: the switches and colours of the window and its settings.
struct COptionsOeCellLook {
    bool exchCode = false, showSeconds = false;
    bool hiliteSpecial = false, hiliteOrders = false, hiliteBorder = false;
    COLORREF specialBack = RGB(0, 0, 255), specialText = RGB(230, 230, 230);
    COLORREF mdxBack = RGB(0, 0, 0), mdxText = RGB(255, 255, 0);
    COLORREF orderBack = RGB(0, 128, 0), orderText = RGB(255, 255, 255);
    COLORREF borderColour = RGB(0, 0, 255);
    int decimals = 2;
    // First and last visible column of each grid (bid, ask, exchange).
    int edges[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    // The own order shown under an order key, or null.
    const COrderUpdateItem* (*findOrder)(const void* owner, qint32 key) = nullptr;
    const void* owner = nullptr;
};

class COptionsOeCell : public CGridCell {
    GRID_DECLARE_CELL(COptionsOeCell)
public:
    void Attach(const COptionsOeCellLook* look, COptionsOeRow* row, int grid)
    {
        m_pLook = look;
        m_pRow = row;
        m_nGrid = grid;
    }
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    // The text the cell shows of a row (kept in the row's buffers where it has one).
    virtual QString CellText(COptionsOeBidAskRow& row) const;
    // The row's colours by the highlighting rules; false without a row.
    bool RowColours(COLORREF& back, COLORREF& text) const;
    COptionsOeBidAskRow* Row() const;

protected:
    void DrawBorder(QPainter& dc, int col, const QRect& rect) const;

    const COptionsOeCellLook* m_pLook = nullptr;
    COptionsOeRow* m_pRow = nullptr;
    int m_nGrid = 0;
};
GRID_IMPLEMENT_CELL(COptionsOeCell)

#define OOE_CELL(Class)                                                                                                \
    class Class : public COptionsOeCell {                                                                              \
        GRID_DECLARE_CELL(Class)                                                                                       \
    public:                                                                                                            \
        QString CellText(COptionsOeBidAskRow& row) const override;                                                     \
    };                                                                                                                 \
    GRID_IMPLEMENT_CELL(Class)

class COptionsOeMakerCell : public COptionsOeCell {
    GRID_DECLARE_CELL(COptionsOeMakerCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    QString CellText(COptionsOeBidAskRow& row) const override;
};
GRID_IMPLEMENT_CELL(COptionsOeMakerCell)

OOE_CELL(COptionsOeButtonCell)
OOE_CELL(COptionsOePriceCell)
OOE_CELL(COptionsOeAskPriceCell)
OOE_CELL(COptionsOeQtyCell)
OOE_CELL(COptionsOeAskQtyCell)
OOE_CELL(COptionsOeTimeCell)
OOE_CELL(COptionsOeVolumeCell)
OOE_CELL(COoeBrokerNameCell)
#undef OOE_CELL

namespace OptionsOeCellTexts {
// "12:34:56" of a "123456" text; cut to hours and minutes without seconds.
QString Time(const QString& time, bool seconds);
// A book price (scaled by 10^decimals of the row) with the window's decimals; "MKT" for a market row.
QString Price(const COptionsOeBidAskRow& row, qint32 price, int decimals);
} // namespace OptionsOeCellTexts

namespace OptionsOeColumnFit {
// The width each column type of the bid and ask grids wants (maker, price, size, time, button,
// volume, broker name): its sample text or the widest text of the rows the grids show, with a margin
// of two blanks each side.
std::array<int, 7> Measure(const COptionsOeBook& book, const QFontMetrics& fm, bool exchCode, bool showSeconds);
} // namespace OptionsOeColumnFit

namespace OptionsOeGrids {
// A grid's column list in display order (id and width; a width of 0 hides the column). The bid and
// ask grids use seven entries, the exchange grid the first six.
using Columns = std::array<CJuxColumn, 7>;
constexpr int SideColumnCount = 7;
constexpr int ExchangeColumnCount = 6;
constexpr int ButtonColumn = 4; // "Cxl": always the first column of the bid and ask grids
Columns DefaultColumns(bool exchange);
QString ColumnName(bool exchange, int id);
// A book grid's columns from its list: the bid and ask grids start with the "Cxl" column (width 0);
// an id the list repeats or does not know adds nothing, a type it leaves out comes last, hidden, so
// every type has its column. index takes the grid column of each column type.
void SetUpColumns(CGridCtrl& grid, bool exchange, std::array<int, 7>& index,
                  const Columns& list = DefaultColumns(false));
// The grid's present columns: entry i the id and width of grid column i (-1 past the last).
Columns ReadColumns(const CGridCtrl& grid, bool exchange, const std::array<int, 7>& index);
// One grid line showing item: its cells by column type, the item in the maker column's data.
void AttachLine(CGridCtrl& grid, COptionsOeRow* item, int g, const std::array<int, 7>& index,
                const COptionsOeCellLook* look);
// count new lines, each with a new row item of the book.
void AddLines(CGridCtrl& grid, COptionsOeBook& book, int g, const std::array<int, 7>& index,
              const COptionsOeCellLook* look, int count);
} // namespace OptionsOeGrids
