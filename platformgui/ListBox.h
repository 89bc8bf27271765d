#pragma once
// List boxes: a list of texts with item data. With LBS_NOTIFY the parent hears LBN_SELCHANGE
// when the user changes the selection, LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS.
// LBS_SORT, LBS_MULTIPLESEL, LBS_EXTENDEDSEL and LBS_NOSEL apply. A class that says it is
// owner-drawn (IsOwnerDraw) has its items drawn and measured through WM_DRAWITEM and WM_MEASUREITEM
// (ODT_LISTBOX, the item's index and data); the others draw as the list widget does.
#include "platformgui/Wnd.h"

class QListWidget;

constexpr int LB_ERR = -1;

class CListBox : public CWnd {
public:
    CListBox() = default;

    int AddString(const QString& text);
    int InsertString(int nIndex, const QString& text);
    int DeleteString(int nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    QString GetText(int nIndex) const;
    int GetTextLen(int nIndex) const;
    int SetItemData(int nIndex, quintptr data);
    quintptr GetItemData(int nIndex) const;
    int FindString(int nStartAfter, const QString& text) const;
    int FindStringExact(int nStartAfter, const QString& text) const;
    int SelectString(int nStartAfter, const QString& text);
    int GetSel(int nIndex) const; // > 0 selected
    int SetSel(int nIndex, bool bSelect = true);
    int GetSelCount() const;
    QList<int> GetSelItems() const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);

    // The width the horizontal scroll bar scrolls over (the list widget scrolls by its items'
    // own widths; the value is kept for those who ask).
    void SetHorizontalExtent(int cxExtent) { m_horizontalExtent = cxExtent; }
    int GetHorizontalExtent() const { return m_horizontalExtent; }

    QListWidget* GetListWidget() const;
    virtual bool IsOwnerDraw() const { return false; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_silent = 0;
    int m_horizontalExtent = 0;
};
