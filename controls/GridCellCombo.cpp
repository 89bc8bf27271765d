/*
 * Runs the in-place list of the combo cells and draws their drop button. A click makes the list
 * and the cell keeps only its window handle; later calls look the list up again through that
 * handle, until OnEndEdit clears it. Draw paints the background, then the button, then leaves the
 * text to the base class in the width that remains.
 */
#include "controls/GridCellCombo.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

#include "controls/GridCtrl.h"
#include "platformgui/QtColour.h"

namespace {
int GridComboScrollExtent()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
} // namespace

CGridCellCombo::~CGridCellCombo()
{
    // A list still open when the cell goes is destroyed with it.
    if (CInPlaceList* list = GetList()) list->DestroyWindow();
}

CInPlaceList* CGridCellCombo::OpenList(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID, UINT style,
                                       const QStringList& options, int mode)
{
    auto* list = new CInPlaceList(&grid, rect, style, nID, row, col, grid.GetItemFgColour(row, col),
                                  grid.GetItemBkColour(row, col), options, grid.GetItemText(row, col),
                                  GRID_EDIT_CLICK, mode);
    // The constructor cannot report a failure, so a list whose window was not made is deleted here
    // and the caller gets null.
    if (list->IsCreated()) return list;
    delete list;
    return nullptr;
}

bool CGridCellCombo::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    // Only a click opens the list.
    if (nChar != GRID_EDIT_CLICK) return true;
    CInPlaceList* list = OpenList(grid, row, col, rect, nID, m_dwStyle, m_Strings, ListMode());
    m_hList = list ? list->GetSafeHwnd() : 0;
    // The handle is stored first and the settings are copied after, so SetUpList works on a list
    // that already exists.
    if (list) SetUpList(*list);
    return true;
}

CInPlaceList* CGridCellCombo::GetList() const
{
    // The handle is resolved at each call instead of keeping a pointer; a handle that no longer
    // leads to a CInPlaceList gives null.
    return m_hList ? dynamic_cast<CInPlaceList*>(CWnd::FromHandle(m_hList)) : nullptr;
}

void CGridCellCombo::EndEdit()
{
    if (CInPlaceList* list = GetList()) list->FinishEdit();
}

void CGridCellCombo::OnEndEdit()
{
    m_hList = 0;
}

CWnd* CGridCellCombo::GetEditWnd() const
{
    CInPlaceList* list = GetList();
    if (!list) return nullptr;
    // A list-only style has no field: the list itself tells the grid that an edit is open.
    if (list->IsListStyle()) return list;
    return list->GetEditField();
}

QSize CGridCellCombo::GetCellExtent(CGridCtrl& grid, int row, int col) const
{
    const QSize size = CGridCell::GetCellExtent(grid, row, col);
    const int scroll = GridComboScrollExtent();
    // Leaves room for the drop button: contents of 40 by 14 with a scroll extent of 16 ask for 56
    // by 16.
    return {size.width() + scroll, std::max(size.height(), scroll)};
}

void CGridCellCombo::DrawDropButton(CGridCtrl& grid, QPainter& dc, int row, int col, QRect& rect)
{
    const UINT state = grid.GetItemState(row, col);
    if (!grid.IsEditable() || (state & GVIS_READONLY) || grid.GetEditCell() == CCellID{row, col} ||
        !(state & GVIS_FOCUSED))
        return;
    const int scroll = GridComboScrollExtent();
    // The button is as wide as a scroll bar and no taller than that. With rect from 0 to 99 and an
    // extent of 16 it covers 84 to 99, and the caller's rect then ends at 83.
    const QRect button(QPoint(rect.right() - scroll + 1, rect.top()),
                       QPoint(rect.right(), std::min(rect.bottom(), rect.top() + scroll - 1)));
    dc.save();
    dc.fillRect(button, QColor(68, 68, 68));
    dc.setPen(QColor(104, 104, 104));
    dc.drawRect(button.adjusted(0, 0, -1, -1));
    // The arrow: a small filled triangle pointing down.
    const QPointF c = QRectF(button).center();
    const qreal half = std::max<qreal>(2, button.width() / 5.0);
    QPainterPath arrow;
    arrow.moveTo(c.x() - half, c.y() - half / 2);
    arrow.lineTo(c.x() + half, c.y() - half / 2);
    arrow.lineTo(c.x(), c.y() + half / 2);
    arrow.closeSubpath();
    dc.setRenderHint(QPainter::Antialiasing);
    dc.fillPath(arrow, QColor(230, 230, 230));
    dc.restore();
    rect.setRight(button.left() - 1);
}

bool CGridCellCombo::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    QRect textRect = rect;
    // The background goes under the whole cell (the button may be lower than the row).
    const COLORREF back = grid.GetItemBkColour(row, col);
    if (!(grid.GetItemState(row, col) & GVIS_SELECTED))
        dc.fillRect(rect, QColorFromRef(back));
    DrawDropButton(grid, dc, row, col, textRect);
    return CGridCell::Draw(grid, dc, row, col, textRect, eraseBk);
}

void CGridCellComboPrice::SetUpList(CInPlaceList& list)
{
    CComboEdit& edit = list.GetComboEdit();
    // The cell is itself a CPriceComboOptions through its second base, so it hands itself over as
    // the settings.
    edit.SetPriceOptions(*this);
}
