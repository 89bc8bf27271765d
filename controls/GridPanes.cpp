/*
 * Turns a table of column types and widths into a live grid and back, and supplies the panes that
 * hold such grids. Stored lists are laid over the defaults and normalized, the grid is built from
 * the result, and its order and widths are collected again for saving. The column type links both
 * sides: it indexes the heading tables and is kept in the heading cells' item data. The mouse
 * classes remember the pressed column from press to release.
 */
#include "controls/GridPanes.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/Splitter.h"
#include "protocol/texts/OrderTexts.h"

namespace GridPane {

// The build is asked at each conversion, so the constexpr colours stay valid for both. In the
// unskinned build TextColour, with index 8, comes from GetDarkThemeColor(8) and its 0 is ignored,
// while BuyColour has index -1 and gives RGB(0, 0, 255).
PaneColour::operator COLORREF() const
{
    if (!IsUnskinnedBuild()) return standard;
    return systemIndex >= 0 ? GetDarkThemeColor(systemIndex) : unskinned;
}

COLORREF SideColour(char side)
{
    // Going through quint8 first keeps a char above 127 from being sign-extended into another
    // char16_t.
    const QString sideText = GetSideName(char16_t(quint8(side)));
    if (sideText.contains(QLatin1String("BUY"))) return BuyColour;
    if (sideText.contains(QLatin1String("SELL"))) return SellColour;
    return ShortColour;
}

Columns DefaultColumns(std::span<const int> defaultWidths)
{
    Columns columns;
    columns.reserve(defaultWidths.size());
    for (size_t type = 0; type < defaultWidths.size(); ++type)
        columns.emplace_back(int(type), defaultWidths[type]);
    return columns;
}

// With count 4, the entries (2, 50), (7, 30), (2, 90), (0, -5) become (2, 50), (0, 0), (1, 0), (3,
// 0): the first of a repeat wins and a negative width turns to 0. The count sizes the vectors, so
// it must not be negative.
void Normalize(Columns& columns, int count)
{
    std::vector<bool> seen(size_t(count), false);
    Columns kept;
    kept.reserve(size_t(count));
    for (const CJuxColumn& c : columns) {
        if (c.m_nId < 0 || c.m_nId >= count || seen[size_t(c.m_nId)]) continue;
        seen[size_t(c.m_nId)] = true;
        kept.emplace_back(c.m_nId, std::max(0, c.m_nWidth));
    }
    for (int type = 0; type < count; ++type)
        if (!seen[size_t(type)]) kept.emplace_back(type, 0);
    columns = std::move(kept);
}

Columns ReadColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                    std::span<const int> defaultWidths)
{
    Columns columns = DefaultColumns(defaultWidths);
    const int count = int(columns.size());
    CSettingsStore::ReadColumnOrder(section, colsKey, QString(), file, columns.data(), count);
    // A width list without an order list keeps the type order; widths follow the order read.
    Columns widths = columns;
    // The order read may put another type at a position, so the default width is looked up again
    // by type. With defaults 50, 80, 60 and the order 2, 0, 1 the widths start as 60, 50, 80; an
    // id out of range gets 0 until Normalize drops it.
    for (CJuxColumn& c : widths)
        c.m_nWidth = c.m_nId >= 0 && c.m_nId < count ? defaultWidths[size_t(c.m_nId)] : 0;
    CSettingsStore::ReadColumnWidths(section, widthsKey, file, widths.data(), count);
    Normalize(widths, count);
    return widths;
}

void WriteColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                  const Columns& columns)
{
    CSettingsStore::WriteColumnOrder(section, colsKey, file, columns.data(), int(columns.size()));
    CSettingsStore::WriteColumnWidths(section, widthsKey, file, columns.data(), int(columns.size()), true);
}

// Both headings and rightAligned are indexed by type, so rightAligned needs at least as many
// entries as headings.
void SetupGrid(CGridCtrl& grid, const Columns& columns, std::span<const UINT> headings,
               std::span<const bool> rightAligned, std::vector<int>& indexOfType)
{
    indexOfType.assign(headings.size(), -1);
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(int(columns.size()));
    grid.SetHeaderRowHeight(grid.GetDefaultRowHeight() * 144 / 100);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int type = columns[i].m_nId;
        if (type < 0 || type >= int(headings.size())) continue;
        indexOfType[size_t(type)] = int(i);
        grid.SetItemText(0, int(i), LoadResString(headings[size_t(type)]));
        // HeadingColumns reads this type back; it still identifies the column after the grid has
        // moved it.
        grid.SetItemData(0, int(i), quintptr(type));
        grid.SetItemRightAligned(0, int(i), rightAligned[size_t(type)]);
        grid.SetColumnWidth(int(i), columns[i].m_nWidth);
    }
}

// The order comes from indexOfType, so the result is right only while that map matches the grid's
// columns.
Columns GridColumns(const CGridCtrl& grid, const std::vector<int>& indexOfType)
{
    Columns columns(size_t(grid.GetColumnCount()));
    for (size_t type = 0; type < indexOfType.size(); ++type) {
        const int at = indexOfType[type];
        if (at >= 0 && at < int(columns.size())) columns[size_t(at)].Set(int(type), grid.GetColumnWidth(at));
    }
    Normalize(columns, int(indexOfType.size()));
    return columns;
}

Columns HeadingColumns(const CGridCtrl& grid, int count)
{
    Columns columns;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        columns.emplace_back(int(grid.GetItemData(0, col)), grid.GetColumnWidth(col));
    Normalize(columns, count);
    return columns;
}

void ShadeRow(CGridCtrl& grid, int row, COLORREF back)
{
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        grid.SetItemBkColour(row, col, back);
}

std::vector<int> SelectedRows(const CGridCtrl& grid)
{
    std::vector<int> rows;
    // Column 0 alone decides whether a row is selected, and a row of height 0 counts as hidden.
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        if (grid.GetRowHeight(row) > 0 && grid.IsCellSelected(row, 0)) rows.push_back(row);
    const CCellID focus = grid.GetFocusCell();
    if (rows.empty() && focus.IsValid() && focus.row >= grid.GetFixedRowCount() && grid.GetRowHeight(focus.row) > 0)
        rows.push_back(focus.row);
    return rows;
}

bool CPaneForm::PreTranslateMessage(MSG* pMsg)
{
    const CWindowManager* manager = CWindowManager::Get();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn())
        return false;
    return CFormView::PreTranslateMessage(pMsg);
}

bool CPaneForm::CreatePane(CWnd* parent, int nID)
{
    return CreateInPane(parent, nID, [this](const CDialogTemplate& t, const CDialogUnits& units) {
        // Only the top left corner is kept; PlaceGrid works out the size from the pane.
        for (const auto& item : t.items)
            if (item.id == m_gridId) m_gridPlace = units.MapRect(item.x, item.y, item.cx, item.cy).topLeft();
    });
}

void CPaneForm::PlaceGrid(CGridCtrl& grid, int cx, int cy)
{
    if (!grid.IsCreated()) return;
    // In a pane 300 wide, a grid at x 7 becomes 289 wide; a pane too small gives 0, not a negative
    // size.
    grid.MoveWindow(m_gridPlace.x(), m_gridPlace.y(), std::max(0, cx - 4 - m_gridPlace.x()),
                    std::max(0, cy - m_gridPlace.y()));
}

bool CHeadingDrag::OnEvent(CGridCtrl& grid, QWidget* window, QEvent* e,
                           const std::function<void(QPoint, int col)>& onClick)
{
    if (!window) return false;
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(e);
    // The drag is followed in screen coordinates because the viewport's own coordinates shift as
    // the window moves.
    const QPoint screen = me->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::RightButton) return false;
        const CCellID id = grid.GetCellFromPt(me->position().toPoint());
        if (!id.IsValid() || id.row != 0) return false;
        m_col = id.col;
        m_drag.Press(*window, screen);
        return true;
    }
    if (!m_drag.Active()) return false;
    if (type == QEvent::MouseMove) {
        m_drag.Move(*window, screen);
        return true;
    }
    // Another button let go during the drag is swallowed without ending it.
    if (me->button() != Qt::RightButton) return true;
    if (m_drag.Release(screen) && onClick) onClick(screen, m_col);
    return true;
}

void CHeadingClick::OnEvent(CGridCtrl& grid, QEvent* e, const std::function<void(int col)>& onClick)
{
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return;
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return;
    const QPoint at = me->position().toPoint();
    const CCellID id = grid.GetCellFromPt(at);
    const bool heading = id.IsValid() && id.row == 0;
    if (type == QEvent::MouseButtonPress) {
        // A press on a column's edge belongs to sizing, so it is stored as -1 and its release is
        // no click.
        m_col = heading && grid.ColumnEdgeAt(at) < 0 ? id.col : -1;
        return;
    }
    // The stored column is cleared on every left release, so one press gives at most one click.
    const int pressed = std::exchange(m_col, -1);
    if (heading && pressed == id.col && onClick) onClick(id.col);
}

bool CGridEvents::eventFilter(QObject* target, QEvent* e)
{
    return m_handler && m_handler(target, e);
}

void CGridEvents::Watch(CGridCtrl& grid)
{
    if (QWidget* w = grid.GetWidget()) w->installEventFilter(this);
    if (QWidget* v = grid.GetViewport()) v->installEventFilter(this);
}

// The passes are separate so that every pane exists before a form gets its first update, which may
// then rely on its neighbours. A failure returns before any view is made active or updated.
bool CreatePaneRows(CFrameWnd& frame, CSplitterWnd& splitter, std::initializer_list<PaneRow> rows)
{
    for (const PaneRow& row : rows)
        if (!row.form->CreatePane(&splitter, row.paneId)) return false;
    if (rows.size() > 0) frame.SetActiveView(rows.begin()->form);
    for (const PaneRow& row : rows) row.form->OnInitialUpdate();
    int index = 0;
    for (const PaneRow& row : rows) splitter.SetRowInfo(index++, row.height, 20);
    return true;
}

} // namespace GridPane
