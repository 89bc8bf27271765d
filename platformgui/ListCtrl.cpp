#include "platformgui/ListCtrl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "platformgui/WndHost.h"

QWidget* CListCtrl::CreateWidget(QWidget* parent)
{
    auto* tree = new CScrollHost<QTreeWidget>(this, parent);
    const HWND self = GetSafeHwnd();
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setItemsExpandable(false);
    tree->setColumnCount(0);
    tree->setHeaderHidden(m_style & LVS_NOCOLUMNHEADER);
    tree->header()->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
    tree->header()->setStretchLastSection(false);
    tree->setSelectionMode((m_style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setFrameShape((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [self](QTreeWidgetItem* now, QTreeWidgetItem*) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget())
            l->SendNotify(LVN_ITEMCHANGED, now ? l->GetTreeWidget()->indexOfTopLevelItem(now) : -1);
    });
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [self](QTreeWidgetItem* item, int) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget()) l->SendNotify(NM_CLICK, l->GetTreeWidget()->indexOfTopLevelItem(item));
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [self](QTreeWidgetItem* item, int) {
        auto* l = dynamic_cast<CListCtrl*>(CWnd::FromHandle(self));
        if (l && l->GetTreeWidget()) l->SendNotify(NM_DBLCLK, l->GetTreeWidget()->indexOfTopLevelItem(item));
    });
    return tree;
}

QTreeWidget* CListCtrl::GetTreeWidget() const
{
    return qobject_cast<QTreeWidget*>(m_pWidget);
}

void CListCtrl::SendNotify(UINT code, int item)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    NMLISTVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = quintptr(m_nID);
    nm.hdr.code = code;
    nm.iItem = item;
    if (code == LVN_ITEMCHANGED) {
        nm.uChanged = 0x8; // LVIF_STATE
        nm.uNewState = LVIS_SELECTED;
    }
    if (item >= 0) nm.lParam = LPARAM(GetItemData(item));
    parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&nm));
}

int CListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0) return -1;
    const int count = tree->columnCount();
    const int at = qMin(nCol, count);
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << tree->headerItem()->text(i);
    labels.insert(at, heading);
    tree->setColumnCount(count + 1);
    // Cells right of the new column move one place.
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        for (int c = count; c > at; --c)
            item->setText(c, item->text(c - 1));
        item->setText(at, QString());
    }
    tree->setHeaderLabels(labels);
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    tree->headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
    tree->headerItem()->setData(at, Qt::UserRole, int(align));
    if (nWidth >= 0) tree->setColumnWidth(at, nWidth);
    return at;
}

bool CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0 || nCol >= tree->columnCount()) return false;
    const int count = tree->columnCount();
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        for (int c = nCol; c + 1 < count; ++c)
            item->setText(c, item->text(c + 1));
    }
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        if (i != nCol) labels << tree->headerItem()->text(i);
    }
    tree->setColumnCount(count - 1);
    tree->setHeaderLabels(labels);
    return true;
}

bool CListCtrl::SetColumnWidth(int nCol, int cx)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nCol < 0 || nCol >= tree->columnCount()) return false;
    tree->setColumnWidth(nCol, qMax(0, cx));
    return true;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree && nCol >= 0 && nCol < tree->columnCount() ? tree->columnWidth(nCol) : 0;
}

int CListCtrl::GetColumnCount() const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->columnCount() : 0;
}

int CListCtrl::InsertItem(int nItem, const QString& text)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return -1;
    const int at = qBound(0, nItem, tree->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    for (int c = 0; c < tree->columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(tree->headerItem()->data(c, Qt::UserRole).toInt()) | Qt::AlignVCenter);
    tree->insertTopLevelItem(at, item);
    return at;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount() || nSubItem < 0) return false;
    tree->topLevelItem(nItem)->setText(nSubItem, text);
    return true;
}

QString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return {};
    return tree->topLevelItem(nItem)->text(nSubItem);
}

bool CListCtrl::DeleteItem(int nItem)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    delete tree->takeTopLevelItem(nItem);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return false;
    tree->clear();
    return true;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->topLevelItemCount() : 0;
}

bool CListCtrl::SetItemData(int nItem, quintptr data)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    tree->topLevelItem(nItem)->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(data));
    return true;
}

quintptr CListCtrl::GetItemData(int nItem) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return 0;
    return quintptr(tree->topLevelItem(nItem)->data(0, Qt::UserRole).value<quint64>());
}

bool CListCtrl::EnsureVisible(int nItem, bool)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    tree->scrollToItem(tree->topLevelItem(nItem));
    return true;
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return -1;
    for (int i = qMax(0, nItem + 1); i < tree->topLevelItemCount(); ++i) {
        if (!(nFlags & LVNI_SELECTED) || tree->topLevelItem(i)->isSelected()) return i;
    }
    return -1;
}

bool CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return false;
    if (nMask & LVIS_SELECTED) tree->topLevelItem(nItem)->setSelected(nState & LVIS_SELECTED);
    return true;
}

void CListCtrl::SetItemTextColor(int nItem, const QColor& colour)
{
    QTreeWidget* tree = GetTreeWidget();
    if (!tree || nItem < 0 || nItem >= tree->topLevelItemCount()) return;
    QTreeWidgetItem* item = tree->topLevelItem(nItem);
    for (int c = 0; c < qMax(1, tree->columnCount()); ++c)
        item->setData(c, Qt::ForegroundRole, colour.isValid() ? QVariant(colour) : QVariant());
}

quint32 CListCtrl::SetExtendedStyle(quint32 exStyle)
{
    const quint32 old = m_listExStyle;
    m_listExStyle = exStyle;
    if (QTreeWidget* tree = GetTreeWidget()) {
        tree->setSelectionBehavior((exStyle & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                                    : QAbstractItemView::SelectItems);
        tree->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
    }
    return old;
}

int CListCtrl::GetScrollBarWidth() const
{
    QTreeWidget* tree = GetTreeWidget();
    return tree ? tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree) : 0;
}
