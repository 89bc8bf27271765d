/*
 * Reorders the rows of a check list by dragging. A press records the row and the point, a move
 * beyond the start distance turns it into a drag, and the release or Escape ends it; m_dragSource
 * and m_bDragging carry this state between the handlers. The handlers receive viewport points and
 * the drag steps take screen points, so ToScreen converts one way and ItemFromPt the other.
 * DrawInsert places the marker, and DropOnto rebuilds the row at its new index.
 */
#include "platformgui/DragCheckListBox.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include "platform/VirtualKeys.h"

CDragCheckListBox::~CDragCheckListBox() = default; // the marker belongs to the list's viewport

void CDragCheckListBox::OnWidgetCreated(const QString& text)
{
    CCheckListBox::OnWidgetCreated(text);
    if (QListWidget* list = GetListWidget()) {
        list->setDragDropMode(QAbstractItemView::NoDragDrop);
        list->setUniformItemSizes(false);
        // As a child of the viewport the marker shares the coordinates of visualItemRect, so
        // DrawInsert can use them directly.
        m_marker = new QWidget(list->viewport());
        m_marker->setAutoFillBackground(true);
        QPalette pal = m_marker->palette();
        pal.setColor(QPalette::Window, list->palette().color(QPalette::Highlight));
        m_marker->setPalette(pal);
        m_marker->hide();
    }
}

int CDragCheckListBox::AddItem(const QString& text, int check, quintptr data)
{
    const int index = AddString(text);
    if (index < 0) return index;
    SetItemData(index, data);
    SetCheck(index, check);
    return index;
}

bool CDragCheckListBox::MoveItem(int from, int to)
{
    QListWidget* list = GetListWidget();
    if (!list || from < 0 || from >= list->count() || to < 0 || to >= list->count()) return false;
    if (from == to) return true;
    const bool selected = GetCurSel() == from;
    const int check = GetCheck(from);
    QListWidgetItem* item = list->takeItem(from);
    // The index is the final one, counted after the removal: moving 0 to 2 in A B C D gives B C A
    // D. DropOnto counts differently, since its dest is the row to land before.
    list->insertItem(to, item);
    SetCheck(to, check); // an item coming in gets a clear box
    if (selected) SetCurSel(to);
    return true;
}

QPoint CDragCheckListBox::ToScreen(QPoint viewportPoint) const
{
    QListWidget* list = GetListWidget();
    return list ? list->viewport()->mapToGlobal(viewportPoint) : viewportPoint;
}

int CDragCheckListBox::ItemFromPt(QPoint screen, bool autoScroll)
{
    QListWidget* list = GetListWidget();
    if (!list) return -1;
    const QPoint p = list->viewport()->mapFromGlobal(screen);
    if (autoScroll) {
        QScrollBar* bar = list->verticalScrollBar();
        // Each call scrolls by one step of the bar at most, and the bar keeps the value within its
        // range. A point outside the viewport still gives -1 below.
        if (p.y() < 0)
            bar->setValue(bar->value() - 1);
        else if (p.y() >= list->viewport()->height())
            bar->setValue(bar->value() + 1);
    }
    if (!list->viewport()->rect().contains(p)) return -1;
    QListWidgetItem* item = list->itemAt(p);
    return item ? list->row(item) : -1;
}

void CDragCheckListBox::DrawInsert(int index)
{
    // Mouse moves over the same row end here, so the marker is placed again only when the row
    // changes.
    if (index == m_nLast) return;
    m_nLast = index;
    QListWidget* list = GetListWidget();
    if (!m_marker || !list) return;
    if (index < 0 || index >= list->count()) {
        m_marker->hide();
        return;
    }
    // Four rows from two above to two below the item's top edge.
    const QRect r = list->visualItemRect(list->item(index));
    m_marker->setGeometry(r.left(), r.top() - 2, r.width(), 4);
    m_marker->show();
    m_marker->raise();
}

bool CDragCheckListBox::BeginDrag(QPoint screen)
{
    m_nLast = -1;
    DrawInsert(ItemFromPt(screen, true));
    return true;
}

bool CDragCheckListBox::Dragging(QPoint screen)
{
    const int index = ItemFromPt(screen, false);
    DrawInsert(index);
    // A point that scrolls the list lies outside it and has just given -1, so the marker is
    // already hidden when the rows shift.
    ItemFromPt(screen, true); // scrolls when the point is above or below the list
    return index >= 0;
}

void CDragCheckListBox::CancelDrag(QPoint)
{
    DrawInsert(-1);
}

void CDragCheckListBox::Dropped(int source, QPoint screen)
{
    DrawInsert(-1);
    DropOnto(source, ItemFromPt(screen, true));
}

void CDragCheckListBox::DropOnto(int source, int dest)
{
    QListWidget* list = GetListWidget();
    if (!list || source < 0 || dest < 0 || source >= list->count() || dest >= list->count()) return;
    if (source == dest || dest == source + 1) return; // it would land where it is
    const QString text = GetText(source);
    const quintptr data = GetItemData(source);
    const int check = GetCheck(source);
    DeleteString(source);
    // Deleting the source moves the later rows up by one. In A B C D, dropping 0 onto 2 inserts at
    // 1 and gives B A C D; dropping 3 onto 1 inserts at 1 and gives A D B C.
    const int at = source < dest ? dest - 1 : dest;
    const int index = InsertString(at, text);
    SetItemData(index, data);
    SetCheck(index, check);
    SetCurSel(index);
}

void CDragCheckListBox::OnLButtonDown(UINT nFlags, QPoint point)
{
    CCheckListBox::OnLButtonDown(nFlags, point);
    QListWidget* list = GetListWidget();
    QListWidgetItem* item = list ? list->itemAt(point) : nullptr;
    m_dragSource = item ? list->row(item) : -1;
    m_pressAt = point;
    m_bDragging = false;
}

void CDragCheckListBox::OnMouseMove(UINT nFlags, QPoint point)
{
    if (m_dragSource >= 0 && (nFlags & MK_LBUTTON)) {
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 across
        // and 4 down begins the drag.
        if (!m_bDragging && (point - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_bDragging = BeginDrag(ToScreen(point));
            // An override that refuses the drag is not asked again until the next press.
            if (!m_bDragging) m_dragSource = -1;
        }
        if (m_bDragging) {
            Dragging(ToScreen(point));
            return;
        }
    }
    CCheckListBox::OnMouseMove(nFlags, point);
}

void CDragCheckListBox::OnLButtonUp(UINT nFlags, QPoint point)
{
    const bool wasDragging = m_bDragging;
    const int source = m_dragSource;
    // The state is cleared before Dropped runs, so an override already sees IsDragging as false.
    m_bDragging = false;
    m_dragSource = -1;
    if (wasDragging) {
        Dropped(source, ToScreen(point));
        return;
    }
    CCheckListBox::OnLButtonUp(nFlags, point);
}

void CDragCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_bDragging) {
        m_bDragging = false;
        // Forgetting the source keeps further moves with the button still down from starting the
        // drag again.
        m_dragSource = -1;
        CancelDrag(QPoint());
        return;
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
