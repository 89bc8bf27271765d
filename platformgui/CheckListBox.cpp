/*
 * Gives each row of a list widget a user-checkable box and turns item changes into CLBN_CHKCHANGE
 * for the parent. Qt reports an item change whether the user or code made it, so the code here
 * that changes items raises m_silent around the change, and the itemChanged handler notifies only
 * while it is zero.
 */
#include "platformgui/CheckListBox.h"

#include <QListWidget>

void CCheckListBox::OnWidgetCreated(const QString& text)
{
    CListBox::OnWidgetCreated(text);
    QListWidget* list = GetListWidget();
    if (!list || !m_boxes) return;
    const HWND self = GetSafeHwnd();
    // Every item that comes in gets its box, clear.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [self](const QModelIndex&, int first, int last) {
                         // Looked up by handle at each signal, so the lambda holds no pointer to a
                         // CCheckListBox.
                         auto* box = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(self));
                         if (!box) return;
                         // Setting the flags and the check state emits itemChanged; a count, not a
                         // flag, lets silenced sections nest.
                         ++box->m_silent;
                         for (int i = first; i <= last; ++i) {
                             QListWidgetItem* item = box->GetListWidget()->item(i);
                             item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                             item->setCheckState(Qt::Unchecked);
                         }
                         --box->m_silent;
                     });
    QObject::connect(list, &QListWidget::itemChanged, list, [self](QListWidgetItem*) {
        auto* box = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(self));
        if (box && !box->m_silent) box->NotifyParent(CLBN_CHKCHANGE);
    });
}

int CCheckListBox::GetCheck(int nIndex) const
{
    QListWidget* list = GetListWidget();
    // A bad index gives -1 even without boxes, because it is tested first.
    if (!list || nIndex < 0 || nIndex >= list->count()) return -1;
    if (!m_boxes) return 0;
    return list->item(nIndex)->checkState() == Qt::Checked ? 1 : 0;
}

void CCheckListBox::SetCheck(int nIndex, int check)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count() || !m_boxes) return;
    ++m_silent;
    list->item(nIndex)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    --m_silent;
}

void CCheckListBox::Enable(int nIndex, bool enabled)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return;
    // Changing the flags emits itemChanged as well, though no check has changed.
    ++m_silent;
    QListWidgetItem* item = list->item(nIndex);
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    --m_silent;
}

bool CCheckListBox::IsEnabled(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return false;
    return (list->item(nIndex)->flags() & Qt::ItemIsEnabled) != 0;
}
