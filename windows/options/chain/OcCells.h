#pragma once
// The cells of the options chain's grids: a call or put cell of a strike row, the Description cell
// of a strike row or month header, and a cell of the underlying grid. A cell keeps no text: when
// the grid paints it, it takes its text and colours from the rows' records (Look) and draws them.
#include <QString>
#include <optional>

#include "controls/GridCell.h"
#include "platform/ColorRef.h"

class COptionsChainView;
class CSwRow;

// What a cell shows for one paint.
struct COcCellLook {
    QString text;
    COLORREF back = 0;
    COLORREF fore = 0;
    std::optional<COLORREF> frame; // a one-pixel frame (highlight style Border)
};

class COcCpCell : public CGridCell {
    GRID_DECLARE_CELL(COcCpCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool FillsCell() const override { return true; }
    virtual COcCellLook Look(const CGridCtrl& grid, int row, int col) const;

    int m_nKind = -1; // 0..29 call, 100..129 put, 99 Description
    CSwRow* m_pCall = nullptr;
    CSwRow* m_pPut = nullptr;
    const COptionsChainView* m_pView = nullptr;

    // The side's row of the cell's kind.
    CSwRow* SideRow() const { return m_nKind < 99 ? m_pCall : m_pPut; }
    // The call's quote record, else the put's.
    const CSwRow* QuotedRow() const;
};
GRID_IMPLEMENT_CELL(COcCpCell)

class COcCpDescCell : public COcCpCell {
    GRID_DECLARE_CELL(COcCpDescCell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    COcCellLook Look(const CGridCtrl& grid, int row, int col) const override;
    // A month header's text from its expiry ("YYYYMMDD") and expiration kind; with an empty text
    // the header keeps its text and takes the expiry of its rows' quote.
    void SetHeaderText(const QString& expiry, int kind);

    bool m_bHeader = false;
    bool m_bExpanded = false;
    int m_nExpirationKind = 0;
    double m_dStrike = 0;
    QString m_strHeaderText;
    QString m_strExpiry;
};
GRID_IMPLEMENT_CELL(COcCpDescCell)

class COcL1Cell : public CGridCell {
    GRID_DECLARE_CELL(COcL1Cell)
public:
    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool FillsCell() const override { return true; }
    // None without the underlying's quote record.
    std::optional<COcCellLook> Look(const CGridCtrl& grid, int row, int col) const;
    // "amount : date" of a dividend above 0, else "N/A".
    static QString FormatDividend(double amount, const QString& date);

    int m_nKind = -1;
    CSwRow* m_pRow = nullptr;
    const COptionsChainView* m_pView = nullptr;
};
GRID_IMPLEMENT_CELL(COcL1Cell)
