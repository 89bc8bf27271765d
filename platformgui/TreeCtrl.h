#pragma once
// Tree views: items of text under items, expanded and collapsed by code or by the user.
// An item's handle is valid until it or the whole tree is deleted. A change of the selected
// item, by the user or by SelectItem, asks the parent first (WM_NOTIFY TVN_SELCHANGING: a
// non-zero result keeps the old item) and then tells it (TVN_SELCHANGED).
#include "platformgui/Wnd.h"

class QTreeWidget;
class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;
inline HTREEITEM const TVI_ROOT = nullptr;

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// How the selection changed (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0;
constexpr UINT TVC_BYMOUSE = 1;
constexpr UINT TVC_BYKEYBOARD = 2;

// The lParam of TVN_SELCHANGING and TVN_SELCHANGED.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    HTREEITEM itemOld = nullptr;
    HTREEITEM itemNew = nullptr;
};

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
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    quintptr GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, quintptr data);
    HTREEITEM GetSelectedItem() const;
    // Selects the item (null: none) as a click would: false when the parent refused.
    bool SelectItem(HTREEITEM item);

    QTreeWidget* GetTreeWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    // The parent's answer to a change from old to now; true when allowed.
    bool NotifySelChange(UINT code, HTREEITEM old, HTREEITEM now);
    int m_silent = 0;
};
