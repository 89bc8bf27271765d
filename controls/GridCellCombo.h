#pragma once
// The combo cells: a click edits them with a CInPlaceList over their choices (typing or Return
// opens nothing). The focused cell of an editable grid shows a dark drop button at its right.
// CGridCellComboPrice edits in price mode with its four steps, CGridCellComboQty in quantity mode.
#include <QStringList>

#include "controls/GridCell.h"
#include "controls/InPlaceList.h"

class CGridCellCombo : public CGridCell {
    GRID_DECLARE_CELL(CGridCellCombo)
public:
    CGridCellCombo() = default;
    ~CGridCellCombo() override;

    // The choices (a copy).
    void SetOptions(const QStringList& options) { m_Strings = options; }
    const QStringList& GetOptions() const { return m_Strings; }
    void SetStyle(UINT style) { m_dwStyle = style; }
    UINT GetStyle() const { return m_dwStyle; }

    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;
    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    QSize GetCellExtent(CGridCtrl& grid, int row, int col) const override;
    // The open list's edit field (the list itself for a list-only style; null when none is open).
    CWnd* GetEditWnd() const override;
    void OnEndEdit() override;

    // The open list, or null.
    CInPlaceList* GetList() const;

    // Opens a list over a cell with the cell's text chosen (the combo cells' editor, also of the
    // grid's combo kinds); null when it could not be made.
    static CInPlaceList* OpenList(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID, UINT style,
                                  const QStringList& options, int mode);
    // Draws the drop button of a focused editable combo cell at the right of rect and takes its
    // width off rect.
    static void DrawDropButton(CGridCtrl& grid, QPainter& dc, int row, int col, QRect& rect);

protected:
    // The list's mode.
    virtual int ListMode() const { return CInPlaceList::ModePlain; }
    // Copies the cell's settings into the open list.
    virtual void SetUpList(CInPlaceList&) {}

private:
    QStringList m_Strings;
    UINT m_dwStyle = 0x0002; // CBS_DROPDOWN
    HWND m_hList = 0;        // while editing
};
GRID_IMPLEMENT_CELL(CGridCellCombo)

class CGridCellComboPrice : public CGridCellCombo, public CPriceComboOptions {
    GRID_DECLARE_CELL(CGridCellComboPrice)
protected:
    int ListMode() const override { return CInPlaceList::ModePrice; }
    void SetUpList(CInPlaceList& list) override;
};
GRID_IMPLEMENT_CELL(CGridCellComboPrice)

class CGridCellComboQty : public CGridCellCombo {
    GRID_DECLARE_CELL(CGridCellComboQty)
protected:
    int ListMode() const override { return CInPlaceList::ModeQty; }
};
GRID_IMPLEMENT_CELL(CGridCellComboQty)
