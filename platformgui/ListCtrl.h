#pragma once
// List controls in report view: columns with headers, rows of texts with item data. The parent
// hears WM_NOTIFY with NM_CLICK, NM_DBLCLK and LVN_ITEMCHANGED (the current row changed).
#include <QColor>

#include "platformgui/Wnd.h"

class QTreeWidget;

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr quint32 LVS_EX_GRIDLINES = 0x00000001;
constexpr quint32 LVS_EX_FULLROWSELECT = 0x00000020;
constexpr UINT LVNI_ALL = 0;
constexpr UINT LVNI_SELECTED = 2;
constexpr UINT LVIS_SELECTED = 2;

// WM_NOTIFY's lParam for the list control's notifications.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    LPARAM lParam = 0;
};

class CListCtrl : public CWnd {
public:
    CListCtrl() = default;

    int InsertColumn(int nCol, const QString& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    bool DeleteColumn(int nCol);
    bool SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;
    int GetColumnCount() const;
    int InsertItem(int nItem, const QString& text); // the row it got, -1 on failure
    bool SetItemText(int nItem, int nSubItem, const QString& text);
    QString GetItemText(int nItem, int nSubItem) const;
    bool DeleteItem(int nItem);
    bool DeleteAllItems();
    int GetItemCount() const;
    bool SetItemData(int nItem, quintptr data);
    quintptr GetItemData(int nItem) const;
    bool EnsureVisible(int nItem, bool bPartialOK = false);
    // The next row after nItem (-1: from the start) with the flags (LVNI_SELECTED), -1 when none.
    int GetNextItem(int nItem, UINT nFlags) const;
    bool SetItemState(int nItem, UINT nState, UINT nMask);
    // The colour of a row's texts (an invalid colour: the list's own).
    void SetItemTextColor(int nItem, const QColor& colour);
    quint32 SetExtendedStyle(quint32 exStyle);
    quint32 GetExtendedStyle() const { return m_listExStyle; }
    // The width a vertical scroll bar takes.
    int GetScrollBarWidth() const;

    QTreeWidget* GetTreeWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void SendNotify(UINT code, int item);
    quint32 m_listExStyle = 0;
};
