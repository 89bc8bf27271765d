/*
 * Draws a scrolling grid of cells in a Qt view, keeps its focus and selection, and edits cells in
 * place while telling the parent through notifications. The view hands paint, mouse and key events
 * to the grid, which turns points into cells through cached row tops and column lefts. Changes of
 * shape go through LayoutChanged, which marks those caches stale, resets the scroll bars and
 * places nested grids. An edit starts in EditCell, is tracked by m_editCell, and ends when the
 * editor's report passes through OnNotify to ApplyEndEdit.
 */
#include "controls/GridCtrl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCache>
#include <QImage>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStaticText>
#include <QStyleOptionHeader>
#include <cmath>
#include <QToolTip>
#include <algorithm>
#include <numeric>
#include <utility>

#include "controls/GridCellCombo.h"
#include "controls/GridCellNode.h"
#include "controls/InPlaceEdit.h"
#include "controls/InPlaceList.h"
#include "platformgui/DragDrop.h"
#include "platform/Appearance.h"
#include "platform/KeyState.h"
#include "platform/ResTemplates.h"
#include "platform/KeyThemeUtils.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platform/WireFormat.h"
#include "platformgui/QtColour.h"
#include "platformgui/WndHost.h"

namespace {
// A cell holding this value has no colour of its own and shows m_text or m_back, so a change of
// the default colours reaches it without a write to the cell.
constexpr COLORREF kGridDefaultColour = GRID_DEFAULT_COLOUR;
// Kept free on both sides: a rectangle 6 pixels wide or less shows no text, and a text 40 pixels
// wide asks for 46.
constexpr int kGridTextMargin = 3;
constexpr UINT kGridDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
} // namespace

// What a kind's cell keeps beyond the plain cell's store.
struct CGridCellOptions {
    // Kept in the order they were set; GetOptions sorts a copy when the combo style asks for it.
    QStringList options;
    UINT comboStyle = 0;
    int decimals = 0;
    bool negatives = false;
    double step = 0;
    double shiftStep = 0;
    double sideStep = 0;
    double shiftSideStep = 0;
};

// The store of one cell. The cell's object holds pointers to text and format in here, so whatever
// moves a Cell in memory has to call BindObjects afterwards.
struct CGridCtrl::Cell {
    QString text;
    quintptr data = 0;
    COLORREF fg = kGridDefaultColour;
    COLORREF bg = kGridDefaultColour;
    // GVIS_FOCUSED and GVIS_SELECTED are not stored by SetItemState; GetItemState adds them from
    // the focus and the selection.
    UINT state = 0;
    UINT format = kGridDefaultFormat;
    GridCellKind kind = GridCellKind::Text;
    bool check = false;
    std::unique_ptr<CGridCell> object;       // only for a cell given a class
    std::unique_ptr<CGridCellOptions> extra; // only for a kind's cell with options
};

struct CGridCtrl::Row {
    // 0 stands for the default height. Hiding a row is the flag below, not a height of 0.
    int height = 0;
    bool hidden = false;
    bool picked = false; // selected as a whole row, beside the selected rectangle
    std::vector<Cell> cells;
};

// The view: paints the grid's cells and hands it the mouse, keys and title tips.
class CGridView : public CScrollHost<QAbstractScrollArea> {
public:
    CGridView(CGridCtrl* grid, QWidget* parent) : CScrollHost<QAbstractScrollArea>(grid, parent), m_grid(grid)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not clear the viewport before a paint, so PaintCells has to cover every pixel of
        // the area it is given.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        viewport()->setMouseTracking(true);
    }

    // The grid's destructor sets this to null when the view outlives it, so the handlers test it
    // before use.
    CGridCtrl* m_grid;

private:
    QPoint m_pressedAt{-1, -1};
    int m_sizing = -1; // the column being sized by its edge
    // The width at the press. Widths during the drag are worked out from it and not from the last
    // move: a column 80 wide, pressed at x 200 and dragged to 230, becomes 110.
    int m_sizingFrom = 0;
    bool m_splitCursor = false; // the pointer shows a column edge

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter painter(viewport());
        if (m_grid) m_grid->PaintCells(painter, e->rect());
    }
    void resizeEvent(QResizeEvent* e) override
    {
        CScrollHost<QAbstractScrollArea>::resizeEvent(e);
        if (m_grid) m_grid->SetViewSize(viewport()->size());
    }
    void scrollContentsBy(int, int dy) override
    {
        if (m_grid) m_grid->OnViewScrolled(dy != 0);
        // The whole viewport is repainted instead of shifted, because the fixed rows and columns
        // stay in place while the rest moves.
        viewport()->update();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            m_pressedAt = e->position().toPoint();
            // A press near a column edge starts sizing and stops here, and the release that ends
            // the sizing is not treated as a click either.
            if (m_grid && (m_sizing = m_grid->ColumnEdgeAt(m_pressedAt)) >= 0) {
                m_sizingFrom = m_grid->GetColumnWidth(m_sizing);
                return;
            }
            if (m_grid) m_grid->OnViewPress();
        } else if (e->button() == Qt::RightButton && m_grid) {
            m_grid->OnViewRightClick(e->position().toPoint());
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint at = e->position().toPoint();
        if (m_grid && m_sizing >= 0) {
            m_grid->OnViewColumnSized(m_sizing, m_sizingFrom + at.x() - m_pressedAt.x(), false);
            return;
        }
        if (m_grid && !(e->buttons() & Qt::LeftButton)) {
            // Only the pointer this view set is taken back: a window may show its own.
            const bool edge = m_grid->ColumnEdgeAt(at) >= 0;
            if (edge && !m_splitCursor)
                viewport()->setCursor(Qt::SplitHCursor);
            else if (!edge && m_splitCursor)
                viewport()->unsetCursor();
            m_splitCursor = edge;
        }
        if (m_grid && (e->buttons() & Qt::LeftButton)) m_grid->OnViewDragMove(m_pressedAt, at);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_grid && m_sizing >= 0 && e->button() == Qt::LeftButton) {
            // Cleared before the call, so that a handler of the resize notification finds no
            // sizing in progress.
            const int col = std::exchange(m_sizing, -1);
            m_grid->OnViewColumnSized(col, m_sizingFrom + e->position().toPoint().x() - m_pressedAt.x(), true);
            return;
        }
        // A release that ends a drag is no click. Otherwise the heading drag gets the first
        // chance, and what it turns down becomes the click.
        if (!m_grid || e->button() != Qt::LeftButton || m_grid->DragBegun()) return;
        if (!m_grid->OnViewHeaderDrag(m_pressedAt, e->position().toPoint()))
            m_grid->OnViewClick(e->position().toPoint(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt sends press, release, double-click, release for a double-click, so OnViewClick also
        // gets a single click before and after this one.
        if (m_grid && e->button() == Qt::LeftButton) m_grid->OnViewClick(e->position().toPoint(), true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_grid || !m_grid->OnViewKey(e->key(), e->modifiers(), e->text())) QAbstractScrollArea::keyPressEvent(e);
    }
    bool viewportEvent(QEvent* e) override
    {
        if (m_grid && e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            const QString tip = m_grid->TitleTipAt(he->pos());
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), tip, viewport());
            return true;
        }
        return CScrollHost<QAbstractScrollArea>::viewportEvent(e);
    }
};

// ---------------------------------------------------------------- the plain cell

CGridCell::~CGridCell() = default;

// Null marks an object without a registered class; TitleTipAt still shows tips for such a cell.
const CGridCellClass* CGridCell::GetRuntimeClass() const
{
    return nullptr;
}

// One shared object draws the cells that have none of their own. It keeps no cell's state and
// works from the grid, row and column it is passed.
CGridCell& CGridCell::Plain()
{
    static CGridCell plain;
    return plain;
}

bool CGridCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    const UINT state = grid.GetItemState(row, col);
    // Fixed rows and columns keep their own colours even inside the selection, which matters
    // because SetFocusCell selects from column 0.
    const bool selected =
        (state & GVIS_SELECTED) && row >= grid.GetFixedRowCount() && col >= grid.GetFixedColumnCount();
    const COLORREF backRef = grid.GetItemBkColour(row, col);
    QColor fore = QColorFromRef(grid.GetItemFgColour(row, col));
    if (selected && grid.GetWidget()) {
        const QPalette& pal = grid.GetWidget()->palette();
        dc.fillRect(rect, pal.color(QPalette::Highlight));
        fore = pal.color(QPalette::HighlightedText);
    } else if (eraseBk || backRef != grid.GetDefaultBkColour()) {
        // Without eraseBk the caller has already laid the grid's default background, so the fill
        // is needed just for a cell with another colour.
        dc.fillRect(rect, QColorFromRef(backRef));
    }
    // The text of the cell being edited stays out from behind its editor.
    if (!(grid.GetEditCell() == CCellID{row, col}))
        grid.DrawCellText(dc, rect, grid.ItemTextRef(row, col), grid.GetItemFormat(row, col), fore);
    return true;
}

// False means no editor was opened. Cells without an object do not come here: StartKindEditor
// opens theirs.
bool CGridCell::Edit(CGridCtrl&, int, int, const QRect&, QPoint, UINT, UINT)
{
    return false;
}

void CGridCell::EndEdit() {}

// Writes straight into the grid's cell through the pointer set by BindObject; an unbound object
// changes nothing. The parent is not notified.
void CGridCell::SetText(const QString& text)
{
    if (m_pText) *m_pText = text;
    if (m_pGrid) m_pGrid->Repaint();
}

void CGridCell::SetFormat(UINT format)
{
    if (m_pFormat) *m_pFormat = format;
    if (m_pGrid) m_pGrid->Repaint();
}

// The room the text needs with both margins and a pixel above and below: a text 40 wide in a font
// 15 high gives 46 by 17.
QSize CGridCell::GetCellExtent(CGridCtrl& grid, int row, int col) const
{
    const QFontMetrics fm(grid.GetFont());
    return {fm.horizontalAdvance(grid.ItemTextRef(row, col)) + 2 * kGridTextMargin, fm.height() + 2};
}

namespace {
// The list lives inside a function so that it exists when the first class registers. Registrations
// run while static objects are built, and their order across source files is not fixed.
std::vector<const CGridCellClass*>& GridCellClasses()
{
    static std::vector<const CGridCellClass*> classes;
    return classes;
}
} // namespace

CGridCellClass::CGridCellClass(const char* className, std::unique_ptr<CGridCell> (*factory)())
    : name(className), create(factory)
{
    GridCellClasses().push_back(this);
}

// The name has to match exactly, case included. The first registration wins when two share a name,
// and an unknown name gives null.
const CGridCellClass* CGridCellClass::Find(const QString& className)
{
    for (const CGridCellClass* c : GridCellClasses())
        if (className == QLatin1String(c->name)) return c;
    return nullptr;
}

// ---------------------------------------------------------------- the grid

CGridCtrl::CGridCtrl()
{
    m_rows.resize(1); // the header row
}

CGridCtrl::~CGridCtrl()
{
    // An open editor ends quietly: nothing is applied or told.
    const CCellID id = m_editCell;
    // Cleared before the editor closes: OnNotify and ApplyEndEdit act on a report only while there
    // is an edit cell, so a last report finds nothing to change.
    m_editCell = {};
    if (Cell* cell = CellAt(id.row, id.col); cell && cell->object) cell->object->EndEdit();
    if (CWnd* editor = CWnd::FromHandle(std::exchange(m_kindEditor, HWND(0)))) editor->DestroyWindow();
    // The view is a Qt widget with a parent of its own and may outlive the grid.
    if (m_view) m_view->m_grid = nullptr;
}

// SetDefaultColours and UseDarkLook may have run before there was a view; the colours and font
// they stored are applied here.
QWidget* CGridCtrl::CreateWidget(QWidget* parent)
{
    m_view = new CGridView(this, parent);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, QColorFromRef(m_back));
    palette.setColor(QPalette::Window, QColorFromRef(m_back));
    palette.setColor(QPalette::Text, QColorFromRef(m_text));
    m_view->setPalette(palette);
    if (m_fontSet) m_view->setFont(m_font);
    return m_view;
}

QWidget* CGridCtrl::GetClientWidget() const
{
    return m_view ? m_view->viewport() : m_pWidget;
}

QWidget* CGridCtrl::GetViewport() const
{
    return m_view ? m_view->viewport() : nullptr;
}

QFont CGridCtrl::GetFont() const
{
    if (m_fontSet) return m_font;
    return m_pWidget ? m_pWidget->font() : QFont();
}

// The record lives on the stack and is valid during the send, so a parent that needs it later has
// to copy it.
void CGridCtrl::SendGridNotify(UINT code, int nRow, int nCol)
{
    NM_GRIDVIEW nm;
    nm.iRow = nRow;
    nm.iColumn = nCol;
    SendNotifyToParent(nm.hdr, code);
}

// ---------------------------------------------------------------- shape

CGridCtrl::Cell* CGridCtrl::CellAt(int nRow, int nCol)
{
    // Null outside the grid, which the setters turn into no change and the getters into a default.
    // The pointer goes stale when its row is removed or its row's cells are resized; a column move
    // leaves it pointing at another column's cell.
    if (nRow < 0 || nRow >= int(m_rows.size()) || nCol < 0 || nCol >= int(m_colWidths.size())) return nullptr;
    return &m_rows[size_t(nRow)].cells[size_t(nCol)];
}

const CGridCtrl::Cell* CGridCtrl::CellAt(int nRow, int nCol) const
{
    return const_cast<CGridCtrl*>(this)->CellAt(nRow, nCol);
}

void CGridCtrl::SetColumnCount(int count)
{
    count = std::max(0, count);
    const int defaultWidth = 100;
    m_colWidths.resize(size_t(count), defaultWidth);
    for (Row& r : m_rows)
        r.cells.resize(size_t(count));
    // Resizing a row's cells may have put them in new memory, so the objects' pointers into them
    // are set again.
    BindObjects();
    m_fixedCols = std::min(m_fixedCols, count);
    LayoutChanged();
}

int CGridCtrl::GetColumnCount() const
{
    return int(m_colWidths.size());
}

void CGridCtrl::SetRowCount(int count)
{
    // A count below the number of fixed rows is raised to it, so the heading rows cannot be
    // removed this way.
    count = std::max(m_fixedRows, count);
    const size_t before = m_rows.size();
    // Growth may move the Row records, but their cells stay in their own heap blocks. The pointers
    // of bound objects therefore remain good and no BindObjects is needed.
    m_rows.resize(size_t(count));
    for (size_t r = before; r < m_rows.size(); ++r)
        m_rows[r].cells.resize(m_colWidths.size());
    // A focus beyond the new end is dropped, not moved to the last row. A selection whose last row
    // is gone is dropped whole.
    if (m_focus.row >= count) m_focus = {};
    if (m_selMax.row >= count) m_selMin = m_selMax = {};
    LayoutChanged();
}

void CGridCtrl::DeleteNonFixedRows()
{
    // The edit is dropped while its cell still exists, since ending it writes to that cell.
    if (IsEditing()) EndEditing(false);
    SetRowCount(m_fixedRows);
}

int CGridCtrl::GetRowCount() const
{
    return int(m_rows.size());
}

void CGridCtrl::SetFixedRowCount(int count)
{
    m_fixedRows = std::max(0, count);
    // Missing rows are added, so the fixed rows exist afterwards. SetRowCount reads m_fixedRows,
    // which is why it is set first.
    if (int(m_rows.size()) < m_fixedRows) SetRowCount(m_fixedRows);
    LayoutChanged();
}

void CGridCtrl::SetFixedColumnCount(int count)
{
    m_fixedCols = std::clamp(count, 0, GetColumnCount());
    LayoutChanged();
}

// Returns the index the row really got. A row asked for inside the fixed rows or past the end is
// appended: with 1 fixed row out of 5, InsertRow(0) returns 5 and InsertRow(2) returns 2.
int CGridCtrl::InsertRow(int nRow)
{
    const int at = (nRow < m_fixedRows || nRow >= int(m_rows.size())) ? int(m_rows.size()) : nRow;
    Row row;
    row.cells.resize(m_colWidths.size());
    // A new row takes the column kinds stored by SetUpColumns; columns beyond that list stay plain
    // text.
    for (size_t c = 0; c < m_columnKinds.size() && c < row.cells.size(); ++c)
        row.cells[c].kind = m_columnKinds[c];
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // Focus, selection and open edit stay with their cells. After an insert at 2, an id in row 3
    // moves to 4 and one in row 1 stays.
    for (CCellID* id : {&m_focus, &m_selMin, &m_selMax, &m_editCell})
        if (id->IsValid() && id->row >= at) ++id->row;
    LayoutChanged();
    return at;
}

bool CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < m_fixedRows || nRow >= int(m_rows.size())) return false;
    // Ended before the erase, because EndEditing writes the starting text back into this row.
    if (m_editCell.row == nRow) EndEditing(false);
    m_rows.erase(m_rows.begin() + nRow);
    for (CCellID* id : {&m_focus, &m_selMin, &m_selMax, &m_editCell}) {
        if (id->row == nRow)
            *id = {};
        else if (id->row > nRow)
            --id->row;
    }
    // Losing either end of the selected range clears it: with rows 4 to 6 selected, deleting row 4
    // leaves nothing selected, while deleting row 5 leaves rows 4 to 5.
    if (!m_selMin.IsValid() || !m_selMax.IsValid()) m_selMin = m_selMax = {};
    LayoutChanged();
    return true;
}

// A height of 0 or less hides the row and a positive one shows it again. Row 0 of a grid with
// fixed rows is the heading row, whose height is kept separately.
void CGridCtrl::SetRowHeight(int nRow, int height)
{
    if (nRow == 0 && m_fixedRows > 0) return SetHeaderRowHeight(height);
    if (nRow < 0 || nRow >= int(m_rows.size())) return;
    Row& r = m_rows[size_t(nRow)];
    r.hidden = height <= 0;
    if (height > 0) r.height = height;
    LayoutChanged();
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    if (nRow == 0 && m_fixedRows > 0) return GetHeaderRowHeight();
    if (nRow < 0 || nRow >= int(m_rows.size())) return 0;
    const Row& r = m_rows[size_t(nRow)];
    if (r.hidden) return 0;
    return r.height > 0 ? r.height : GetDefaultRowHeight();
}

int CGridCtrl::GetDefaultRowHeight() const
{
    if (m_defaultRowHeight > 0) return m_defaultRowHeight;
    QStyle* style = m_pWidget ? m_pWidget->style() : QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, m_pWidget) : 30;
}

void CGridCtrl::SetColumnWidth(int nCol, int width)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return;
    m_colWidths[size_t(nCol)] = std::max(0, width);
    LayoutChanged();
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_colWidths[size_t(nCol)] : 0;
}

// Columns are addressed by id, not by their place in the span: the id is the column index for
// caption, kind and width. SetColumnCount comes first, since captions need their cells. The kinds
// reach rows added later by InsertRow; rows already there keep theirs.
void CGridCtrl::SetUpColumns(std::span<const CColumnDef> columns, const CColumnLayout& layout)
{
    SetColumnCount(int(columns.size()));
    m_columnKinds.assign(columns.size(), GridCellKind::Text);
    for (const CColumnDef& c : columns) {
        SetItemText(0, c.id, ColumnSetup::Caption(c));
        if (c.id >= 0 && c.id < int(columns.size())) m_columnKinds[size_t(c.id)] = GridCellKind(c.cellKind);
    }
    const QFontMetrics metrics(GetFont());
    // The width of one scroll bar is held back, so columns that fill the rest still fit when the
    // vertical bar appears.
    const std::vector<int> widths =
        ColumnSetup::Widths(columns, layout, GetClientWidth() - GetScrollBarWidth(), &metrics);
    for (size_t i = 0; i < columns.size(); ++i)
        SetColumnWidth(columns[i].id, widths[i]);
}

int CGridCtrl::GetClientWidth() const
{
    // Taken from the view's outer width, so the result does not change when a vertical scroll bar
    // comes or goes, as the viewport's width would.
    return m_view ? m_view->width() - 2 * m_view->frameWidth() : m_viewSize.width();
}

int CGridCtrl::GetScrollBarWidth() const
{
    QStyle* style = m_pWidget ? m_pWidget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pWidget);
}

// Moves a column to the index it is to have afterwards, together with its cells, width, kind and
// the ids that point at it. Fixed columns neither move nor give up their places.
bool CGridCtrl::MoveColumn(int from, int to)
{
    const int n = GetColumnCount();
    if (from < m_fixedCols || to < m_fixedCols || from >= n || to >= n) return false;
    if (from == to) return true;
    // Rotates just the stretch between the two places. With columns A B C D, moving 1 to 3 gives A
    // C D B, and moving 3 to 1 gives A D B C.
    auto rotate = [from, to](auto& v) {
        if (from < to)
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
        else
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    };
    for (Row& r : m_rows)
        rotate(r.cells);
    // The rotation moved cells to other places in memory, so their objects have to be bound again.
    BindObjects();
    rotate(m_colWidths);
    // The list is empty before SetUpColumns and can differ in length after SetColumnCount;
    // rotating it then could run past its end.
    if (int(m_columnKinds.size()) == n) rotate(m_columnKinds);
    // The same move for a single index: from 1 to 3, column 1 becomes 3, 2 becomes 1 and 3 becomes
    // 2.
    auto moved = [from, to](int c) {
        if (c == from) return to;
        if (from < to && c > from && c <= to) return c - 1;
        if (to < from && c >= to && c < from) return c + 1;
        return c;
    };
    for (CCellID* id : {&m_focus, &m_selMin, &m_selMax, &m_editCell})
        if (id->IsValid()) id->col = moved(id->col);
    LayoutChanged();
    // Sent last, when cells, widths and ids already agree. The column field carries the new index.
    SendGridNotify(GVN_COLUMNMOVED, 0, to);
    return true;
}

// A negative height leaves the choice to the style; 0 hides the heading row.
void CGridCtrl::SetHeaderRowHeight(int height)
{
    m_headerHeight = height;
    LayoutChanged();
}

int CGridCtrl::GetHeaderRowHeight() const
{
    if (m_headerHeight >= 0) return m_headerHeight;
    QStyleOptionHeader opt;
    opt.text = QStringLiteral("X");
    opt.fontMetrics = QFontMetrics(GetFont());
    QStyle* style = m_pWidget ? m_pWidget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), m_pWidget).height();
}

// ---------------------------------------------------------------- geometry

void CGridCtrl::EnsureRowTops() const
{
    // The tops have one entry more than there are rows, so the bottom of the last row can be read
    // like any other top. Heights 20, 0 and 30 give 0, 20, 20, 50: a hidden row shares its top
    // with the next one.
    if (!m_rowTopsDirty && m_rowTops.size() == m_rows.size() + 1) return;
    m_rowTops.resize(m_rows.size() + 1);
    int y = 0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        m_rowTops[r] = y;
        y += GetRowHeight(int(r));
    }
    m_rowTops[m_rows.size()] = y;
    m_rowTopsDirty = false;
}

int CGridCtrl::RowTop(int nRow) const
{
    EnsureRowTops();
    // The index is clamped, so RowTop(r + 1) works for the last row and an index past the end
    // gives the total height.
    return m_rowTops[size_t(std::clamp(nRow, 0, int(m_rows.size())))];
}

int CGridCtrl::ColLeft(int nCol) const
{
    // Kept like the row tops: one entry per column and one for the right edge of the last. The
    // size test also catches a changed column count.
    if (m_colLeftsDirty || m_colLefts.size() != m_colWidths.size() + 1) {
        m_colLefts.resize(m_colWidths.size() + 1);
        int x = 0;
        for (size_t c = 0; c < m_colWidths.size(); ++c) {
            m_colLefts[c] = x;
            x += m_colWidths[c];
        }
        m_colLefts[m_colWidths.size()] = x;
        m_colLeftsDirty = false;
    }
    return m_colLefts[size_t(std::clamp(nCol, 0, GetColumnCount()))];
}

int CGridCtrl::FixedHeight() const
{
    return RowTop(m_fixedRows);
}

int CGridCtrl::FixedWidth() const
{
    return ColLeft(m_fixedCols);
}

int CGridCtrl::ScrollX() const
{
    return m_view ? m_view->horizontalScrollBar()->value() : 0;
}

int CGridCtrl::ScrollY() const
{
    return m_view ? m_view->verticalScrollBar()->value() : 0;
}

void CGridCtrl::SetViewSize(QSize size)
{
    m_viewSize = size;
    UpdateScrollBars();
    PlaceNestedGrids();
}

// Lets a caller make many changes for the price of one layout. Releasing a hold lays out and
// repaints once; releasing without a hold does nothing.
void CGridCtrl::HoldLayout(bool hold)
{
    const bool released = m_layoutHeld && !hold;
    m_layoutHeld = hold;
    if (released) LayoutChanged();
}

void CGridCtrl::LayoutChanged()
{
    // Marked even while the layout is held, so that positions asked for in the meantime are worked
    // out from the new sizes.
    m_rowTopsDirty = true;
    m_colLeftsDirty = true;
    if (m_layoutHeld) return;
    UpdateScrollBars();
    PlaceNestedGrids();
    Repaint();
}

void CGridCtrl::UpdateScrollBars()
{
    if (!m_view) return;
    // The bars a size needs, worked out from the whole area (not from the bars shown now).
    const int frame = 2 * m_view->frameWidth();
    const int bar = GetScrollBarWidth();
    const int totalH = RowTop(int(m_rows.size()));
    const int totalW = ColLeft(GetColumnCount());
    int w = m_view->width() - frame;
    int h = m_view->height() - frame;
    // One bar can make the other necessary. With rows 500 high in a 510 high view no vertical bar
    // is needed at first, but a horizontal bar of 17 leaves 493, and then it is.
    bool needV = totalH > h;
    const bool needH = totalW > w - (needV ? bar : 0);
    if (needH && !needV) needV = totalH > h - bar;
    if (needV) w -= bar;
    if (needH) h -= bar;
    QScrollBar* v = m_view->verticalScrollBar();
    v->setRange(0, std::max(0, totalH - h));
    // A page is the height that scrolls, without the fixed rows.
    v->setPageStep(std::max(1, h - FixedHeight()));
    v->setSingleStep(GetDefaultRowHeight());
    QScrollBar* hb = m_view->horizontalScrollBar();
    hb->setRange(0, std::max(0, totalW - w));
    hb->setPageStep(std::max(1, w - FixedWidth()));
    hb->setSingleStep(20);
}

void CGridCtrl::Repaint()
{
    if (m_view) m_view->viewport()->update();
}

// The cell's rectangle in viewport coordinates, grid lines included. It is null outside the grid
// and for a cell hidden completely behind the fixed rows or columns; a cell partly behind them
// gets its full rectangle.
QRect CGridCtrl::GetCellRect(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= GetRowCount() || nCol < 0 || nCol >= GetColumnCount()) return {};
    int x = ColLeft(nCol);
    int y = RowTop(nRow);
    if (nCol >= m_fixedCols) x -= ScrollX();
    if (nRow >= m_fixedRows) y -= ScrollY();
    const QRect rect(x, y, GetColumnWidth(nCol), RowTop(nRow + 1) - RowTop(nRow));
    if (nRow >= m_fixedRows && rect.bottom() < FixedHeight()) return {};
    if (nCol >= m_fixedCols && rect.right() < FixedWidth()) return {};
    return rect;
}

CCellID CGridCtrl::GetCellFromPt(QPoint point) const
{
    EnsureRowTops();
    const int fixedH = FixedHeight();
    const int fixedW = FixedWidth();
    // A point over the fixed rows or columns is not shifted by the scroll offset, since they do
    // not scroll.
    const int y = point.y() < fixedH ? point.y() : point.y() + ScrollY();
    const int x = point.x() < fixedW ? point.x() : point.x() + ScrollX();
    // The last row whose top is not below y. With tops 0, 20, 20, 40, y 20 gives row 2: the hidden
    // row 1 is passed over. A y of 40 gives index 3, which is no row and is refused below.
    const auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
    const int row = int(it - m_rowTops.begin()) - 1;
    if (row < 0 || row >= GetRowCount() || y < 0) return {};
    int left = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // A column of width 0 adds nothing, so it cannot be hit.
        left += m_colWidths[size_t(c)];
        if (x < left) return {row, c};
    }
    return {};
}

// ---------------------------------------------------------------- painting

// Texts are laid out once and drawn from the layout (a grid shows the same few texts many times).
const QStaticText& CGridCtrl::LaidOutText(const QString& text, const QFont& font)
{
    return m_laidOut.Get(text, font);
}

// The pictures of cells drawn by DrawCellLook, by what they show, up to about twice the view's
// pixels; they are drawn in a scratch image of the target's font resolution.
class CGridCellPictures {
public:
    // What tells one picture from another. Font, render hints and resolution are missing because
    // UsePictures empties the cache when they change, and the position is missing so that equal
    // cells share a picture.
    struct Key {
        QString text;
        QRgb fore = 0;
        QRgb back = 0;
        UINT format = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.text, k.fore, k.back, k.format, k.width, k.height);
        }
    };
    // DrawCellLook gives each picture its pixel count as cost, and QCache drops the least recently
    // used ones once the maximum is passed.
    QCache<Key, QImage> pictures;
    QImage scratch;
    QPainter painter;
    QFont font;
    QPainter::RenderHints hints;
    int dpiX = 0;
    int dpiY = 0;

    ~CGridCellPictures()
    {
        // A painter has to end before the image it paints on is destroyed.
        if (painter.isActive()) painter.end();
    }
    // A scratch image of at least that size, its painter open.
    QPainter& Scratch(QSize size)
    {
        // The image grows in either direction and is not made smaller here: 100 by 20 followed by
        // a request for 60 by 30 gives 100 by 30. Its painter has to end before the image is
        // replaced.
        if (scratch.width() < size.width() || scratch.height() < size.height()) {
            if (painter.isActive()) painter.end();
            scratch = QImage(std::max(size.width(), scratch.width()), std::max(size.height(), scratch.height()),
                             QImage::Format_RGB32);
            // Fonts sized in points get their pixel size from this: 96 dots per inch becomes 3780
            // per metre. It is set before the painter opens on the new image.
            scratch.setDotsPerMeterX(qRound(dpiX / 0.0254));
            scratch.setDotsPerMeterY(qRound(dpiY / 0.0254));
        }
        if (!painter.isActive()) painter.begin(&scratch);
        if (!(painter.font() == font)) painter.setFont(font);
        if (painter.renderHints() != hints) {
            // setRenderHints turns hints on but leaves others alone, so the old ones are switched
            // off first.
            painter.setRenderHints(~QPainter::RenderHints(), false);
            painter.setRenderHints(hints);
        }
        return painter;
    }
};

void CGridCtrl::DrawCellLook(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& fore,
                             const QColor& back)
{
    // A known look is copied from its picture. A new one is drawn in the scratch image, copied out
    // and stored. What cannot be stored is drawn directly, with a fill and DrawCellText.
    if (rect.isEmpty()) return;
    // Pictures only of the repaint's own font (a cell may draw in another).
    if (&dc != m_picturePainter || text.isEmpty() || rect.width() <= 2 * kGridTextMargin ||
        !dc.font().isCopyOf(m_pictures->font)) {
        dc.fillRect(rect, back);
        return DrawCellText(dc, rect, text, format, fore);
    }
    // UsePictures sets m_picturePainter after it has made m_pictures, so the test above also
    // proves that the cache exists.
    CGridCellPictures& p = *m_pictures;
    const CGridCellPictures::Key key{text, fore.rgba(), back.rgba(), format, rect.width(), rect.height()};
    if (const QImage* picture = p.pictures.object(key)) {
        dc.drawImage(rect.topLeft(), *picture);
        return;
    }
    // A text taller than its cell is drawn past it: not a picture.
    if (std::ceil(LaidOutText(text, dc.font()).size().height()) > rect.height()) {
        dc.fillRect(rect, back);
        return DrawCellText(dc, rect, text, format, fore);
    }
    QPainter& scratch = p.Scratch(rect.size());
    const QRect at(QPoint(0, 0), rect.size());
    scratch.fillRect(at, back);
    DrawCellText(scratch, at, text, format, fore);
    // Copies the cell's part of the scratch image, which the next cell will draw over.
    auto* picture = new QImage(p.scratch.copy(at));
    // Drawn before it is stored: the cache takes ownership and deletes at once a picture that
    // costs more than its maximum.
    dc.drawImage(rect.topLeft(), *picture);
    p.pictures.insert(key, picture, rect.width() * rect.height());
}

const QPen& CGridCtrl::PenOf(const QColor& colour)
{
    // The pen is kept between calls and rebuilt when the colour changes, since neighbouring cells
    // often share one. The reference is valid until the next call with another colour.
    if (m_textPen.color() != colour) m_textPen = QPen(colour, 0);
    return m_textPen;
}

void CGridCtrl::DrawCellText(QPainter& dc, const QRect& rect, const QString& text, UINT format, const QColor& colour)
{
    if (text.isEmpty() || rect.width() <= 2 * kGridTextMargin) return;
    const QRect inner = rect.adjusted(kGridTextMargin, 0, -kGridTextMargin, 0);
    if (dc.pen().color() != colour) dc.setPen(PenOf(colour));
    const QStaticText& laid = LaidOutText(text, dc.font());
    const QSizeF size = laid.size();
    const int width = int(std::ceil(size.width()));
    // The text is centred vertically by its laid-out height, whatever the format says. A text
    // taller than the cell gets a start above it and sticks out on both sides.
    const int y = inner.top() + (inner.height() - int(std::ceil(size.height()))) / 2;
    if (width <= inner.width()) {
        // In a rectangle 100 wide from x 0 the text has 3 to 96. A text 40 wide starts at 3 on the
        // left, 57 on the right and 30 in the centre.
        int x = inner.left();
        if (format & DT_RIGHT)
            x = inner.right() + 1 - width;
        else if (format & DT_CENTER)
            x = inner.left() + (inner.width() - width) / 2;
        dc.drawStaticText(QPoint(x, y), laid);
        return;
    }
    // A text that is too wide starts at the left whatever its alignment, so its beginning stays in
    // sight, and the clip cuts off the rest.
    dc.save();
    dc.setClipRect(inner, Qt::IntersectClip);
    if (format & DT_END_ELLIPSIS) {
        const QFontMetrics fm(dc.font());
        // drawText places the baseline, unlike drawStaticText, which places the top left corner;
        // hence the ascent.
        const int baseline = inner.top() + (inner.height() - fm.height()) / 2 + fm.ascent();
        dc.drawText(QPoint(inner.left(), baseline), fm.elidedText(text, Qt::ElideRight, inner.width()));
    } else {
        dc.drawStaticText(QPoint(inner.left(), y), laid);
    }
    dc.restore();
}

void CGridCtrl::SetGridLineColour(COLORREF colour)
{
    m_gridLineColour = colour;
    Repaint();
}

// A colour set by SetGridLineColour wins, then the widget's style decides; the fixed grey serves a
// grid without a widget.
QColor CGridCtrl::GridLineColour() const
{
    if (m_gridLineColour) return QColorFromRef(*m_gridLineColour);
    if (!m_pWidget) return QColor(0xd0, 0xd0, 0xd0);
    QStyleOption opt;
    opt.initFrom(m_pWidget);
    return QColor::fromRgba(QRgb(m_pWidget->style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, m_pWidget)));
}

// One cell in rect (its grid lines at the right and bottom edges included).
void CGridCtrl::DrawCellAt(QPainter& painter, int nRow, int nCol, const QRect& rect, bool prefilled)
{
    const Cell& cell = m_rows[size_t(nRow)].cells[size_t(nCol)];
    // The last pixel on the right and at the bottom is left to the grid lines: a cell of 100 by 20
    // draws in 99 by 19.
    const QRect inner(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    if (cell.object) {
        // A cell that fills itself has nothing under it: one that drew nothing gets the background.
        if (!cell.object->Draw(*this, painter, nRow, nCol, inner, true) && prefilled && cell.object->FillsCell())
            painter.fillRect(inner, QColorFromRef(m_back));
    } else if (cell.kind == GridCellKind::Check)
        DrawCheckCell(painter, cell, inner, GetItemState(nRow, nCol));
    else
        CGridCell::Plain().Draw(*this, painter, nRow, nCol, inner, !prefilled);
}

// Paints the area as four blocks that scroll differently: the body, the fixed columns, the heading
// rows and the corner where those meet. Each block is clipped to its own part of the view, so
// scrolled cells cannot run over the headings. The focus frame comes last, over the cells.
void CGridCtrl::PaintCells(QPainter& painter, const QRect& area)
{
    const QSize view = m_view ? m_view->viewport()->size() : m_viewSize;
    const QFont font = GetFont();
    if (!(painter.font() == font)) painter.setFont(font);
    const QColor back = QColorFromRef(m_back);
    UsePictures(painter, view);
    EnsureRowTops();
    const int fixedH = FixedHeight();
    const int fixedW = FixedWidth();
    const int sx = ScrollX();
    const int sy = ScrollY();
    const int rows = GetRowCount();
    const int cols = GetColumnCount();
    // Kept in a member because PaintCell draws its lines in the colour found by the last full
    // repaint.
    m_lineColour = GridLineColour();
    // Opaque grid lines cover the pixels between cells: a cell that fills itself needs no fill
    // under it, nor do those pixels.
    const bool linesCover = m_gridLines && m_lineColour.alpha() == 255;
    // Paints rows r0 to r1 and columns c0 to c1, the end indexes excluded, moved by the scroll
    // offsets dx and dy. An offset is 0 in the direction in which the block does not scroll.
    auto paintBlock = [&](int r0, int r1, int c0, int c1, int dx, int dy, const QRect& clip) {
        if (clip.isEmpty()) return;
        const bool header = r0 < m_fixedRows;
        // A heading cell need not cover its rectangle, so that block is filled whole. A block
        // without cells is filled too, as nothing else would cover it.
        if (header || r0 >= r1 || c0 >= c1) painter.fillRect(clip, back);
        if (r0 >= r1 || c0 >= c1) return;
        // The first row in sight: a binary search over the row tops.
        const int top = clip.top() + dy;
        // With tops 0, 20, 40, 60 and a clip starting at 45, the search stops at 60 and one less
        // is row 2.
        int first = int(std::upper_bound(m_rowTops.begin() + r0, m_rowTops.begin() + r1, top) - m_rowTops.begin()) - 1;
        // The search gives the row before r0 when the clip starts above the block's first top.
        first = std::max(first, r0);
        int firstCol = c0;
        int firstX = ColLeft(c0) - dx;
        // Steps over the columns wholly left of the clip; firstX ends as the left edge of the
        // first one that shows.
        while (firstCol < c1 && firstX + m_colWidths[size_t(firstCol)] <= clip.left())
            firstX += m_colWidths[size_t(firstCol++)];
        int lastRow = first;
        // lastRow is one past the last row that reaches into the clip, as lastCol is for the
        // columns.
        for (int r = first; r < r1 && m_rowTops[size_t(r)] - dy <= clip.bottom(); ++r)
            lastRow = r + 1;
        int lastCol = firstCol;
        int right = firstX;
        for (int c = firstCol; c < c1 && right <= clip.right(); ++c) {
            right += m_colWidths[size_t(c)];
            lastCol = c + 1;
        }
        painter.setClipRect(clip);
        if (!header) {
            // The background under the cells that do not fill themselves, a run of cells at a time,
            // and beside and below the cells; all of it before any cell (a cell may draw past its
            // rectangle).
            const int rowsTop = m_rowTops[size_t(first)] - dy;
            const int rowsBottom = m_rowTops[size_t(lastRow)] - dy;
            if (rowsTop > clip.top())
                painter.fillRect(QRect(clip.left(), clip.top(), clip.width(), rowsTop - clip.top()), back);
            if (rowsBottom <= clip.bottom())
                painter.fillRect(QRect(clip.left(), rowsBottom, clip.width(), clip.bottom() + 1 - rowsBottom), back);
            if (right <= clip.right())
                painter.fillRect(QRect(right, rowsTop, clip.right() + 1 - right, rowsBottom - rowsTop), back);
            for (int r = first; r < lastRow; ++r) {
                const int y = m_rowTops[size_t(r)] - dy;
                const int h = m_rowTops[size_t(r) + 1] - m_rowTops[size_t(r)];
                if (h <= 0) continue;
                const std::vector<Cell>& cells = m_rows[size_t(r)].cells;
                // Where the run to fill began (a cell partly scrolled off the left begins left of 0).
                std::optional<int> run;
                int x = firstX;
                for (int c = firstCol; c < lastCol; ++c) {
                    const int w = m_colWidths[size_t(c)];
                    if (w <= 0) continue;
                    const Cell& cell = cells[size_t(c)];
                    if (!cell.object || !cell.object->FillsCell()) {
                        // Neighbouring cells share one fill: with A and B plain, C filling itself
                        // and D plain, there is one fill for A and B and another for D.
                        if (!run) run = x;
                    } else if (run) {
                        painter.fillRect(QRect(*run, y, x - *run, h), back);
                        run.reset();
                    }
                    x += w;
                }
                // A run that reaches the last column has no self-filling cell after it to end it.
                if (run) painter.fillRect(QRect(*run, y, x - *run, h), back);
                // Self-filling cells stop a pixel short of the row's bottom, and here no opaque
                // line covers that pixel row.
                if (!linesCover) painter.fillRect(QRect(firstX, y + h - 1, x - firstX, 1), back);
            }
            // Without opaque lines over them, the pixels between cells get the background too.
            if (!linesCover && rowsBottom > rowsTop) {
                int x = firstX;
                for (int c = firstCol; c < lastCol; ++c) {
                    const int w = m_colWidths[size_t(c)];
                    x += w;
                    if (w > 0) painter.fillRect(QRect(x - 1, rowsTop, 1, rowsBottom - rowsTop), back);
                }
            }
        }
        for (int r = first; r < lastRow; ++r) {
            const int y = m_rowTops[size_t(r)] - dy;
            const int h = m_rowTops[size_t(r) + 1] - m_rowTops[size_t(r)];
            // A hidden row has no height and its cells are not asked to draw.
            if (h <= 0) continue;
            int x = firstX;
            for (int c = firstCol; c < lastCol; ++c) {
                const int w = m_colWidths[size_t(c)];
                if (w > 0) {
                    const QRect rect(x, y, w, h);
                    if (header)
                        DrawHeaderCell(painter, r, c, rect);
                    else
                        DrawCellAt(painter, r, c, rect, true);
                }
                x += w;
            }
        }
        if (!header && m_gridLines) {
            // The grid lines, a line per row and column (opaque ones as one-pixel fills).
            const int rowsTop = m_rowTops[size_t(first)] - dy;
            const int bottom = m_rowTops[size_t(lastRow)] - dy;
            const QPen line(m_lineColour, 0);
            painter.setPen(line);
            int x = firstX;
            for (int c = firstCol; c < lastCol; ++c) {
                x += m_colWidths[size_t(c)];
                if (m_colWidths[size_t(c)] <= 0) continue;
                if (linesCover && bottom > rowsTop)
                    painter.fillRect(QRect(x - 1, rowsTop, 1, bottom - rowsTop), m_lineColour);
                else
                    painter.drawLine(x - 1, rowsTop, x - 1, bottom - 1);
            }
            // A hidden row ends where it begins and gets no line; it would fall on the line of the
            // row above and darken a translucent colour.
            for (int r = first; r < lastRow; ++r)
                if (const int y = m_rowTops[size_t(r) + 1] - dy; y > m_rowTops[size_t(r)] - dy) {
                    if (linesCover)
                        painter.fillRect(QRect(firstX, y - 1, right - firstX, 1), m_lineColour);
                    else
                        painter.drawLine(firstX, y - 1, right - 1, y - 1);
                }
        }
        // The next block sets its own clip, and the focus frame is drawn without one.
        painter.setClipping(false);
    };
    const QRect all(QPoint(0, 0), view);
    // The area may reach past the view, and those pixels belong to none of the four blocks.
    if (!all.contains(area))
        for (const QRect& outside : QRegion(area).subtracted(QRegion(all)))
            painter.fillRect(outside, back);
    const QRect body(fixedW, fixedH, view.width() - fixedW, view.height() - fixedH);
    paintBlock(m_fixedRows, rows, m_fixedCols, cols, sx, sy, body.intersected(area));
    paintBlock(m_fixedRows, rows, 0, m_fixedCols, 0, sy, QRect(0, fixedH, fixedW, body.height()).intersected(area));
    paintBlock(0, m_fixedRows, m_fixedCols, cols, sx, 0, QRect(fixedW, 0, body.width(), fixedH).intersected(area));
    paintBlock(0, m_fixedRows, 0, m_fixedCols, 0, 0, QRect(0, 0, fixedW, fixedH).intersected(area).intersected(all));
    // The frame is shown while the view has the keyboard focus and no editor is open.
    if (m_focus.IsValid() && m_view && m_view->hasFocus() && !IsEditing()) {
        const QRect rect = GetCellRect(m_focus.row, m_focus.col);
        if (!rect.isEmpty() && rect.intersects(area)) {
            painter.setPen(QPen(QColorFromRef(GetItemFgColour(m_focus.row, m_focus.col)), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen draws a rectangle one pixel larger than its size, so taking off 2
            // keeps the frame inside the grid lines.
            painter.drawRect(rect.adjusted(0, 0, -2, -2));
        }
    }
    // The painter belongs to this repaint. Left set, the pointer could match a later painter at
    // the same address whose state was not checked.
    m_picturePainter = nullptr;
}

// A repaint on an untransformed painter of the device's own pixels may copy cell pictures (drawn
// in its font and render hints).
void CGridCtrl::UsePictures(const QPainter& painter, QSize view)
{
    // Stays null when one of the tests below fails, and DrawCellLook then draws directly. A
    // scaled, translucent or otherwise composed painter would show something else than a copied
    // picture.
    m_picturePainter = nullptr;
    const QPaintDevice* device = painter.device();
    if (!device || device->devicePixelRatio() != 1 || painter.worldTransform().type() != QTransform::TxNone ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.backgroundMode() != Qt::TransparentMode)
        return;
    if (!m_pictures) m_pictures = std::make_unique<CGridCellPictures>();
    CGridCellPictures& p = *m_pictures;
    if (!(p.font == painter.font()) || p.hints != painter.renderHints() || p.dpiX != device->logicalDpiX() ||
        p.dpiY != device->logicalDpiY()) {
        // The stored pictures were drawn with the former font, hints or resolution and would no
        // longer match. The scratch image goes too, since it carries the resolution.
        if (p.painter.isActive()) p.painter.end();
        p.pictures.clear();
        p.scratch = QImage();
        p.dpiX = device->logicalDpiX();
        p.dpiY = device->logicalDpiY();
    }
    // Assigned even when equal: DrawCellLook compares with isCopyOf, which accepts only a font
    // sharing this one's data, not one that is merely equal.
    p.font = painter.font();
    p.hints = painter.renderHints();
    // A view's worth of pixels: a grid's repaints find nearly all their cells there (twice as many took
    // some 1 MB more a grid and repainted no faster).
    p.pictures.setMaxCost(std::max(view.width() * view.height(), 1 << 16));
    m_picturePainter = &painter;
}

// Paints a single cell. One in a fixed row or column, one with the focus or one outside the block
// goes through PaintCells, which clips it and draws its frame.
void CGridCtrl::PaintCell(QPainter& painter, int nRow, int nCol)
{
    const QRect rect = GetCellRect(nRow, nCol);
    if (rect.isEmpty()) return;
    const QSize view = m_view ? m_view->viewport()->size() : m_viewSize;
    const bool inBody = nRow >= m_fixedRows && nCol >= m_fixedCols;
    const QRect block = inBody ? QRect(FixedWidth(), FixedHeight(), view.width(), view.height()) : QRect();
    if (!inBody || !block.contains(rect) || (m_focus == CCellID{nRow, nCol})) return PaintCells(painter, rect);
    // A cell wholly in sight: drawn without a clip (no state to save).
    const QFont font = GetFont();
    if (!(painter.font() == font)) painter.setFont(font);
    // Nothing was laid under the cell here, so a plain cell has to fill its own background.
    DrawCellAt(painter, nRow, nCol, rect, false);
    if (m_linePen.color() != m_lineColour) m_linePen = QPen(m_lineColour, 0);
    painter.setPen(m_linePen);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right() - 1, rect.bottom());
}

void CGridCtrl::RedrawCell(int nRow, int nCol)
{
    // A held layout repaints the whole grid when it is released.
    if (!m_view || m_layoutHeld || m_cellRedrawHolds > 0) return;
    // The rectangle is null for a cell out of the grid or hidden behind the fixed part, and then
    // there is nothing to update.
    const QRect rect = GetCellRect(nRow, nCol);
    if (!rect.isEmpty()) m_view->viewport()->update(rect);
}

void CGridCtrl::RedrawRow(int nRow)
{
    if (!m_view || m_layoutHeld || nRow < 0 || nRow >= GetRowCount()) return;
    const int top = RowTop(nRow);
    const int y = nRow >= m_fixedRows ? top - ScrollY() : top;
    // Spans the viewport's width, so the fixed columns and the space beside the last column are
    // repainted too.
    const QRect rect(0, y, m_view->viewport()->width(), RowTop(nRow + 1) - top);
    if (nRow >= m_fixedRows && rect.bottom() < FixedHeight()) return;
    m_view->viewport()->update(rect);
}

// The first case that fits draws the heading: the cell's own object, a background of its own, the
// unskinned look, and last the platform style.
void CGridCtrl::DrawHeaderCell(QPainter& painter, int nRow, int nCol, const QRect& rect)
{
    const Cell& cell = m_rows[size_t(nRow)].cells[size_t(nCol)];
    // Headings are centred unless they follow the format, in which case no centre or right bit
    // means left.
    const UINT align = m_headingsFollowFormat ? (cell.format & (DT_CENTER | DT_RIGHT)) : DT_CENTER;
    if (cell.object) {
        cell.object->Draw(*this, painter, nRow, nCol, rect);
        return;
    }
    if (cell.bg != kGridDefaultColour) {
        // A heading given its own background (a filtered column's mark).
        painter.fillRect(rect, QColorFromRef(cell.bg));
        DrawCellText(painter, rect.adjusted(2, 0, -2, 0), cell.text, align | DT_VCENTER | DT_SINGLELINE,
                     QColorFromRef(cell.fg != kGridDefaultColour ? cell.fg : m_text));
        return;
    }
    if (IsUnskinnedBuild()) {
        // The unskinned build's headings: white on black, a grey line between them.
        painter.fillRect(rect, Qt::black);
        painter.setPen(QPen(QColor(96, 96, 96), 0));
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        if (m_boldHeadings) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.save();
            painter.setFont(bold);
            DrawCellText(painter, rect.adjusted(2, 0, -2, 0), cell.text, align | DT_VCENTER | DT_SINGLELINE,
                         QColor(Qt::white));
            painter.restore();
            return;
        }
        DrawCellText(painter, rect.adjusted(2, 0, -2, 0), cell.text, align | DT_VCENTER | DT_SINGLELINE,
                     QColor(Qt::white));
        return;
    }
    QStyleOptionHeader opt;
    if (m_pWidget) opt.initFrom(m_pWidget);
    opt.rect = rect;
    opt.section = nCol;
    opt.text = cell.text;
    opt.textAlignment = Qt::AlignVCenter | (align & DT_RIGHT    ? Qt::AlignRight
                                             : align & DT_CENTER ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft);
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Enabled | QStyle::State_Horizontal;
    opt.position = nCol == 0 ? QStyleOptionHeader::Beginning : QStyleOptionHeader::Middle;
    opt.fontMetrics = painter.fontMetrics();
    QStyle* style = m_pWidget ? m_pWidget->style() : QApplication::style();
    style->drawControl(QStyle::CE_Header, &opt, &painter, m_pWidget);
}

// Check cells draw their box in the cell's text colour (readable on a dark grid).
void CGridCtrl::DrawCheckCell(QPainter& painter, const Cell& cell, const QRect& rect, UINT state)
{
    QColor back = cell.bg == kGridDefaultColour ? QColorFromRef(m_back) : QColorFromRef(cell.bg);
    if ((state & GVIS_SELECTED) && m_pWidget) back = m_pWidget->palette().color(QPalette::Highlight);
    painter.fillRect(rect, back);
    // The box is at most 11 pixels and leaves 2 free on each side: a cell 30 by 15 gets 11, one 30
    // by 10 gets 6. A cell 6 high leaves 2, which is too small, and shows just its background.
    const int side = std::min({11, rect.width() - 4, rect.height() - 4});
    if (side <= 2) return;
    const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const QColor colour = cell.fg == kGridDefaultColour ? QColorFromRef(m_text) : QColorFromRef(cell.fg);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (cell.check) {
        painter.setPen(QPen(colour, 2));
        const QPointF a(box.left() + side * 0.2, box.top() + side * 0.5);
        const QPointF b(box.left() + side * 0.42, box.top() + side * 0.75);
        const QPointF c(box.left() + side * 0.82, box.top() + side * 0.22);
        painter.drawLine(a, b);
        painter.drawLine(b, c);
    }
    painter.restore();
}

// Gives the full text of a cell too narrow to show it, and an empty string otherwise. Cells with a
// registered class get no tip from here, as their drawing may not be their text.
QString CGridCtrl::TitleTipAt(QPoint point) const
{
    if (!m_titleTips) return {};
    const CCellID id = GetCellFromPt(point);
    if (!id.IsValid()) return {};
    const Cell* cell = CellAt(id.row, id.col);
    if (!cell || cell->text.isEmpty() || (cell->object && cell->object->GetRuntimeClass())) return {};
    const QFontMetrics fm(GetFont());
    // The same margins as in DrawCellText: a column 100 wide has room for 94 pixels of text.
    const int room = GetColumnWidth(id.col) - 2 * kGridTextMargin;
    return fm.horizontalAdvance(cell->text) > room ? cell->text : QString();
}

// ---------------------------------------------------------------- colours and look

void CGridCtrl::SetGridLines(bool on)
{
    if (on == m_gridLines) return;
    m_gridLines = on;
    Repaint();
}

void CGridCtrl::SetDefaultColours(COLORREF text, COLORREF back)
{
    m_text = text;
    m_back = back;
    if (!m_pWidget) return;
    QPalette palette = m_pWidget->palette();
    palette.setColor(QPalette::Base, QColorFromRef(back));
    palette.setColor(QPalette::Window, QColorFromRef(back));
    palette.setColor(QPalette::Text, QColorFromRef(text));
    m_pWidget->setPalette(palette);
    Repaint();
}

void CGridCtrl::UseDarkLook(const QFont& font)
{
    SetDefaultColours(GetDarkThemeColor(8), GetDarkThemeColor(5));
    m_font = font;
    m_fontSet = true;
    if (m_pWidget) m_pWidget->setFont(font);
    // The default heading height follows the font, so a change of font is a change of layout.
    LayoutChanged();
}

// Passes Return and Escape on to this window as WM_KEYDOWN, where OnKeyDown ends an open edit.
// Other messages are ignored.
void CGridCtrl::ForwardDialogKey(const MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
}

// ---------------------------------------------------------------- cells

CGridCellOptions& CGridCtrl::Options(Cell& cell)
{
    // Made at the first setting, so a cell without options costs one null pointer. Readers have to
    // allow for that null.
    if (!cell.extra) cell.extra = std::make_unique<CGridCellOptions>();
    return *cell.extra;
}

// Changing the kind drops the cell's object and its check mark. Fixed rows keep their cells as
// they are.
void CGridCtrl::SetCellKind(int nRow, int nCol, GridCellKind kind)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || nRow < m_fixedRows) return;
    cell->kind = kind;
    cell->object.reset();
    cell->check = false;
    if (kind == GridCellKind::Check) cell->text.clear();
    RedrawCell(nRow, nCol);
}

GridCellKind CGridCtrl::GetCellKind(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell ? cell->kind : GridCellKind::Text;
}

bool CGridCtrl::SetCellType(int nRow, int nCol, const CGridCellClass* cellClass)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell) return false;
    // The open editor belongs to the object about to be replaced, so it ends first and its text is
    // dropped.
    if (m_editCell == CCellID{nRow, nCol}) EndEditing(false);
    cell->kind = GridCellKind::Text;
    // A null class turns the cell back into a plain text cell.
    cell->object = cellClass ? cellClass->CreateObject() : nullptr;
    BindObject(*cell);
    RedrawCell(nRow, nCol);
    return true;
}

bool CGridCtrl::SetCellType(int nRow, int nCol, const QString& className)
{
    const CGridCellClass* cls = CGridCellClass::Find(className);
    // An unknown name leaves the cell unchanged and gives false; passing its null on would have
    // made the cell plain.
    return cls && SetCellType(nRow, nCol, cls);
}

// Gives the object its grid and the addresses of its cell's text and format. The addresses hold
// while the cell stays where it is in memory.
void CGridCtrl::BindObject(Cell& cell)
{
    if (!cell.object) return;
    cell.object->m_pGrid = this;
    cell.object->m_pText = &cell.text;
    cell.object->m_pFormat = &cell.format;
}

// Cells moved in memory (columns added or moved) tell their objects where they are now.
void CGridCtrl::BindObjects()
{
    for (Row& r : m_rows)
        for (Cell& c : r.cells)
            BindObject(c);
}

// A cell without an object gives the shared plain cell, which BindObject ties to no cell; text and
// format of such a cell are set through the grid.
CGridCell* CGridCtrl::GetCell(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    if (!cell) return nullptr;
    return cell->object ? cell->object.get() : &CGridCell::Plain();
}

// Stores and redraws without telling the parent, and does not look at the read-only state.
// EditCellText is the variant that notifies.
bool CGridCtrl::SetItemText(int nRow, int nCol, const QString& text)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell) return false;
    cell->text = text;
    RedrawCell(nRow, nCol);
    return true;
}

QString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell ? cell->text : QString();
}

// Spares the drawing code a copy of the text. The reference is good until the text changes or the
// cell moves.
const QString& CGridCtrl::ItemTextRef(int nRow, int nCol) const
{
    static const QString none;
    const Cell* cell = CellAt(nRow, nCol);
    return cell ? cell->text : none;
}

void CGridCtrl::SetItemData(int nRow, int nCol, quintptr data)
{
    if (Cell* cell = CellAt(nRow, nCol)) cell->data = data;
}

quintptr CGridCtrl::GetItemData(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell ? cell->data : 0;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    if (!cell) return 0;
    // Focus and selection are worked out at each call, so moving them needs no write to the cells.
    UINT state = cell->state;
    if (m_focus == CCellID{nRow, nCol}) state |= GVIS_FOCUSED;
    if (IsCellSelected(nRow, nCol)) state |= GVIS_SELECTED;
    return state;
}

void CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell) return;
    // The selected bit is ignored here, and the focused bit is turned into a call that also
    // selects the row.
    cell->state = state & ~(GVIS_FOCUSED | GVIS_SELECTED);
    if (state & GVIS_FOCUSED) SetFocusCell(nRow, nCol);
    RedrawCell(nRow, nCol);
}

void CGridCtrl::SetItemFormat(int nRow, int nCol, UINT format)
{
    if (Cell* cell = CellAt(nRow, nCol)) cell->format = format;
    RedrawCell(nRow, nCol);
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell ? cell->format : kGridDefaultFormat;
}

void CGridCtrl::SetItemReadOnly(int nRow, int nCol, bool readOnly)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || nRow < m_fixedRows) return;
    cell->state = readOnly ? cell->state | GVIS_READONLY : cell->state & ~GVIS_READONLY;
}

bool CGridCtrl::IsItemReadOnly(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    // A place outside the grid and a fixed row count as read-only, so EditCell and ToggleCheck
    // refuse them.
    return !cell || nRow < m_fixedRows || (cell->state & GVIS_READONLY);
}

void CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF colour)
{
    if (Cell* cell = CellAt(nRow, nCol)) cell->fg = colour;
    RedrawCell(nRow, nCol);
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell && cell->fg != kGridDefaultColour ? cell->fg : m_text;
}

void CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF colour)
{
    if (Cell* cell = CellAt(nRow, nCol)) cell->bg = colour;
    RedrawCell(nRow, nCol);
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell && cell->bg != kGridDefaultColour ? cell->bg : m_back;
}

// DT_LEFT is 0, so clearing the right and centre bits is what aligns to the left. The other format
// bits stay.
void CGridCtrl::SetItemRightAligned(int nRow, int nCol, bool right)
{
    if (Cell* cell = CellAt(nRow, nCol))
        SetItemFormat(nRow, nCol, (cell->format & ~(DT_RIGHT | DT_CENTER)) | (right ? DT_RIGHT : 0));
}

void CGridCtrl::SetCheck(int nRow, int nCol, bool on)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || cell->kind != GridCellKind::Check) return;
    cell->check = on;
    RedrawCell(nRow, nCol);
}

bool CGridCtrl::GetCheck(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell && cell->kind == GridCellKind::Check && cell->check;
}

void CGridCtrl::SetOptions(int nRow, int nCol, const QStringList& options)
{
    if (Cell* cell = CellAt(nRow, nCol)) Options(*cell).options = options;
}

QStringList CGridCtrl::GetOptions(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    if (!cell || !cell->extra) return {};
    QStringList options = cell->extra->options;
    // Sorts the copy; the list stored in the cell keeps its order.
    if (cell->extra->comboStyle == GRID_CBS_SORTED_DROPDOWNLIST) options.sort(Qt::CaseInsensitive);
    return options;
}

void CGridCtrl::SetComboStyle(int nRow, int nCol, UINT style)
{
    if (Cell* cell = CellAt(nRow, nCol)) Options(*cell).comboStyle = style;
}

UINT CGridCtrl::GetComboStyle(int nRow, int nCol) const
{
    const Cell* cell = CellAt(nRow, nCol);
    return cell && cell->extra ? cell->extra->comboStyle : 0;
}

void CGridCtrl::SetDoubleFormat(int nRow, int nCol, int decimals, bool negatives)
{
    if (Cell* cell = CellAt(nRow, nCol)) {
        Options(*cell).decimals = decimals;
        Options(*cell).negatives = negatives;
    }
}

void CGridCtrl::SetPriceSteps(int nRow, int nCol, double step, double shiftStep, double sideStep, double shiftSideStep)
{
    if (Cell* cell = CellAt(nRow, nCol)) {
        Options(*cell).step = step;
        Options(*cell).shiftStep = shiftStep;
        Options(*cell).sideStep = sideStep;
        Options(*cell).shiftSideStep = shiftSideStep;
    }
}

// ---------------------------------------------------------------- focus and selection

CCellID CGridCtrl::GetFocusCell() const
{
    return m_focus;
}

bool CGridCtrl::IsMenuKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && (key.modifiers() & Qt::ShiftModifier));
}

// Where a menu opened by the keyboard appears: the middle of the focus cell in screen coordinates.
// Without a focus the indexes are raised to 0. The view has to exist.
QPoint CGridCtrl::FocusMenuPoint() const
{
    const QRect cell = GetCellRect(std::max(m_focus.row, 0), std::max(m_focus.col, 0));
    return GetViewport()->mapToGlobal(cell.center());
}

void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    // A fixed row, a row past the end or a grid without columns leaves focus and selection as they
    // were.
    if (nRow < m_fixedRows || nRow >= GetRowCount() || GetColumnCount() == 0) return;
    // Just the column is brought into range, so a call with column 99 of 5 focuses column 4.
    m_focus = {nRow, std::clamp(nCol, 0, GetColumnCount() - 1)};
    // A row at a time is selected, as the settings pages show it.
    ClearPickedRows();
    m_selMin = {nRow, 0};
    m_selMax = {nRow, GetColumnCount() - 1};
    EnsureVisible(m_focus.row, m_focus.col);
    Repaint();
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    ClearPickedRows();
    // The old selection goes even when the new range is refused, which makes a call with an
    // impossible range a way to clear it.
    m_selMin = m_selMax = {};
    if (minRow >= m_fixedRows && maxRow < GetRowCount() && minRow <= maxRow && minCol <= maxCol) {
        m_selMin = {minRow, minCol};
        m_selMax = {maxRow, maxCol};
    }
    Repaint();
}

void CGridCtrl::ClearPickedRows()
{
    // The counter spares a walk over the rows on each focus move.
    if (m_pickedRows == 0) return;
    for (Row& row : m_rows)
        row.picked = false;
    m_pickedRows = 0;
}

// Selects rows that need not be neighbours, in place of the rectangle. Rows out of range are
// skipped, and so is a row named twice, so the counter rises once for each row marked.
void CGridCtrl::SelectRows(std::span<const int> rows)
{
    ClearPickedRows();
    m_selMin = m_selMax = {};
    for (int r : rows)
        if (r >= m_fixedRows && r < GetRowCount() && !m_rows[size_t(r)].picked) {
            m_rows[size_t(r)].picked = true;
            ++m_pickedRows;
        }
    Repaint();
}

// A cell is selected through its picked row or by lying in the rectangle, both corners included.
bool CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    if (m_pickedRows > 0 && nRow >= m_fixedRows && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount() &&
        m_rows[size_t(nRow)].picked)
        return true;
    return m_selMin.IsValid() && nRow >= m_selMin.row && nRow <= m_selMax.row && nCol >= m_selMin.col &&
           nCol <= m_selMax.col;
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!m_view || nRow < m_fixedRows || nRow >= GetRowCount()) return;
    const QSize view = m_view->viewport()->size();
    QScrollBar* v = m_view->verticalScrollBar();
    // Scroll positions count from the first row that scrolls, hence the fixed height comes off.
    const int top = RowTop(nRow) - FixedHeight();
    const int bottom = top + GetRowHeight(nRow);
    const int room = view.height() - FixedHeight();
    // Scrolls as little as needed. With room for 300 at position 0, a row from 310 to 340 moves
    // the position to 40 and a row already in sight moves nothing.
    if (top < v->value())
        v->setValue(top);
    else if (bottom > v->value() + room)
        v->setValue(bottom - room);
    if (nCol >= m_fixedCols && nCol < GetColumnCount()) {
        QScrollBar* h = m_view->horizontalScrollBar();
        const int left = ColLeft(nCol) - FixedWidth();
        const int right = left + GetColumnWidth(nCol);
        const int roomW = view.width() - FixedWidth();
        // A column wider than the room shows its left part: from 100 to 400 with room for 200 the
        // choice is between 100 and 200, and the smaller one is taken.
        if (left < h->value())
            h->setValue(left);
        else if (right > h->value() + roomW)
            h->setValue(std::min(left, right - roomW));
    }
}

// Sorts the rows below the fixed ones. The order is found first on indexes while the rows stay
// put, so less is given the indexes from before the sort and can read the cells through them.
void CGridCtrl::SortRows(const std::function<bool(int rowA, int rowB)>& less)
{
    const int n = GetRowCount();
    if (n - m_fixedRows < 2) return;
    // Ended while the edit cell still names the right row; its text is kept and takes part in the
    // sort.
    if (IsEditing()) EndEditing(true);
    std::vector<int> order(size_t(n - m_fixedRows));
    std::iota(order.begin(), order.end(), m_fixedRows);
    std::stable_sort(order.begin(), order.end(), less);
    // Holds the new index of each old row. With one fixed row and the order 3, 1, 2, row 3 goes to
    // 1, row 1 to 2 and row 2 to 3.
    std::vector<int> where(static_cast<size_t>(n), 0);
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        where[size_t(order[i])] = m_fixedRows + int(i);
        rows.push_back(std::move(m_rows[size_t(order[i])]));
    }
    // Moving a row hands over its block of cells without moving the cells, so bound objects stay
    // valid here as well.
    std::move(rows.begin(), rows.end(), m_rows.begin() + m_fixedRows);
    for (CCellID* id : {&m_focus, &m_selMin, &m_selMax})
        if (id->IsValid() && id->row >= m_fixedRows) id->row = where[size_t(id->row)];
    // The two ends followed their own rows and may have changed places; IsCellSelected needs the
    // smaller row first.
    if (m_selMin.row > m_selMax.row) std::swap(m_selMin.row, m_selMax.row);
    LayoutChanged();
}

// Compares by character code, not by number or language: 10 comes before 9. Descending order swaps
// the two sides, so equal texts keep their order both ways.
void CGridCtrl::SortTextItems(int nCol, bool ascending)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return;
    SortRows([this, nCol, ascending](int a, int b) {
        const QString& ta = m_rows[size_t(a)].cells[size_t(nCol)].text;
        const QString& tb = m_rows[size_t(b)].cells[size_t(nCol)].text;
        return ascending ? ta < tb : tb < ta;
    });
}

// Lays each open node's nested grid over the rows of its children. A layout change walks the whole
// grid and learns whether there are nested grids and how far they reach; a scroll uses that
// knowledge to look at a few rows.
void CGridCtrl::PlaceNestedGrids(bool scrolled)
{
    if (!m_view || m_layoutHeld) return;
    // The last full walk found no nested grid, so scrolling costs nothing more.
    if (scrolled && !m_nestedKnown) return;
    if (!scrolled) {
        // Only a grid that holds nested grids looks for their nodes.
        const QObjectList& children = m_view->viewport()->children();
        if (!m_nestedMaker &&
            std::none_of(children.begin(), children.end(), [](QObject* o) { return dynamic_cast<CGridView*>(o); }))
            return;
    }
    const int viewHeight = m_view->viewport()->height();
    // A scroll places the nodes near the rows in sight (a node's children reach at most m_nestedSpan
    // rows down) and hides what left the sight; a layout change walks every row.
    int firstRow = m_fixedRows, lastRow = GetRowCount() - 1;
    if (scrolled) {
        EnsureRowTops();
        const auto rowAt = [this](int y) {
            const auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
            return int(it - m_rowTops.begin()) - 1;
        };
        // With row 20 first in sight and a span of 3 the walk starts at 16, so a node in row 17
        // whose children fill 18 to 20 is still found.
        firstRow = std::max(m_fixedRows, rowAt(ScrollY() + FixedHeight()) - m_nestedSpan - 1);
        lastRow = std::min(GetRowCount() - 1, rowAt(ScrollY() + viewHeight) + 1);
    } else {
        m_nestedSpan = 0;
        m_nestedKnown = false;
    }
    std::vector<QPointer<QWidget>> shown;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < GetColumnCount(); ++c) {
            const Cell& cell = m_rows[size_t(r)].cells[size_t(c)];
            auto* node = dynamic_cast<CGridCellNode*>(cell.object.get());
            if (!node || !node->m_pNestedGrid) continue;
            const int children = std::max(0, node->m_nChildCount);
            if (!scrolled) {
                m_nestedKnown = true;
                m_nestedSpan = std::max(m_nestedSpan, children);
            }
            const bool open = node->m_bIsNode && node->m_bExpanded && children > 0;
            // Under the node row: the rows of its children, from the node's column to the right.
            const QRect first = GetCellRect(std::min(r + 1, GetRowCount() - 1), c);
            // For a node in row 4 with 3 children the nested grid runs from the top of row 5 to
            // the top of row 8. The end is held to the last row when fewer rows follow.
            const int top = RowTop(r + 1) - ScrollY();
            const int bottom = RowTop(std::min(r + 1 + children, GetRowCount())) - ScrollY();
            if (!node->m_pNestedGrid->GetWidget()) {
                // A nested grid without a widget gets one from m_nestedMaker when it first comes
                // into sight, so closed or distant nodes cost no widget.
                const bool inSight = open && bottom > FixedHeight() && top < viewHeight && !first.isNull();
                if (!inSight || !m_nestedMaker || !m_nestedMaker(*node->m_pNestedGrid)) continue;
            }
            QWidget* nested = node->m_pNestedGrid->GetWidget();
            if (!nested) continue;
            if (!open) {
                nested->hide();
                continue;
            }
            // The nested grid begins one column to the right of its node, and a fixed column is
            // not shifted by the scroll.
            const int left = ColLeft(c + 1) - (c + 1 >= m_fixedCols ? ScrollX() : 0);
            const int right = ColLeft(GetColumnCount()) - ScrollX();
            // With a cut set, the width is the sum of the columns less the cut; otherwise it
            // reaches to the right edge of the last column.
            const int width = m_nestedWidthCut >= 0 ? std::max(0, ColLeft(GetColumnCount()) - m_nestedWidthCut)
                                                    : right - left;
            nested->setGeometry(QRect(left, top, width, bottom - top));
            const bool visible = bottom > FixedHeight() && top < viewHeight && !first.isNull();
            nested->setVisible(visible);
            if (visible) shown.emplace_back(nested);
        }
    }
    // A partial walk does not meet the nodes that have left its range, so what was shown before
    // and is not shown now is hidden here. The QPointers turn null for widgets deleted in the
    // meantime.
    if (scrolled)
        for (const QPointer<QWidget>& w : m_nestedShown)
            if (w && std::find(shown.begin(), shown.end(), w) == shown.end()) w->hide();
    m_nestedShown = std::move(shown);
}

// Brings along what lies over the cells, namely nested grids and the open kind editor, then tells
// the parent about a vertical scroll.
void CGridCtrl::OnViewScrolled(bool vertical)
{
    PlaceNestedGrids(true);
    if (CWnd* editor = KindEditor()) editor->MoveWindow(GetCellRect(m_editCell.row, m_editCell.col));
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!vertical || !parent) return;
    // The cell just below and right of the fixed part is the first one in sight. When there is
    // none there, the first scrolling row is reported.
    const int top = std::max(m_fixedRows, GetCellFromPt(QPoint(FixedWidth(), FixedHeight())).row);
    // Posted, not sent, so the parent acts after the scrolling is done. The high word carries the
    // row index, not a pixel position.
    parent->PostMessage(WM_VSCROLL, WPARAM(m_nID), MAKELPARAM(unsigned(SB_THUMBPOSITION), unsigned(top)));
}

// ---------------------------------------------------------------- mouse and keys

void CGridCtrl::ToggleCheck(int nRow, int nCol)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || cell->kind != GridCellKind::Check || IsItemReadOnly(nRow, nCol) || cell->object) return;
    cell->check = !cell->check;
    RedrawCell(nRow, nCol);
}

// Returns false when the gesture is not a column drag, and the caller then treats it as a click.
// Once it is a drag from one heading to another column it returns true, even if MoveColumn
// refuses.
bool CGridCtrl::OnViewHeaderDrag(QPoint from, QPoint to)
{
    if (!m_columnsMovable || m_fixedRows == 0) return false;
    const CCellID a = GetCellFromPt(from);
    const CCellID b = GetCellFromPt(to);
    if (!a.IsValid() || !b.IsValid() || a.row >= m_fixedRows || a.col == b.col) return false;
    const HWND self = GetSafeHwnd();
    // MoveColumn notifies the parent, whose handler may destroy this grid. The handle saved before
    // tells whether the members may still be used.
    if (!MoveColumn(a.col, b.col) || !CWnd::FromHandle(self)) return true;
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
        parent->PostMessage(WM_GRID_COLUMN_DRAGGED, WPARAM(m_nID), MAKELPARAM(unsigned(a.col), unsigned(b.col)));
    return true;
}

int CGridCtrl::ColumnEdgeAt(QPoint point) const
{
    constexpr int slack = 3;
    if (!m_columnsResizable || m_fixedRows == 0 || point.y() < 0 || point.y() >= FixedHeight()) return -1;
    int found = -1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (m_colWidths[size_t(c)] <= 0) continue;
        const int right = ColLeft(c + 1) - (c >= m_fixedCols ? ScrollX() : 0);
        // The last match wins. With edges at 100 and 104, a press at 102 is near both and takes
        // the right-hand column, so a column narrowed to 4 pixels can be widened again.
        if (std::abs(point.x() - right) <= slack) found = c;
    }
    return found;
}

void CGridCtrl::OnViewColumnSized(int nCol, int width, bool ended)
{
    if (nCol < 0 || nCol >= GetColumnCount()) return;
    // A column sized by hand keeps a few pixels: it is hidden only through the settings.
    SetColumnWidth(nCol, std::max(4, width));
    if (ended) SendGridNotify(GVN_COLUMNRESIZED, 0, nCol);
}

void CGridCtrl::OnViewClick(QPoint point, bool doubleClick)
{
    const CCellID id = GetCellFromPt(point);
    if (!id.IsValid() || id.row < m_fixedRows) return;
    // Read before SetFocusCell changes it: a single click opens the editor only on the cell that
    // already had the focus.
    const bool wasFocus = m_focus == id;
    // The notification below may end in the grid's destruction; this local copy is what can still
    // be looked up afterwards.
    const HWND self = GetSafeHwnd();
    if (m_view) m_view->setFocus(Qt::MouseFocusReason);
    SetFocusCell(id.row, id.col);
    const Cell* cell = CellAt(id.row, id.col);
    if (cell->kind == GridCellKind::Check && !cell->object) {
        if (!doubleClick) { // the second click of a double-click toggles on its own release
            ToggleCheck(id.row, id.col);
            SendGridNotify(NM_CLICK, id.row, id.col);
        } else {
            SendGridNotify(NM_DBLCLK, id.row, id.col);
        }
        return;
    }
    SendGridNotify(doubleClick ? NM_DBLCLK : NM_CLICK, id.row, id.col);
    if (!CWnd::FromHandle(self)) return;
    // A first click just moves the focus here. A click on the focused cell or a double-click goes
    // on to edit.
    if (doubleClick || wasFocus) EditCell(id.row, id.col, GRID_EDIT_CLICK);
}

void CGridCtrl::OnViewRightClick(QPoint point)
{
    const CCellID id = GetCellFromPt(point);
    // A click beside the cells is reported too, with -1 for row and column, and the focus does not
    // move.
    SendGridNotify(NM_RCLICK, id.IsValid() ? id.row : -1, id.IsValid() ? id.col : -1);
}

namespace {
// The grid's drops go to its parent.
class CGridDropTarget : public CDropTarget {
public:
    explicit CGridDropTarget(CGridCtrl& grid) : m_grid(grid) {}
    bool OnDrop(CWnd*, const QString& text, UINT effect, QPoint point) override
    {
        return m_grid.OnViewDrop(text, effect, point);
    }

private:
    CGridCtrl& m_grid;
};
} // namespace

void CGridCtrl::EnableDragAndDrop(bool enable)
{
    m_dragEnabled = enable;
    if (!enable) {
        m_dropTarget.reset();
        return;
    }
    // The target is made once and kept while dropping is enabled. It refers back to this grid,
    // which owns it.
    if (!m_dropTarget) m_dropTarget = std::make_unique<CGridDropTarget>(*this);
    m_dropTarget->Register(this);
}

bool CGridCtrl::OnViewDrop(const QString& text, UINT effect, QPoint point)
{
    QWidget* viewport = GetViewport();
    // The drop point counts from the whole widget, while cells are found from the viewport inside
    // its frame.
    const QPoint at = viewport && GetWidget() ? viewport->mapFrom(GetWidget(), point) : point;
    const CCellID id = GetCellFromPt(at);
    NM_GRIDDROP nm;
    nm.iRow = id.IsValid() ? id.row : -1;
    nm.iColumn = id.IsValid() ? id.col : -1;
    nm.text = text;
    nm.effect = effect;
    SendNotifyToParent(nm.hdr, GVN_DROP);
    // The parent sets this field in the record during the send, so it can be read as soon as the
    // call returns.
    return nm.taken;
}

void CGridCtrl::OnViewDragMove(QPoint from, QPoint to)
{
    // A hand that shakes a little during a click is not a drag, so the pointer has to pass the
    // platform's drag distance first.
    if (!m_dragEnabled || m_dragBegun || (to - from).manhattanLength() < QApplication::startDragDistance()) return;
    // The cell is the one under the press, not the one the pointer has reached by now.
    const CCellID id = GetCellFromPt(from);
    if (!id.IsValid() || id.row < m_fixedRows) return;
    // Set before the notification, so that further moves, even some arriving while the handler
    // runs, do not begin a second drag.
    m_dragBegun = true;
    SendGridNotify(GVN_BEGINDRAG, id.row, id.col);
}

// Returns true when the key was used, and false lets the view handle it. Movement goes through
// SetFocusCell, so each step also selects the row and scrolls to it.
bool CGridCtrl::OnViewKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    if (IsEditing()) return true; // a key the editor left goes no further
    if (!m_focus.IsValid()) {
        // Without a focus the up and down keys start at the first cell that is not fixed; other
        // keys are left to the view.
        if (GetRowCount() > m_fixedRows && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            SetFocusCell(m_fixedRows, m_fixedCols);
            return true;
        }
        return false;
    }
    const int row = m_focus.row;
    const int col = m_focus.col;
    // Walks from r in steps of 1 or -1 past hidden rows. It gives -1 at either end, and the
    // callers then keep the focus where it is.
    auto nextVisible = [this](int r, int step) {
        for (r += step; r >= m_fixedRows && r < GetRowCount(); r += step)
            if (GetRowHeight(r) > 0) return r;
        return -1;
    };
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int r = nextVisible(row, key == Qt::Key_Up ? -1 : 1);
        if (r >= 0) SetFocusCell(r, col);
        return true;
    }
    case Qt::Key_Left:
        if (col > 0) SetFocusCell(row, col - 1);
        return true;
    case Qt::Key_Right:
        if (col + 1 < GetColumnCount()) SetFocusCell(row, col + 1);
        return true;
    case Qt::Key_Home:
        if (mods & Qt::ControlModifier) {
            // Starting one place outside the rows makes the first or last row itself a candidate,
            // in case it is not hidden.
            if (const int r = nextVisible(m_fixedRows - 1, 1); r >= 0) SetFocusCell(r, col);
        } else {
            SetFocusCell(row, m_fixedCols);
        }
        return true;
    case Qt::Key_End:
        if (mods & Qt::ControlModifier) {
            if (const int r = nextVisible(GetRowCount(), -1); r >= 0) SetFocusCell(r, col);
        } else {
            SetFocusCell(row, GetColumnCount() - 1);
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // In a viewport 330 high with headings of 30 and rows of 30 a page is 10 rows. At least
        // one row is moved, even when the view is lower than its headings.
        const int page =
            m_view ? std::max(1, (m_view->viewport()->height() - FixedHeight()) / std::max(1, GetDefaultRowHeight()))
                   : 10;
        const int step = key == Qt::Key_PageUp ? -1 : 1;
        int r = row;
        // Counts rows that can be seen, not hidden ones, and stops at the last one before the end.
        for (int i = 0; i < page; ++i) {
            const int next = nextVisible(r, step);
            if (next < 0) break;
            r = next;
        }
        SetFocusCell(r, col);
        return true;
    }
    case Qt::Key_Space:
        if (GetCellKind(row, col) == GridCellKind::Check && !CellAt(row, col)->object) {
            if (!IsItemReadOnly(row, col)) {
                ToggleCheck(row, col);
                SendGridNotify(NM_CLICK, row, col);
            }
            return true;
        }
        break;
    case Qt::Key_F2: EditCell(row, col, GRID_EDIT_CLICK); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: EditCell(row, col, VK_RETURN); return true;
    default: break;
    }
    // A printable character opens the editor and is handed to it, so the first key typed is not
    // lost. Combinations with Ctrl or Alt stay free for shortcuts.
    if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        EditCell(row, col, text.at(0).unicode());
        return true;
    }
    return false;
}

// Return keeps the text of an open edit and Escape puts the old one back. Without an edit both go
// on to the base class.
void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsEditing() && (nChar == UINT(VK_RETURN) || nChar == UINT(VK_ESCAPE))) {
        EndEditing(nChar == UINT(VK_RETURN));
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- in-place editing

bool CGridCtrl::EditCell(int nRow, int nCol, UINT nChar)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || nRow < m_fixedRows || !m_editable || IsItemReadOnly(nRow, nCol)) return false;
    // One edit is open at a time, and the earlier one is kept, not dropped.
    if (IsEditing()) EndEditing(true);
    SetFocusCell(nRow, nCol);
    if (cell->object) {
        // Set before the editor opens, because the editor may finish inside Edit and its report is
        // accepted only for the edit cell.
        m_editCell = {nRow, nCol};
        m_editStartText = cell->text;
        const QRect rect = GetCellRect(nRow, nCol);
        cell->object->Edit(*this, nRow, nCol, rect, rect.topLeft(), UINT(m_nID), nChar);
        // No window means that the cell opened nothing or has finished already, so the edit is
        // closed here.
        if (!cell->object->GetEditWnd()) m_editCell = {};
        return IsEditing();
    }
    if (cell->kind == GridCellKind::Check) return false;
    return StartKindEditor(nRow, nCol, nChar);
}

// A kind's cell edits with the editor of its cell class.
bool CGridCtrl::StartKindEditor(int nRow, int nCol, UINT nChar)
{
    if (!m_view) return false;
    const Cell& cell = *CellAt(nRow, nCol);
    // Stands in for a cell without options, so the code below need not test for them. It has to
    // outlive the reference that may point to it.
    const CGridCellOptions none;
    const CGridCellOptions& o = cell.extra ? *cell.extra : none;
    const QRect rect = GetCellRect(nRow, nCol);
    const bool right = GetItemFormat(nRow, nCol) & DT_RIGHT;
    m_editCell = {nRow, nCol};
    m_editStartText = cell.text;
    CWnd* editor = nullptr;
    switch (cell.kind) {
    case GridCellKind::Check: m_editCell = {}; return false;
    case GridCellKind::Combo:
    case GridCellKind::ComboPrice: {
        // Leaves the editor null for a typed key or Return, and the end of the function then
        // clears the edit cell and gives false.
        if (nChar != GRID_EDIT_CLICK) break; // only a click opens a list
        const bool price = cell.kind == GridCellKind::ComboPrice;
        // A combo kind is a list only unless its style says editable; a price combo is editable.
        const UINT kind = o.comboStyle & ~GRID_CBS_UPPERCASE;
        // GRID_CBS_UPPERCASE is a flag beside the style value and was taken off for the
        // comparison; it is added back below as CBS_UPPERCASE.
        UINT style = price || kind == GRID_CBS_DROPDOWN ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
        if (!price && kind == GRID_CBS_SORTED_DROPDOWNLIST) style |= CBS_SORT;
        if (o.comboStyle & GRID_CBS_UPPERCASE) style |= CBS_UPPERCASE;
        CInPlaceList* list = CGridCellCombo::OpenList(*this, nRow, nCol, rect, UINT(m_nID), style, o.options,
                                                      price ? CInPlaceList::ModePrice : CInPlaceList::ModePlain);
        if (list && price) {
            // The price steps are handed over after opening, as they belong to the list's edit
            // field.
            list->GetComboEdit().SetStep(o.step);
            list->GetComboEdit().SetShiftStep(o.shiftStep);
            list->GetComboEdit().SetSideStep(o.sideStep);
            list->GetComboEdit().SetShiftSideStep(o.shiftSideStep);
            list->GetComboEdit().SetAllowNegative(o.negatives);
        }
        editor = list;
        break;
    }
    case GridCellKind::Double:
        editor = CInPlaceEdit::OpenOver(*this, nRow, nCol, rect, UINT(m_nID), right ? ES_RIGHT : 0, nChar,
                                        CInPlaceEdit::ModeDecimal, o.decimals, o.negatives);
        break;
    case GridCellKind::Upper:
    case GridCellKind::Text:
        editor = CInPlaceEdit::OpenOver(*this, nRow, nCol, rect, UINT(m_nID),
                                        (right ? ES_RIGHT : 0) | (cell.kind == GridCellKind::Upper ? ES_UPPERCASE : 0),
                                        nChar, CInPlaceEdit::ModeText);
        break;
    }
    // The editor may have ended at once (its first character); a list is watched by its handle.
    m_kindEditor = editor && CWnd::FromHandle(editor->GetSafeHwnd()) == editor ? editor->GetSafeHwnd() : 0;
    // With no editor left the cell counts as not edited, so its text is drawn again and keys reach
    // the grid.
    if (!m_kindEditor) m_editCell = {};
    Repaint();
    return IsEditing();
}

bool CGridCtrl::IsEditing() const
{
    return m_editCell.IsValid();
}

// The window is looked up by its handle each time, so an editor that has been destroyed gives null
// and not a stale pointer.
CWnd* CGridCtrl::KindEditor() const
{
    return m_kindEditor && m_editCell.IsValid() ? CWnd::FromHandle(m_kindEditor) : nullptr;
}

QWidget* CGridCtrl::GetEditWidget() const
{
    if (!m_editCell.IsValid()) return nullptr;
    CWnd* wnd = KindEditor();
    // An editable list keeps the typing in an inner field, which is the widget wanted here; a list
    // without one stands for itself.
    if (auto* list = dynamic_cast<CInPlaceList*>(wnd); list && list->GetEditField()) wnd = list->GetEditField();
    if (!wnd) {
        const Cell* cell = CellAt(m_editCell.row, m_editCell.col);
        wnd = cell && cell->object ? cell->object->GetEditWnd() : nullptr;
    }
    return wnd ? wnd->GetWidget() : nullptr;
}

// Ends the edit from the grid's side. Normally the editor reports back through OnNotify and
// ApplyEndEdit while this runs, and the lines after it make sure the edit is closed even without a
// report.
void CGridCtrl::EndEditing(bool keep)
{
    if (!IsEditing()) return;
    // Copied because the editor's report clears m_editCell before this method is done with it.
    const CCellID id = m_editCell;
    // An edit dropped ends with its starting text (in a text editor, put back before it reports).
    if (!keep) {
        CWnd* field = KindEditor();
        if (const Cell* cell = CellAt(id.row, id.col); !field && cell && cell->object)
            field = cell->object->GetEditWnd();
        // With the starting text back in the field, the report brings no change and ApplyEndEdit
        // sends no GVN_ENDLABELEDIT for a dropped edit.
        if ((dynamic_cast<CEdit*>(field) || dynamic_cast<CComboBox*>(field)) && field->IsCreated())
            field->SetWindowText(m_editStartText);
    }
    if (CWnd* editor = KindEditor()) {
        // The editor reports its end (a loss of focus: its text).
        if (auto* edit = dynamic_cast<CInPlaceEdit*>(editor))
            edit->FinishEdit();
        else if (auto* list = dynamic_cast<CInPlaceList*>(editor))
            list->FinishEdit();
    } else if (const Cell* cell = CellAt(id.row, id.col); cell && cell->object) {
        cell->object->EndEdit();
    }
    m_kindEditor = 0;
    m_editCell = {};
    // Covers editors that take no window text: whatever was reported, the cell ends with the text
    // it started with.
    if (!keep) SetItemText(id.row, id.col, m_editStartText);
}

bool CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Takes the report of this grid's own editor. The same code coming from this or another grid,
    // such as a nested one, tells of an edit already applied there and goes on to the base class.
    if (hdr && hdr->code == GVN_ENDLABELEDIT && m_editCell.IsValid() && hdr->hwndFrom != GetSafeHwnd() &&
        !dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom))) {
        // One editor is open at a time: its record is for the cell being edited, which may have
        // moved with rows inserted or sorted since the editor opened.
        GV_ITEM item = reinterpret_cast<GV_DISPINFO*>(lParam)->item;
        item.row = m_editCell.row;
        item.col = m_editCell.col;
        ApplyEndEdit(item);
        return true;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// Writes the result of an edit into the cell and then does what follows from it, in a fixed order:
// object told, keyboard focus back, parent told, focus cell moved.
void CGridCtrl::ApplyEndEdit(const GV_ITEM& item)
{
    const CCellID id{item.row, item.col};
    // An editor may report twice, by its key and again as it loses the focus. The first report
    // clears m_editCell, so the second one stops here.
    if (!(id == m_editCell)) return;
    // Cleared before the cell is redrawn and the parent is told, so the cell draws its text and a
    // handler may open the next editor.
    m_editCell = {};
    m_kindEditor = 0;
    Cell* cell = CellAt(id.row, id.col);
    if (!cell) return;
    // The low 16 bits are the key that ended the edit, and 0 means that no key did. Bit 0x10000
    // asks MoveFocusByKey to go backwards.
    const UINT key = UINT(item.lParam);
    const QString text = (key & 0xFFFF) == VK_ESCAPE ? m_editStartText : item.strText;
    const bool changed = cell->text != text;
    cell->text = text;
    if (cell->object) cell->object->OnEndEdit();
    // Without a key the keyboard focus may already be somewhere else, and it is not pulled back.
    if (m_view && key != 0) m_view->setFocus(Qt::OtherFocusReason);
    RedrawCell(id.row, id.col);
    if (changed) SendGridNotify(GVN_ENDLABELEDIT, id.row, id.col);
    // Comes after the notification, so the parent sees the edited cell still in focus.
    MoveFocusByKey(key);
}

void CGridCtrl::MoveFocusByKey(UINT key)
{
    if (!m_focus.IsValid()) return;
    const bool back = (key & 0x10000) || ((key & 0xFFFF) == UINT(VK_TAB) && Keys::IsKeyDown(VK_SHIFT));
    switch (key & 0xFFFF) {
    case VK_TAB: {
        int r = m_focus.row;
        // Past the last column the focus wraps to the next row: with 5 columns, one of them fixed,
        // Tab in row 2, column 4 goes to row 3, column 1. Backwards from column 1 it goes to
        // column 4 of the row above. The first and last rows hold it.
        int c = m_focus.col + (back ? -1 : 1);
        if (c >= GetColumnCount()) {
            c = m_fixedCols;
            r = std::min(r + 1, GetRowCount() - 1);
        } else if (c < m_fixedCols) {
            c = GetColumnCount() - 1;
            r = std::max(r - 1, m_fixedRows);
        }
        SetFocusCell(r, c);
        break;
    }
    // The arrows and page keys go the way of keys pressed in the view. That works because
    // ApplyEndEdit has closed the edit by now; OnViewKey swallows keys while one is open.
    case VK_LEFT: OnViewKey(Qt::Key_Left, {}, {}); break;
    case VK_RIGHT: OnViewKey(Qt::Key_Right, {}, {}); break;
    case VK_UP: OnViewKey(Qt::Key_Up, {}, {}); break;
    case VK_DOWN: OnViewKey(Qt::Key_Down, {}, {}); break;
    case VK_PRIOR: OnViewKey(Qt::Key_PageUp, {}, {}); break;
    case VK_NEXT: OnViewKey(Qt::Key_PageDown, {}, {}); break;
    default: break;
    }
}

// Sets a text as if the user had typed it: the parent gets GVN_ENDLABELEDIT when the text really
// changes. No editor opens and the focus stays, and fixed rows are left alone.
void CGridCtrl::EditCellText(int nRow, int nCol, const QString& text)
{
    Cell* cell = CellAt(nRow, nCol);
    if (!cell || nRow < m_fixedRows) return;
    const bool changed = cell->text != text;
    cell->text = text;
    RedrawCell(nRow, nCol);
    if (changed) SendGridNotify(GVN_ENDLABELEDIT, nRow, nCol);
}
