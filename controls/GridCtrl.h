#pragma once
// CGridCtrl: the grid of the settings pages and list windows. The cells live in the grid's own
// store (text, colours, item data, state bits, format; an object only for a cell given a class
// with SetCellType) and are painted by the grid itself. Fixed rows stay at the top and fixed
// columns at the left while the rest scrolls; the settings pages use one fixed row (row 0, the
// column headings), so their data rows start at 1.
//
// Cells of a run-time kind (text, upper-case text, check, combo, number, price combo) edit with
// the editors of the cell classes (CInPlaceEdit, CInPlaceList: a combo opens on a click only);
// cells given a class edit as their class says. Every editor ends
// by sending the grid GVN_ENDLABELEDIT (GV_DISPINFO) with its text and the key that ended it
// (Tab, Return, Escape, Ctrl+arrow or page key, 0 for a loss of focus); the grid applies the text
// and moves the focus by that key.
//
// The parent hears WM_NOTIFY with NM_GRIDVIEW: NM_CLICK after a click on a cell (a check cell
// has already toggled; Space on a check cell toggles it and tells the same), NM_DBLCLK after a
// double click on a cell, NM_RCLICK after a right click (the focus stays; row and column -1 off
// the cells), GVN_BEGINDRAG when a left drag starts from a body cell (with
// EnableDragAndDrop; the parent starts its own drag, and the release is then no click),
// GVN_ENDLABELEDIT after an in-place edit changed a cell's text, GVN_COLUMNMOVED after a column
// was moved, GVN_DROP (NM_GRIDDROP) when a text is dropped on the grid (with EnableDragAndDrop).
// Posted to it: WM_GRID_COLUMN_DRAGGED after a heading was dragged (wParam the grid's id,
// lParam the old column in the low word and the new place in the high word) and WM_VSCROLL after
// a vertical scroll (wParam the grid's id, lParam SB_THUMBPOSITION in the low word and the top
// body row in the high word).
// Enter and Escape sent as WM_KEYDOWN end an open in-place edit (keep or drop its text).
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QPointer>
#include <QStaticText>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <optional>
#include <vector>

#include "controls/GridCell.h"
#include "platform/ColorRef.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/LaidOutTexts.h"
#include "platformgui/Wnd.h"

class CDropTarget;
class QAbstractScrollArea;
class QKeyEvent;
class CGridView;
class CGridCellPictures;
struct CGridCellOptions;

constexpr UINT GVN_ENDLABELEDIT = UINT(-1000 - 7);
constexpr UINT GVN_COLUMNMOVED = UINT(-1000 - 20);
constexpr UINT GVN_BEGINDRAG = UINT(-1000 - 9);
constexpr UINT GVN_DROP = UINT(-1000 - 30);
// After the trader dragged a column's edge on the heading row (iColumn: the column resized).
constexpr UINT GVN_COLUMNRESIZED = UINT(-1000 - 21);
constexpr UINT WM_GRID_COLUMN_DRAGGED = 33292;

// A cell colour that follows the grid's own (text, background, heading).
constexpr COLORREF GRID_DEFAULT_COLOUR = 0xFFFFFFFF;

// The combo styles of a combo cell.
constexpr UINT GRID_CBS_DROPDOWN = 2;     // editable
constexpr UINT GRID_CBS_DROPDOWNLIST = 3; // a choice of the list
constexpr UINT GRID_CBS_SORTED_DROPDOWNLIST = 259;
constexpr UINT GRID_CBS_UPPERCASE = 0x2000; // with GRID_CBS_DROPDOWN: letters typed are capitals

enum class GridCellKind { Text, Upper, Check, Combo, Double, ComboPrice };

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

// GVN_DROP's record: the cell the text was dropped on (-1 off the cells), the text and the effect;
// the parent sets taken when it used the drop.
struct NM_GRIDDROP {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
    QString text;
    UINT effect = 0;
    bool taken = false;
};

// What an in-place editor reports at its end: the cell, its text, and in lParam the key that
// ended the edit (0 for a loss of focus).
struct GV_ITEM {
    int row = -1;
    int col = -1;
    UINT mask = 0;
    UINT nState = 0;
    UINT nFormat = 0;
    QString strText;
    LPARAM lParam = 0;
};
constexpr UINT GVIF_TEXT = 0x1;
constexpr UINT GVIF_PARAM = 0x4;

struct GV_DISPINFO {
    NMHDR hdr;
    GV_ITEM item;
};

struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

class CGridCtrl : public CWnd {
public:
    CGridCtrl();
    ~CGridCtrl() override;

    // ---- shape
    void SetColumnCount(int count);
    int GetColumnCount() const;
    // Rows in all, the fixed rows included. Rows added get the default height.
    void SetRowCount(int count);
    // The data rows are removed; the fixed rows stay.
    void DeleteNonFixedRows();
    int GetRowCount() const;
    void SetFixedRowCount(int count);
    int GetFixedRowCount() const { return m_fixedRows; }
    void SetFixedColumnCount(int count);
    int GetFixedColumnCount() const { return m_fixedCols; }
    // Inserts a data row before nRow (-1 or past the end: at the bottom); the row it got. The
    // focus and the selection stay on the rows they were on.
    int InsertRow(int nRow = -1);
    bool DeleteRow(int nRow);
    // Height 0 hides the row.
    void SetRowHeight(int nRow, int height);
    int GetRowHeight(int nRow) const;
    // The normal height of a data row (the style's unless set; 0 gives the style's back).
    int GetDefaultRowHeight() const;
    void SetDefaultRowHeight(int height)
    {
        m_defaultRowHeight = std::max(0, height);
        LayoutChanged();
    }
    void SetColumnWidth(int nCol, int width);
    int GetColumnWidth(int nCol) const;
    // The columns of the array: their count, headings (row 0) and widths over the client width
    // less a vertical scroll bar (headings measured in the grid's font); the rows inserted after
    // get the columns' cell kinds.
    void SetUpColumns(std::span<const CColumnDef> columns, const CColumnLayout& layout);
    // The client area's width and the width of a vertical scroll bar.
    int GetClientWidth() const;
    int GetScrollBarWidth() const;
    // Whether the trader may drag a heading onto another column to move its column (off by default).
    void SetColumnsMovable(bool movable) { m_columnsMovable = movable; }
    // Whether the trader may drag a column's right edge on the heading row to size it (off by
    // default); the parent hears GVN_COLUMNRESIZED at the release.
    void SetColumnsResizable(bool resizable) { m_columnsResizable = resizable; }
    // Whether a left drag from a body cell tells the parent GVN_BEGINDRAG, and a text dropped on the
    // grid goes to the parent as GVN_DROP (off by default).
    void EnableDragAndDrop(bool enable);
    // Lines between the body's cells, and tips showing a clipped cell text (both on by default).
    void SetGridLines(bool on);
    bool GetGridLines() const { return m_gridLines; }
    // The lines' colour (the style's until one is set).
    void SetGridLineColour(COLORREF colour);
    void SetTitleTips(bool on) { m_titleTips = on; }
    bool GetTitleTips() const { return m_titleTips; }
    // Moves a column to another place (cells, width and kind go with it) and tells the parent
    // GVN_COLUMNMOVED with the column's new place.
    bool MoveColumn(int from, int to);

    // ---- cells (row 0 is the header: its texts are the column headings)
    void SetCellKind(int nRow, int nCol, GridCellKind kind);
    GridCellKind GetCellKind(int nRow, int nCol) const;
    // Gives the cell a class of its own (a fresh object of it); null makes it a plain cell again.
    bool SetCellType(int nRow, int nCol, const CGridCellClass* cellClass);
    bool SetCellType(int nRow, int nCol, const QString& className);
    // The cell's class object: its own, or the shared plain cell.
    CGridCell* GetCell(int nRow, int nCol) const;
    template <class T> T* GetCellAs(int nRow, int nCol) const { return dynamic_cast<T*>(GetCell(nRow, nCol)); }
    bool SetItemText(int nRow, int nCol, const QString& text);
    QString GetItemText(int nRow, int nCol) const;
    // The text without a copy (valid until the cell changes).
    const QString& ItemTextRef(int nRow, int nCol) const;
    void SetItemData(int nRow, int nCol, quintptr data);
    quintptr GetItemData(int nRow, int nCol) const;
    // The state bits: the stored ones (read-only) with the focus and selection of the cell.
    UINT GetItemState(int nRow, int nCol) const;
    void SetItemState(int nRow, int nCol, UINT state);
    void SetItemFormat(int nRow, int nCol, UINT format);
    UINT GetItemFormat(int nRow, int nCol) const;
    void SetItemReadOnly(int nRow, int nCol, bool readOnly);
    bool IsItemReadOnly(int nRow, int nCol) const;
    void SetItemFgColour(int nRow, int nCol, COLORREF colour);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    void SetItemBkColour(int nRow, int nCol, COLORREF colour);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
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
    // Price combo cells: the steps of Up/Down and Left/Right (plain, Shift) in the editor.
    void SetPriceSteps(int nRow, int nCol, double step, double shiftStep, double sideStep = 0,
                       double shiftSideStep = 0);
    // The cell's rectangle in the viewport (empty when the cell is scrolled out of sight).
    QRect GetCellRect(int nRow, int nCol) const;
    // The cell under a point of the viewport.
    CCellID GetCellFromPt(QPoint point) const;
    // Repaints just that cell.
    void RedrawCell(int nRow, int nCol);
    // The whole row, every column, in view.
    void RedrawRow(int nRow);
    // While held (holds nest), a cell's change repaints nothing: a row filled cell by cell is
    // repainted once, by RedrawRow after the release.
    void HoldCellRedraw(bool hold) { m_cellRedrawHolds += hold ? 1 : m_cellRedrawHolds > 0 ? -1 : 0; }

    // ---- the whole grid
    void SetDefaultColours(COLORREF text, COLORREF back);
    COLORREF GetDefaultTextColour() const { return m_text; }
    COLORREF GetDefaultBkColour() const { return m_back; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    // The settings pages' look: the dark theme's window and window-text colours, the page's font.
    void UseDarkLook(const QFont& font);
    // Headings in the bold form of the grid's font (the unskinned build's time and sales).
    void SetBoldHeadings(bool bold) { m_boldHeadings = bold; }
    // Headings aligned as their cell's format says (left, centre or right) instead of centred.
    void SetHeadingsFollowFormat(bool follow) { m_headingsFollowFormat = follow; }
    QFont GetFont() const;
    // A dialog's pre-translation hands the grid the key-down and key-up of Enter and Escape (as
    // key-downs: they end an open in-place edit); the message then takes its normal course.
    void ForwardDialogKey(const MSG* pMsg);
    void SetHeaderRowHeight(int height);
    int GetHeaderRowHeight() const;
    // The widget the cells are painted in (children such as nested grids go on it).
    QWidget* GetViewport() const;

    // ---- focus and selection
    CCellID GetFocusCell() const;
    // A key that opens the grid's menu from the keyboard: the Menu key, or Shift+F10.
    static bool IsMenuKey(const QKeyEvent& key);
    // Where that menu stands on the screen: the centre of the focus cell (of the first row or column
    // where the focus has none).
    QPoint FocusMenuPoint() const;
    void SetFocusCell(int nRow, int nCol);
    // Selects the cells of the rectangle.
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    // Selects whole rows, any of them (not a rectangle); the picks go with their rows when rows
    // are inserted, deleted or sorted, and end at the next selection or focus move.
    void SelectRows(std::span<const int> rows);
    bool IsCellSelected(int nRow, int nCol) const;
    void EnsureVisible(int nRow, int nCol);

    // Puts the data rows in the order of less (a stable sort); the fixed rows stay on top. The
    // focus and selection go with their rows.
    void SortRows(const std::function<bool(int rowA, int rowB)>& less);
    // Sorts the data rows by the text of a column.
    void SortTextItems(int nCol, bool ascending);

    // Opens the in-place editor of a cell (as a double-click would); false when the cell
    // cannot be edited.
    bool EditCell(int nRow, int nCol, UINT nChar = GRID_EDIT_CLICK);
    // Whether an in-place editor is open.
    bool IsEditing() const;
    // The cell being edited, or an invalid cell.
    CCellID GetEditCell() const { return m_editCell; }
    // The open editor's widget, or null.
    QWidget* GetEditWidget() const;
    // Ends an open in-place edit: keeps the editor's text or drops it.
    void EndEditing(bool keep);
    // Sets a cell's text as an in-place edit would (and tells the parent).
    void EditCellText(int nRow, int nCol, const QString& text);

    // Paints the cells of a viewport rectangle (as the widget does; a test or benchmark may paint
    // into an image).
    void PaintCells(QPainter& painter, const QRect& area);
    // Paints one cell where it is.
    void PaintCell(QPainter& painter, int nRow, int nCol);
    // Draws a cell's text in its format (used by the cell classes' drawing).
    void DrawCellText(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& colour);
    // Fills rect with back and draws the text over it, as fillRect and DrawCellText do; within a
    // repaint the grid keeps a picture of each such cell and copies it while the cell looks the same.
    void DrawCellLook(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& fore,
                      const QColor& back);
    // The size the viewport has (or would have, without a widget).
    void SetViewSize(QSize size);
    // While held, row and column changes only mark the layout (a list filled row by row lays out
    // once, when released).
    void HoldLayout(bool hold);
    // A nested grid made without a window gets one from the maker when it first comes into sight:
    // a grid of thousands of nested grids makes the windows of those a trader looks at only.
    void SetNestedGridMaker(std::function<bool(CGridCtrl& nested)> maker) { m_nestedMaker = std::move(maker); }
    // A nested grid reaches the last column's right edge; with a cut of 0 or more it is as wide as
    // all the columns together less the cut.
    void SetNestedWidthCut(int cut) { m_nestedWidthCut = cut; }

    // Internal: the view's events.
    void OnViewClick(QPoint point, bool doubleClick);
    void OnViewRightClick(QPoint point);
    bool OnViewHeaderDrag(QPoint from, QPoint to);
    // A left press and the moves after it; true when a drag began from the press.
    void OnViewPress() { m_dragBegun = false; }
    void OnViewDragMove(QPoint from, QPoint to);
    bool DragBegun() const { return m_dragBegun; }
    // The column whose right edge on the heading row is within a few pixels of the point (-1: none);
    // a drag from there sizes it.
    int ColumnEdgeAt(QPoint point) const;
    void OnViewColumnSized(int nCol, int width, bool ended);
    // A text dropped at the point (the grid window's coordinates); true when the parent took it.
    bool OnViewDrop(const QString& text, UINT effect, QPoint point);
    bool OnViewKey(int key, Qt::KeyboardModifiers mods, const QString& text);
    QString TitleTipAt(QPoint point) const;
    void OnViewScrolled(bool vertical = false);
    // Repaints the whole viewport.
    void Repaint();
    QWidget* GetClientWidget() const override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    struct Cell;
    struct Row;
    Cell* CellAt(int nRow, int nCol);
    const Cell* CellAt(int nRow, int nCol) const;
    CGridCellOptions& Options(Cell& cell);
    void SendGridNotify(UINT code, int nRow, int nCol);
    void ApplyEndEdit(const GV_ITEM& item);
    void MoveFocusByKey(UINT key);
    void ClearPickedRows();
    void LayoutChanged();
    void UpdateScrollBars();
    // scrolled: only the nodes near the rows in sight (the layout is as the last full pass left it).
    void PlaceNestedGrids(bool scrolled = false);
    int RowTop(int nRow) const; // in grid coordinates (no scrolling)
    int ColLeft(int nCol) const;
    int FixedHeight() const;
    int FixedWidth() const;
    int ScrollX() const;
    int ScrollY() const;
    void EnsureRowTops() const;
    void BindObject(Cell& cell);
    void BindObjects();
    bool StartKindEditor(int nRow, int nCol, UINT nChar);
    CWnd* KindEditor() const;
    const QStaticText& LaidOutText(const QString& text, const QFont& font);
    const QPen& PenOf(const QColor& colour);
    QColor GridLineColour() const;
    void UsePictures(const QPainter& painter, QSize view);
    void DrawCellAt(QPainter& painter, int nRow, int nCol, const QRect& rect, bool prefilled);
    void DrawHeaderCell(QPainter& painter, int nRow, int nCol, const QRect& rect);
    void DrawCheckCell(QPainter& painter, const Cell& cell, const QRect& rect, UINT state);
    void ToggleCheck(int nRow, int nCol);

    std::vector<Row> m_rows;
    std::vector<int> m_colWidths;
    std::vector<GridCellKind> m_columnKinds; // by column, from SetUpColumns
    mutable std::vector<int> m_rowTops;      // row tops, from the row heights
    mutable bool m_rowTopsDirty = true;
    mutable std::vector<int> m_colLefts; // column lefts, from the widths (a layout change renews them)
    mutable bool m_colLeftsDirty = true;
    bool m_nestedKnown = false;                   // the last full pass met a nested grid
    int m_nestedSpan = 0;                         // the most child rows a node holds
    std::vector<QPointer<QWidget>> m_nestedShown; // the nested grids in sight
    bool m_layoutHeld = false;
    int m_cellRedrawHolds = 0;
    std::function<bool(CGridCtrl& nested)> m_nestedMaker;
    int m_nestedWidthCut = -1;
    int m_fixedRows = 1;
    bool m_boldHeadings = false;
    bool m_headingsFollowFormat = false;
    int m_fixedCols = 0;
    int m_defaultRowHeight = 0;
    int m_headerHeight = -1;
    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    bool m_editable = true;
    bool m_columnsMovable = false;
    bool m_columnsResizable = false;
    bool m_dragEnabled = false;
    std::unique_ptr<CDropTarget> m_dropTarget;
    bool m_dragBegun = false;
    bool m_gridLines = true;
    bool m_titleTips = true;
    CCellID m_focus;
    CCellID m_selMin;
    CCellID m_selMax;
    int m_pickedRows = 0;
    CCellID m_editCell;
    QString m_editStartText;
    HWND m_kindEditor = 0; // the editor of a kind's cell
    QSize m_viewSize{640, 480};
    QFont m_font;
    bool m_fontSet = false;
    std::optional<COLORREF> m_gridLineColour;
    QPointer<CGridView> m_view;
    CLaidOutTexts m_laidOut{10000};
    QPen m_textPen;
    QPen m_linePen;
    QColor m_lineColour{0xd0, 0xd0, 0xd0};
    std::unique_ptr<CGridCellPictures> m_pictures;
    const QPainter* m_picturePainter = nullptr; // the painter of the repaint that may use pictures
};
