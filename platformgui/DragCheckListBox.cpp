#include "platformgui/DragCheckListBox.h"

#include <QListWidget>

void CDragCheckListBox::OnWidgetCreated(const QString& text)
{
    CListBox::OnWidgetCreated(text);
    if (QListWidget* list = GetListWidget()) {
        list->setDragDropMode(QAbstractItemView::InternalMove);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setUniformItemSizes(false);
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

int CDragCheckListBox::GetCheck(int nIndex) const
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return -1;
    return list->item(nIndex)->checkState() == Qt::Checked ? 1 : 0;
}

void CDragCheckListBox::SetCheck(int nIndex, int check)
{
    QListWidget* list = GetListWidget();
    if (!list || nIndex < 0 || nIndex >= list->count()) return;
    QListWidgetItem* item = list->item(nIndex);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

bool CDragCheckListBox::MoveItem(int from, int to)
{
    QListWidget* list = GetListWidget();
    if (!list || from < 0 || from >= list->count() || to < 0 || to >= list->count()) return false;
    if (from == to) return true;
    const bool selected = GetCurSel() == from;
    QListWidgetItem* item = list->takeItem(from);
    list->insertItem(to, item);
    if (selected) SetCurSel(to);
    return true;
}
