/*
 * The tree is a one-column QTreeWidget, and an item handle is the pointer to its QTreeWidgetItem.
 * The selection is Qt's current item: a change made by the user or by code arrives in the handler
 * connected in CreateWidget, which passes it to the parent through NotifySelChange. While m_silent
 * is set that handler does nothing, which lets the control change the current item without telling
 * the parent. Most methods accept a null item or a missing widget and return null, zero, false or
 * an empty text.
 */
#include "platformgui/TreeCtrl.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <QTreeWidgetItemIterator>

#include "platformgui/SilentScope.h"
#include "platformgui/WndHost.h"

namespace {
// The caller's value has a role of its own, so setting it leaves the item's text alone.
constexpr int ItemDataRole = Qt::UserRole + 1;

// Rows as tall as the text drawn in them with a little room, also where a fallback font (the
// Chinese texts) is taller than the tree's own font.
class TreeCtrlRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lays the text out as one line to get the height of the fonts really used, and takes the
    // larger of that and the default hint. A line of 17.2 pixels needs 18 + 4 = 22, so a default
    // of 20 grows to 22 and one of 25 stays. Empty text is measured as "Ag" to keep a normal row
    // height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        QTextLayout layout(text.isEmpty() ? QStringLiteral("Ag") : text, option.font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        size.setHeight(std::max(size.height(), int(std::ceil(line.height())) + 4));
        return size;
    }
};

} // namespace

QWidget* CTreeCtrl::CreateWidget(QWidget* parent)
{
    auto* tree = new CScrollHost<QTreeWidget>(this, parent);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    tree->setItemDelegate(new TreeCtrlRowDelegate(tree));
    tree->setRootIsDecorated((m_style & TVS_LINESATROOT) != 0 || (m_style & TVS_HASBUTTONS) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    // The handler captures the handle instead of this and looks the control up on each signal, so
    // a signal that comes when the control can no longer be found is ignored.
    const HWND self = GetSafeHwnd();
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [self](QTreeWidgetItem* now, QTreeWidgetItem* old) {
                         auto* t = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(self));
                         if (!t || t->m_silent) return;
                         if (!t->NotifySelChange(TVN_SELCHANGING, old, now)) {
                             // Refused: the old item stays selected.
                             CSilentScope s(t->m_silent);
                             // Putting the old item back emits currentItemChanged again. Without
                             // the silent scope the parent would be asked about this change too.
                             t->GetTreeWidget()->setCurrentItem(old);
                             return;
                         }
                         t->NotifySelChange(TVN_SELCHANGED, old, now);
                     });
    return tree;
}

QTreeWidget* CTreeCtrl::GetTreeWidget() const
{
    return qobject_cast<QTreeWidget*>(m_pWidget);
}

HTREEITEM CTreeCtrl::InsertItem(const QString& text, HTREEITEM parent)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    return item;
}

bool CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return false;
    // Clearing can move the current item while items are being deleted; the scope keeps such
    // changes from the parent.
    CSilentScope s(m_silent);
    tree->clear();
    return true;
}

int CTreeCtrl::GetCount() const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return 0;
    int count = 0;
    // Walks the whole tree on each call, including items under collapsed parents.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || !item) return nullptr;
    if (QTreeWidgetItem* parent = item->parent()) {
        const int at = parent->indexOfChild(item) + 1;
        return at < parent->childCount() ? parent->child(at) : nullptr;
    }
    // Top-level items have no parent item and are indexed by the tree. For an item that is not
    // among them the index is -1, so at becomes 0, and the at > 0 test returns null instead of the
    // first root item.
    const int at = tree->indexOfTopLevelItem(item) + 1;
    return at > 0 && at < tree->topLevelItemCount() ? tree->topLevelItem(at) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    // A null item stands for the invisible root, so a walk over the tree can start with null.
    if (!item) return GetRootItem();
    return item->childCount() > 0 ? item->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return item ? item->parent() : nullptr;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return item && item->childCount() > 0;
}

QString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return item ? item->text(0) : QString();
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!item) return false;
    switch (code) {
    case TVE_EXPAND: item->setExpanded(true); break;
    case TVE_COLLAPSE: item->setExpanded(false); break;
    case TVE_TOGGLE: item->setExpanded(!item->isExpanded()); break;
    // An unknown code changes nothing and reports failure.
    default: return false;
    }
    return true;
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const
{
    return item && item->isExpanded();
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || !item) return nullptr;
    if (QTreeWidgetItem* parent = item->parent()) {
        const int at = parent->indexOfChild(item) - 1;
        return at >= 0 ? parent->child(at) : nullptr;
    }
    const int at = tree->indexOfTopLevelItem(item) - 1;
    // The first item gives -1 and an item the tree does not know gives -2; both end as null.
    return at >= 0 ? tree->topLevelItem(at) : nullptr;
}

quintptr CTreeCtrl::GetItemData(HTREEITEM item) const
{
    // An item whose data was never set reads as 0, the same as one set to 0.
    return item ? item->data(0, ItemDataRole).value<quintptr>() : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, quintptr data)
{
    if (!item) return false;
    item->setData(0, ItemDataRole, QVariant::fromValue(data));
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->currentItem() : nullptr;
}

bool CTreeCtrl::SelectItem(HTREEITEM item)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return false;
    // Selecting the current item again succeeds without any notification.
    if (tree->currentItem() == item) return true;
    tree->setCurrentItem(item);
    // The signal handler has already run inside setCurrentItem. If the parent refused, the old
    // item is current again, so this comparison gives the parent's answer.
    return tree->currentItem() == item;
}

bool CTreeCtrl::NotifySelChange(UINT code, HTREEITEM old, HTREEITEM now)
{
    CWnd* parent = GetParent();
    // With no parent to object, the change is allowed.
    if (!parent) return true;
    NMTREEVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = quintptr(m_nID);
    nm.hdr.code = code;
    nm.itemOld = old;
    nm.itemNew = now;
    // The result matters only for TVN_SELCHANGING; the caller ignores it for TVN_SELCHANGED. The
    // action field keeps its default, TVC_UNKNOWN.
    return parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&nm)) == 0;
}
