#pragma once
// CGridCtrl: the grid of the settings pages: one fixed header row (row 0) and data rows below,
// cells of a run-time kind (text, upper-case text, check, combo, number, price combo) with
// in-place editors, per-cell read-only state, colours and item data, rows of their own height
// (height 0 hides a row). Rows and columns are numbered as the grid shows them; the header row
// is row 0, so data rows start at 1.
//
// The parent hears WM_NOTIFY with NM_GRIDVIEW: NM_CLICK after a click on a cell (a check cell
// has already toggled; Space on a check cell toggles it and tells the same) and GVN_ENDLABELEDIT
// after an in-place edit changed a cell's text.
// Enter and Escape sent as WM_KEYDOWN end an open in-place edit (keep or drop its text).
#include <QColor>
#include <QFont>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/Wnd.h"

class QTableWidget;
class QTableWidgetItem;
class CGridDelegate;

constexpr UINT GVN_ENDLABELEDIT = UINT(-1000 - 7);

// The combo styles of a combo cell.
constexpr UINT GRID_CBS_DROPDOWN = 2;           // editable
constexpr UINT GRID_CBS_DROPDOWNLIST = 3;       // a choice of the list
constexpr UINT GRID_CBS_SORTED_DROPDOWNLIST = 259;

enum class GridCellKind { Text, Upper, Check, Combo, Double, ComboPrice };

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

class CGridCtrl : public CWnd {
public:
    CGridCtrl();
    ~CGridCtrl() override;

    // ---- shape
    void SetColumnCount(int count);
    int GetColumnCount() const;
    // The data rows are removed; the header row stays.
    void DeleteNonFixedRows();
    // Rows in all, the header row included.
    int GetRowCount() const;
    int GetFixedRowCount() const { return 1; }
    // Inserts a data row before nRow (-1 or past the end: at the bottom); the row it got.
    int InsertRow(int nRow = -1);
    bool DeleteRow(int nRow);
    // Height 0 hides the row.
    void SetRowHeight(int nRow, int height);
    int GetRowHeight(int nRow) const;
    // The normal height of a data row.
    int GetDefaultRowHeight() const;
    void SetColumnWidth(int nCol, int width);
    int GetColumnWidth(int nCol) const;
    // The columns of the array: their count, headings (row 0) and widths over the client width
    // less a vertical scroll bar (headings measured in the grid's font); the rows inserted after
    // get the columns' cell kinds.
    void SetUpColumns(std::span<const CColumnDef> columns, const CColumnLayout& layout);
    // The client area's width and the width of a vertical scroll bar.
    int GetClientWidth() const;
    int GetScrollBarWidth() const;

    // ---- cells (row 0 is the header: its texts are the column headings)
    void SetCellKind(int nRow, int nCol, GridCellKind kind);
    GridCellKind GetCellKind(int nRow, int nCol) const;
    bool SetItemText(int nRow, int nCol, const QString& text);
    QString GetItemText(int nRow, int nCol) const;
    void SetItemData(int nRow, int nCol, quintptr data);
    quintptr GetItemData(int nRow, int nCol) const;
    void SetItemReadOnly(int nRow, int nCol, bool readOnly);
    bool IsItemReadOnly(int nRow, int nCol) const;
    void SetItemFgColour(int nRow, int nCol, COLORREF colour);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    void SetItemRightAligned(int nRow, int nCol, bool right);
    // Check cells.
    void SetCheck(int nRow, int nCol, bool on);
    bool GetCheck(int nRow, int nCol) const;
    // Combo cells: the drop-down's choices (a copy) and its style.
    void SetOptions(int nRow, int nCol, const QStringList& options);
    QStringList GetOptions(int nRow, int nCol) const;
    void SetComboStyle(int nRow, int nCol, UINT style);
    UINT GetComboStyle(int nRow, int nCol) const;
    // Number cells: the decimals of the editor and whether it takes negative numbers.
    void SetDoubleFormat(int nRow, int nCol, int decimals, bool negatives);
    // Price combo cells: the steps of Up/Down (plain, Shift) in the editor.
    void SetPriceSteps(int nRow, int nCol, double step, double shiftStep);

    // ---- the whole grid
    void SetDefaultColours(COLORREF text, COLORREF back);
    // The settings pages' look: the dark theme's window and window-text colours, the page's font.
    void UseDarkLook(const QFont& font);
    // A dialog's pre-translation hands the grid the key-down and key-up of Enter and Escape (as
    // key-downs: they end an open in-place edit); the message then takes its normal course.
    void ForwardDialogKey(const MSG* pMsg);
    void SetHeaderRowHeight(int height);
    int GetHeaderRowHeight() const;

    // ---- focus and selection
    CCellID GetFocusCell() const;
    void SetFocusCell(int nRow, int nCol);
    // Selects the cells of the rectangle.
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    bool IsCellSelected(int nRow, int nCol) const;
    void EnsureVisible(int nRow, int nCol);

    // Puts the data rows in the order of less (a stable sort); the header stays on top.
    void SortRows(const std::function<bool(int rowA, int rowB)>& less);

    // Opens the in-place editor of a cell (as a double-click would); false when the cell
    // cannot be edited.
    bool EditCell(int nRow, int nCol);
    // Whether an in-place editor is open.
    bool IsEditing() const;
    // Ends an open in-place edit: keeps the editor's text or drops it.
    void EndEditing(bool keep);
    // Sets a cell's text as an in-place edit would (and tells the parent).
    void EditCellText(int nRow, int nCol, const QString& text);

    QTableWidget* GetTableWidget() const;

    // Internal: the delegate's notices that an edit changed a cell, that Space toggled a check.
    void EditEnded(int nRow, int nCol);
    void CheckToggledByKey(int nRow, int nCol);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    QTableWidgetItem* Item(int nRow, int nCol) const;
    QTableWidgetItem* EnsureItem(int nRow, int nCol);
    void ApplyFlags(QTableWidgetItem* item) const;
    void SendGridNotify(UINT code, int nRow, int nCol);

    CGridDelegate* m_delegate = nullptr;
    std::vector<GridCellKind> m_columnKinds; // by column, from SetUpColumns
    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    int m_headerHeight = -1;
};
