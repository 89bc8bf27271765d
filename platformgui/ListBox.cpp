/*
 * Puts the list box calls and notifications on a QListWidget. The calls that return a value give
 * LB_ERR, zero or an empty value when there is no widget. Changes made by the program run under a
 * CSilentScope on m_silent, which the selection signal checks before it tells the parent, so that
 * only other changes are reported. The delegate and the signal handlers keep the window's handle
 * and look the list box up at each use.
 */
#include "platformgui/ListBox.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/VirtualKeys.h"
#include "platformgui/ListSearch.h"
#include "platformgui/SilentScope.h"
#include "platformgui/WndHost.h"

namespace {

// Items of an owner-drawn list go to the owner; the others are the standard delegate's.
class CListBoxItemDelegate : public QStyledItemDelegate {
public:
    CListBoxItemDelegate(HWND list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CListBox* l = List();
        if (!l || !l->IsOwnerDraw()) return QStyledItemDelegate::paint(painter, option, index);
        // Qt marks enabled items while the owner expects a flag on disabled ones, hence the
        // inverted last test.
        UINT state = 0;
        if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
        // Saved and restored so that a pen, font or clip set by the owner does not reach the next
        // item.
        painter->save();
        l->SendDrawItem(*painter, option.rect, ODT_LISTBOX, state, UINT(index.row()), l->GetItemData(index.row()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The standard height is what the owner is offered in WM_MEASUREITEM; the width stays the
        // standard one.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (CListBox* l = List(); l && l->IsOwnerDraw())
            size.setHeight(int(
                l->SendMeasureItem(ODT_LISTBOX, UINT(index.row()), UINT(size.height()), l->GetItemData(index.row()))));
        return size;
    }

private:
    // Null when the handle gives no list box; both callers then keep to the standard drawing.
    CListBox* List() const { return dynamic_cast<CListBox*>(CWnd::FromHandle(m_list)); }
    HWND m_list;
};
} // namespace

QWidget* CListBox::CreateWidget(QWidget* parent)
{
    auto* list = new CScrollHost<QListWidget>(this, parent);
    const HWND self = GetSafeHwnd();
    // The order decides when several styles are set: LBS_NOSEL wins over LBS_EXTENDEDSEL, and that
    // over LBS_MULTIPLESEL.
    if (m_style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (m_style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (m_style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view use one item's size for all, so an owner-drawn list is expected to have rows
    // of one height.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new CListBoxItemDelegate(self, list));
    list->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy((m_style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((m_style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [self] {
        auto* l = dynamic_cast<CListBox*>(CWnd::FromHandle(self));
        if (l && !l->m_silent && (l->m_style & LBS_NOTIFY)) l->NotifyParent(LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [self](QListWidgetItem*) {
        auto* l = dynamic_cast<CListBox*>(CWnd::FromHandle(self));
        if (l && (l->m_style & LBS_NOTIFY)) l->NotifyParent(LBN_DBLCLK);
    });
    return list;
}

QListWidget* CListBox::GetListWidget() const
{
    return qobject_cast<QListWidget*>(m_pWidget);
}

// With LBS_SORT the text goes before the first entry that is greater, ignoring case, so equal
// texts keep their order of arrival: "b" added to "A", "B", "C" gets index 2. The scan relies on
// the entries being sorted already.
int CListBox::AddString(const QString& text)
{
    QListWidget* list = GetListWidget();
    if (!list) return LB_ERR;
    int at = list->count();
    if (m_style & LBS_SORT) {
        at = 0;
        while (at < list->count() && list->item(at)->text().compare(text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    return InsertString(at, text);
}

// A negative index appends, as does one equal to the count; a greater one fails. LBS_SORT is not
// looked at here, so an insertion at a chosen place can break the order that AddString relies on.
int CListBox::InsertString(int nIndex, const QString& text)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex > list->count()) return LB_ERR;
    CSilentScope s(m_silent);
    const int at = nIndex < 0 ? list->count() : nIndex;
    list->insertItem(at, text);
    return at;
}

int CListBox::DeleteString(int nIndex)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return LB_ERR;
    CSilentScope s(m_silent);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(nIndex);
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = GetListWidget()) {
        CSilentScope s(m_silent);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* list = GetListWidget();
    return list ? list->count() : 0;
}

// With single selection the selected item counts and not the current one, since an entry can be
// current without being selected. The other modes give the current row, which is -1, the value of
// LB_ERR, when there is none.
int CListBox::GetCurSel() const
{
    QListWidget* list = GetListWidget();
    if (!list) return LB_ERR;
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        const QList<QListWidgetItem*> sel = list->selectedItems();
        return sel.isEmpty() ? LB_ERR : list->row(sel.first());
    }
    return list->currentRow();
}

// Any index out of range clears the selection, but only -1 counts as success and returns 0; 7 in a
// list of three clears it and returns LB_ERR.
int CListBox::SetCurSel(int nSelect)
{
    QListWidget* list = GetListWidget();
    if (!list) return LB_ERR;
    CSilentScope s(m_silent);
    if (nSelect < 0 || nSelect >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return nSelect == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(nSelect));
    return nSelect;
}

QString CListBox::GetText(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return {};
    return list->item(nIndex)->text();
}

int CListBox::GetTextLen(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return LB_ERR;
    return int(list->item(nIndex)->text().size());
}

int CListBox::SetItemData(int nIndex, quintptr data)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return LB_ERR;
    list->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<quint64>(data));
    return 0;
}

// An item that was never given data reads as 0. A bad index gives LB_ERR cast to quintptr, all
// bits set, so stored data of that value looks the same as a failure.
quintptr CListBox::GetItemData(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return quintptr(LB_ERR);
    return quintptr(list->item(nIndex)->data(Qt::UserRole).value<quint64>());
}

// Shares the search with FindStringExact, which differs only in the flag it passes; a negative
// result becomes LB_ERR.
int CListBox::FindString(int nStartAfter, const QString& text) const
{
    const int i = FindListItem(GetCount(), nStartAfter, text, false, [this](int k) { return GetText(k); });
    return i < 0 ? LB_ERR : i;
}

int CListBox::FindStringExact(int nStartAfter, const QString& text) const
{
    const int i = FindListItem(GetCount(), nStartAfter, text, true, [this](int k) { return GetText(k); });
    return i < 0 ? LB_ERR : i;
}

// Without a match the selection stays as it was. A match is selected through SetCurSel, so the
// parent gets no LBN_SELCHANGE.
int CListBox::SelectString(int nStartAfter, const QString& text)
{
    const int i = FindString(nStartAfter, text);
    if (i != LB_ERR) SetCurSel(i);
    return i;
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return LB_ERR;
    return list->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, bool bSelect)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex >= list->count()) return LB_ERR;
    CSilentScope s(m_silent);
    // A negative index applies the change to all entries.
    if (nIndex < 0) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(bSelect);
    } else {
        list->item(nIndex)->setSelected(bSelect);
    }
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = GetListWidget();
    return list ? int(list->selectedItems().size()) : LB_ERR;
}

// Walks the rows from the top, so the indexes come out ascending in whatever order the entries
// were selected.
QList<int> CListBox::GetSelItems() const
{
    QList<int> out;
    if (QListWidget* list = GetListWidget()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) out.append(i);
        }
    }
    return out;
}

int CListBox::GetTopIndex() const
{
    QListWidget* list = GetListWidget();
    if (!list) return LB_ERR;
    // Probes a point just inside the viewport's corner; 0 when no item lies there, as in an empty
    // list.
    QListWidgetItem* item = list->itemAt(QPoint(2, 2));
    return item ? list->row(item) : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return LB_ERR;
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base handles the message first, so that a key has already moved the current entry when
    // it is looked at below.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    // A moving key selects the entry it lands on, also when that entry was already current but not
    // selected (the list makes its first entry current when it takes the focus).
    if (message == WM_KEYDOWN) {
        QListWidget* list = GetListWidget();
        const bool moves = wParam == WPARAM(VK_HOME) || wParam == WPARAM(VK_END) || wParam == WPARAM(VK_UP) ||
                           wParam == WPARAM(VK_DOWN) || wParam == WPARAM(VK_PRIOR) || wParam == WPARAM(VK_NEXT);
        // Not under a CSilentScope: this selection comes from the user's key, and the parent
        // should hear of it.
        if (moves && list && list->selectionMode() == QAbstractItemView::SingleSelection && list->currentItem() &&
            !list->currentItem()->isSelected())
            list->currentItem()->setSelected(true);
    }
    if (m_style & LBS_NOTIFY) {
        if (message == WM_SETFOCUS) NotifyParent(LBN_SETFOCUS);
        if (message == WM_KILLFOCUS) NotifyParent(LBN_KILLFOCUS);
    }
    return r;
}
