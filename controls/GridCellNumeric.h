#pragma once
// The typed text cells, edited in place with a CInPlaceEdit of their mode: CGridCellNumeric a
// whole number (right-aligned), CGridCellQty a quantity with the letters F, M, H and K (digits
// only), CGridCellDouble a decimal number, CGridCellUpper an upper-case text. Any key or a click
// opens the editor.
#include "controls/GridCell.h"
#include "controls/InPlaceEdit.h"

// What the typed text cells share: the live editor and its end.
class CGridCellEditBase : public CGridCell {
public:
    ~CGridCellEditBase() override;
    void EndEdit() override;
    CWnd* GetEditWnd() const override;
    void OnEndEdit() override;
    CInPlaceEdit* GetEditor() const;

protected:
    // Opens the editor over the cell with the cell's text; null when it could not be made.
    CInPlaceEdit* OpenEditor(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID, quint32 style,
                             UINT nChar, int mode, int decimals = 99, bool allowNegative = false);

private:
    HWND m_hEdit = 0; // while editing
};

class CGridCellNumeric : public CGridCellEditBase {
    GRID_DECLARE_CELL(CGridCellNumeric)
public:
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool GetAllowNegative() const { return m_bAllowNegative; }
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;

private:
    bool m_bAllowNegative = false;
};
GRID_IMPLEMENT_CELL(CGridCellNumeric)

class CGridCellQty : public CGridCellEditBase {
    GRID_DECLARE_CELL(CGridCellQty)
public:
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
};
GRID_IMPLEMENT_CELL(CGridCellQty)

class CGridCellDouble : public CGridCellEditBase {
    GRID_DECLARE_CELL(CGridCellDouble)
public:
    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    int GetDecimals() const { return m_nDecimals; }
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool GetAllowNegative() const { return m_bAllowNegative; }
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;

private:
    int m_nDecimals = 99;
    bool m_bAllowNegative = false;
};
GRID_IMPLEMENT_CELL(CGridCellDouble)

class CGridCellUpper : public CGridCellEditBase {
    GRID_DECLARE_CELL(CGridCellUpper)
public:
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
};
GRID_IMPLEMENT_CELL(CGridCellUpper)
