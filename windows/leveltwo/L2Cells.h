#pragma once
// The cells of a Level II grid line, one class per column kind. A cell holds no book data: at
// every paint it reads the line as the display pass dealt it to its grid line (the grid line's
// copy, CL2GridRow), picks the line's colours and text, and draws them.
#include <QString>
#include <optional>
#include <tuple>
#include <utility>

#include "controls/GridCell.h"

class CBidAskRow;
class CL2Book;
class CL2GridRow;

class CL2Cell : public CGridCell {
    GRID_DECLARE_CELL(CL2Cell)
public:
    // The cell class of a column kind (L2ColumnKind); null for the blank column.
    static const CGridCellClass* ClassOfKind(int kind);
    void Attach(CL2Book* book, CL2GridRow* row)
    {
        m_pBook = book;
        m_pRow = row;
    }
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;

    // The line's colours by the highlighting rules; false for a grid line without a book line.
    bool LineColours(COLORREF& back, COLORREF& text);
    // The text the cell shows for its line.
    virtual QString CellText(CBidAskRow& line) const;

    CL2GridRow* m_pRow = nullptr;
    CL2Book* m_pBook = nullptr;

protected:
    // The line as last dealt, or null.
    CBidAskRow* Line() const;
    // The cell's text of its line; the drawn texts also go to the live line while it is dealt.
    QString ShownText() const;
    void Paint(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, const QString& text, COLORREF back,
               COLORREF fore);
    // The rectangle an own drawing fills: one pixel wider and taller without grid lines.
    QRect FillRect(const QRect& rect) const;

private:
    COLORREF m_lastBack = 0;
    COLORREF m_lastText = 0;
    bool m_drawn = false;
};
GRID_IMPLEMENT_CELL(CL2Cell)

class CL2MakerCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2MakerCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    QString CellText(CBidAskRow& line) const override;
};
GRID_IMPLEMENT_CELL(CL2MakerCell)

class CL2PriceCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2PriceCell)
public:
    QString CellText(CBidAskRow& line) const override;

private:
    // The text last made and what it was made of: a price shown again is not formatted again.
    struct Made {
        qint32 price = 0;
        qint32 decimals = 0;
        int precision = 0;
        bool minPrecision = false;
        bool parentheses = false;
        bool operator==(const Made&) const = default;
    };
    mutable std::optional<Made> m_made;
    mutable QString m_text;
};
GRID_IMPLEMENT_CELL(CL2PriceCell)

class CL2QtyCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2QtyCell)
public:
    QString CellText(CBidAskRow& line) const override;

private:
    // The text last made and what it was made of: size, lots shown, mixed lots rounded down.
    mutable std::optional<std::tuple<qint32, bool, bool>> m_made;
    mutable QString m_text;
};
GRID_IMPLEMENT_CELL(CL2QtyCell)

class CL2TimeCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2TimeCell)
public:
    QString CellText(CBidAskRow& line) const override;

private:
    // The text last made and what it was made of: the line's time and whether seconds are shown.
    mutable std::optional<std::pair<QString, bool>> m_made;
    mutable QString m_text;
};
GRID_IMPLEMENT_CELL(CL2TimeCell)

class CL2ImageCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2ImageCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    QString CellText(CBidAskRow&) const override { return {}; }
};
GRID_IMPLEMENT_CELL(CL2ImageCell)

class CL2BrokerNameCell : public CL2Cell {
    GRID_DECLARE_CELL(CL2BrokerNameCell)
public:
    QString CellText(CBidAskRow& line) const override;
};
GRID_IMPLEMENT_CELL(CL2BrokerNameCell)

// A share size as the size column shows it: round lots ("%d") when lots are shown and the size
// is a multiple of 100 or rounding down is asked, else the full size ("%d*" when lots are shown).
QString L2FormatShareSize(int size, bool lots, bool roundDown);
// "HHMMSS" as "HH:MM:SS", or "HH:MM" without seconds.
QString L2FormatTime(const QString& time, bool seconds);
