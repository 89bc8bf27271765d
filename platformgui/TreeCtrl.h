#pragma once
// Tree views: items of text under items, expanded and collapsed by code or by the user.
// An item's handle is valid until it or the whole tree is deleted.
#include "platformgui/Wnd.h"

class QTreeWidget;
class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;
inline HTREEITEM const TVI_ROOT = nullptr;

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

class CTreeCtrl : public CWnd {
public:
    CTreeCtrl() = default;

    // A new last child of parent (TVI_ROOT: a new root item); null without a window.
    HTREEITEM InsertItem(const QString& text, HTREEITEM parent = TVI_ROOT);
    bool DeleteAllItems();
    int GetCount() const; // every item at every level
    HTREEITEM GetRootItem() const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    bool ItemHasChildren(HTREEITEM item) const;
    QString GetItemText(HTREEITEM item) const;
    bool Expand(HTREEITEM item, UINT code);
    bool IsExpanded(HTREEITEM item) const;

    QTreeWidget* GetTreeWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
