/*
 * Draws the column headings of a list and controls how its columns may be sized and moved. The
 * last column, by id, is a filler: StretchLastColumn refits it after a resize, and Movable keeps
 * it out of tracking and dragging. The setters mostly store flags that DrawItem reads at the next
 * paint. Mouse events, finished resizes and order changes are posted to the window that
 * GetReportTarget names, the parent or the grandparent.
 */
#include "controls/JuxHeaderCtrl.h"

#include <QPainter>

#include "controls/JuxStatic.h"
#include "platform/MessageIds.h"

int CJuxHeaderCtrl::SetColumnFiltered(int column, bool on)
{
    // The column must be 0 to MaxColumns - 1, since it indexes the array directly. Nothing is
    // repainted here; the mark shows when the heading is next drawn.
    m_filtered[size_t(column)] = on;
    return column;
}

CWnd* CJuxHeaderCtrl::GetReportTarget() const
{
    CWnd* parent = GetParent();
    // The result is null when the chosen ancestor does not exist, so callers test it before
    // posting.
    return m_notifyGrandparent && parent ? parent->GetParent() : parent;
}

bool CJuxHeaderCtrl::StretchLastColumn()
{
    const int n = GetItemCount();
    CWnd* list = GetParent();
    if (n < 1 || !list) return false;
    // the right edge of the shown columns before the filler (hidden ones have no rectangle)
    int right = 0;
    for (int place = 0; place < n; ++place) {
        const QRect r = GetItemRect(OrderToIndex(place));
        // Columns can be reordered, so the furthest right edge is sought over all places. The
        // filler is left out, or its old width would count against its new one.
        if (r.isValid() && OrderToIndex(place) != n - 1) right = qMax(right, r.left() + r.width());
    }
    const int client = GetHeaderView() ? GetHeaderView()->width() : list->GetClientRect().width();
    // With a client width of 500 and columns ending at 420 the filler gets 80; with columns ending
    // at 520 it gets 0 and the result is false.
    const int width = qMax(0, client - right);
    SetItemWidth(n - 1, width);
    return width > 0;
}

int CJuxHeaderCtrl::HitTestColumn(QPoint screen) const
{
    const CHeaderView* h = GetHeaderView();
    if (!h) return -1;
    const QPoint p = h->viewport()->mapFromGlobal(screen);
    for (int col = 0; col < GetItemCount(); ++col) {
        if (GetItemRect(col).contains(p)) return col;
    }
    return -1;
}

QString CJuxHeaderCtrl::GetColumnText(int column) const
{
    return GetItemText(column).left(255);
}

void CJuxHeaderCtrl::SetColumnText(int column, const QString& text)
{
    SetItemText(column, text.left(257));
}

void CJuxHeaderCtrl::SetOwnerDraw(bool on)
{
    for (int col = 0; col < GetItemCount(); ++col)
        SetItemFormat(col, on ? (GetItemFormat(col) | HDF_OWNERDRAW) : (GetItemFormat(col) & ~HDF_OWNERDRAW));
    if (CWnd* parent = GetParent(); parent && parent->GetWidget()) parent->GetWidget()->update();
}

int CJuxHeaderCtrl::GetLayoutHeight() const
{
    if (!m_autoHeight || !GetHeaderView()) return CHeaderCtrl::GetLayoutHeight();
    const QFontMetrics fm(GetHeaderView()->font());
    return fm.height() + fm.leading() + 2 * 1 + 2;
}

void CJuxHeaderCtrl::DrawItem(QPainter& p, int nCol, const QRect& rect)
{
    if (rect.width() <= 0) return;
    // The font is taken at the first draw and kept, so a later change of the view's font shows
    // only after ReleaseFont.
    if (!m_ownFont && GetHeaderView()) m_ownFont = GetHeaderView()->font();
    const QColor text = m_headingText.value_or(QColor(RgbFromColorRef(0xE6E6E6)));
    QRect r = rect;
    p.fillRect(r, m_headingBack.value_or(QColorFromRef(0x1E1E1E)));
    // The strip left uncovered, one pixel at the left and one at the bottom, keeps the background
    // colour and separates the headings.
    r.adjust(1, 0, 0, -1);
    const bool marked = nCol >= 0 && nCol < MaxColumns;
    // A sorted mark outranks a filtered one. Columns past the arrays' end are drawn as unmarked.
    const quint32 fill = marked && m_sorted[size_t(nCol)]     ? 0x408000
                         : marked && m_filtered[size_t(nCol)] ? 0xC67200
                                                              : 0x343434;
    p.fillRect(r, fill == 0x343434 && m_headingBack ? *m_headingBack : QColorFromRef(fill));
    // Rectangles here as the platform's: right and bottom exclusive.
    int left = r.left(), right = r.left() + r.width();
    const int top = r.top(), bottom = r.top() + r.height();
    if (nCol == m_sortColumn && left + 9 < right) {
        p.setPen(text);
        const int cx = right - 9;
        const int cy = (top + bottom) / 2;
        for (int i = 0; i < 5; ++i) {
            const int half = 4 - i; // lines of 9, 7, 5, 3, 1 pixels
            // The widest line comes first. Ascending, it lies at cy + 3 and the lines climb to a
            // point at cy - 1; descending, it lies at cy - 1 and the point is at cy + 3.
            const int y = m_sortAscending ? cy + 3 - i : cy - 1 + i;
            p.drawLine(cx - half, y, cx + half, y);
        }
        // With right at 100 the arrow covers columns 87 to 95, and after both reductions the text
        // ends before 83, clear of it.
        right -= 11;
    }
    left += 6;
    right -= 6;
    const QRect textRect(left, top, right - left, bottom - top);
    const QString label = GetColumnText(nCol);
    if (m_ownFont) p.setFont(*m_ownFont);
    const int format = GetItemFormat(nCol) & HDF_JUSTIFYMASK;
    Qt::Alignment align = format == HDF_CENTER  ? Qt::AlignHCenter
                          : format == HDF_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft;
    // A right-aligned label that is too wide would lose its beginning, so it is aligned left and
    // loses its end. The font must be set before this measurement.
    if (align == Qt::AlignRight && p.fontMetrics().horizontalAdvance(label) > textRect.width()) align = Qt::AlignLeft;
    p.setPen(text);
    p.drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), label);
}

bool CJuxHeaderCtrl::Movable(int nCol) const
{
    // The test goes by column id, not by the place where the column is shown.
    return nCol != GetItemCount() - 1 && !(nCol == 0 && m_firstColumnFixed);
}

bool CJuxHeaderCtrl::OnBeginTrack(int nCol)
{
    return Movable(nCol) && CHeaderCtrl::OnBeginTrack(nCol);
}

void CJuxHeaderCtrl::FitReported()
{
    if (CWnd* target = GetReportTarget()) target->PostMessage(WM_COLUMNFIT);
    if (CWnd* list = GetParent(); list && list->GetWidget()) list->GetWidget()->update();
}

void CJuxHeaderCtrl::OnEndTrack(int)
{
    FitReported();
}

bool CJuxHeaderCtrl::OnDividerDblClick(int nCol)
{
    FitReported();
    return CHeaderCtrl::OnDividerDblClick(nCol);
}

bool CJuxHeaderCtrl::OnBeginDrag(int nCol)
{
    return Movable(nCol);
}

bool CJuxHeaderCtrl::OnEndDrag(int nCol, int x)
{
    if (!Movable(nCol)) return false;
    const QRect last = GetItemRect(GetItemCount() - 1);
    // A drop past the filler's middle would put the column behind it. With the filler at 400 and
    // 100 wide, x = 451 is refused and 450 passes.
    if (last.isValid() && x > last.left() + last.width() / 2) return false;
    if (m_firstColumnFixed) {
        const QRect first = GetItemRect(0);
        // Likewise nothing may land before a fixed first column: at 0 and 80 wide, x = 40 is
        // refused and 41 passes.
        if (first.isValid() && x <= first.left() + first.width() / 2) return false;
    }
    return true;
}

void CJuxHeaderCtrl::OnColumnOrderChanged()
{
    if (CWnd* list = GetParent(); list && list->GetWidget()) list->GetWidget()->update();
    if (CWnd* target = GetReportTarget()) target->PostMessage(WM_COLUMNORDER);
}

void CJuxHeaderCtrl::OnSize(UINT nType, int cx, int cy)
{
    CHeaderCtrl::OnSize(nType, cx, cy);
    StretchLastColumn();
}

void CJuxHeaderCtrl::Report(unsigned code, QPoint point)
{
    if (CWnd* target = GetReportTarget())
        target->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), code),
                            MAKELPARAM(unsigned(point.x()), unsigned(point.y())));
}

void CJuxHeaderCtrl::OnMouseMove(UINT nFlags, QPoint point)
{
    Report(HeaderMouseMove, point);
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

void CJuxHeaderCtrl::OnRButtonDown(UINT nFlags, QPoint point)
{
    Report(HeaderRButtonDown, point);
    CHeaderCtrl::OnRButtonDown(nFlags, point);
}

void CJuxHeaderCtrl::OnRButtonUp(UINT nFlags, QPoint point)
{
    Report(HeaderRButtonUp, point);
    CHeaderCtrl::OnRButtonUp(nFlags, point);
}
