/*
 * Tells a click, a drag of symbols out of the list and a band selection apart. Press notes the
 * start and chooses what may follow, Move carries it out, and Release or CancelBand ends it. When
 * Press returns true it has held back the change of selection, and Release makes up for it if no
 * drag began.
 */
#include "windows/positions/PosListGestures.h"

#include <QApplication>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platformgui/ListCtrl.h"

CPosListGestures::CPosListGestures(CListCtrl& list, std::function<CSymbolDragList()> dragList)
    : m_list(list), m_dragList(std::move(dragList))
{
    // The function holds this object's address, so the object must stay in place as long as it may
    // be called.
    m_startDrag = [this](const CSymbolDragList& symbols) { DoDragSymbols(&m_list, symbols); };
}

int CPosListGestures::ClickDragSetting(int clickDrag)
{
    // A negative value means the stored setting is used, or 0 when there is no settings store.
    if (clickDrag >= 0) return clickDrag;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? store->m_ClickDrag : 0;
}

bool CPosListGestures::Press(QPoint point, Qt::KeyboardModifiers mods, int clickDrag, bool clickCell)
{
    const bool ctrl = mods & Qt::ControlModifier;
    m_start = point;
    m_pressItem = m_list.HitTest(point);
    // Banding and dragging out exclude each other. Setting 1 bands unless Ctrl is held, while
    // dragging out needs Ctrl or setting 0, and a row under the press.
    m_banding = !ctrl && clickDrag == 1;
    m_dragOutPending = (ctrl || clickDrag == 0) && m_pressItem >= 0;
    // A plain press inside a selection of several keeps it for the drag.
    m_pressTaken = m_dragOutPending && !clickCell && !(mods & (Qt::ControlModifier | Qt::ShiftModifier)) &&
                   m_list.GetItemState(m_pressItem, LVIS_SELECTED) && m_list.GetSelectedCount() > 1;
    return m_pressTaken;
}

bool CPosListGestures::Move(QPoint point)
{
    if (m_banding) {
        SelectBand(point);
        return true;
    }
    // The distance adds both axes: with a start distance of 10, moving 6 across and 4 down is
    // enough.
    if (!m_dragOutPending || (point - m_start).manhattanLength() < QApplication::startDragDistance()) return false;
    // Cleared before the drag starts, so further moves cannot start another and Release does not
    // reduce the selection to one row.
    m_dragOutPending = m_pressTaken = false;
    const CSymbolDragList symbols = m_dragList ? m_dragList() : CSymbolDragList();
    if (!symbols.m_symbols.isEmpty() && m_startDrag) m_startDrag(symbols);
    return true;
}

bool CPosListGestures::Release()
{
    const bool taken = m_pressTaken;
    if (taken) {
        // The press never dragged: the click it would have been.
        const int count = m_list.GetItemCount();
        for (int i = 0; i < count; ++i) {
            const UINT want = i == m_pressItem ? LVIS_SELECTED | LVIS_FOCUSED : 0;
            if (m_list.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED) != want)
                m_list.SetItemState(i, want, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    m_banding = m_dragOutPending = m_pressTaken = false;
    m_pressItem = -1;
    return taken;
}

// True only when a band was running; the rows it has selected so far stay selected.
bool CPosListGestures::CancelBand()
{
    m_dragOutPending = m_pressTaken = false;
    if (!m_banding) return false;
    m_banding = false;
    return true;
}

void CPosListGestures::SelectBand(QPoint point)
{
    // Exactly the rows whose top or bottom lies strictly between the press and the pointer, and
    // the row under the pointer.
    const int top = std::min(m_start.y(), point.y());
    const int bottom = std::max(m_start.y(), point.y());
    // With rows 20 high, a band from y 25 to 65 takes row 1 by its bottom at 39, row 2 whole and
    // row 3 by its top at 60. A band inside one row meets no edge, so that row is taken only as
    // the one under the pointer.
    const auto within = [top, bottom](int y) { return y > top && y < bottom; };
    const int under = m_list.HitTest(point);
    const int count = m_list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const QRect r = m_list.GetItemRect(i);
        const bool in = i == under || (!r.isEmpty() && (within(r.top()) || within(r.bottom())));
        if (bool(m_list.GetItemState(i, LVIS_SELECTED)) != in) m_list.SetItemState(i, in ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}
