#pragma once
// Check list boxes: a list box whose every item carries a check box. The user toggles an item
// by clicking its box or by Space on the selected item; the parent then hears
// CLBN_CHKCHANGE (WM_COMMAND). Dialog templates give them as a LISTBOX that code places this
// class on (SubclassDlgItem).
#include "platformgui/ListBox.h"

constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
public:
    CCheckListBox() = default;

    int GetCheck(int nIndex) const; // 1 checked, 0 not, -1 for a bad index
    void SetCheck(int nIndex, int check);
    // A disabled item is greyed and the user cannot change its check (code still can).
    void Enable(int nIndex, bool enabled = true);
    bool IsEnabled(int nIndex) const;

protected:
    // Without boxes the items carry none and their check is always 0 (a plain list box).
    explicit CCheckListBox(bool boxes) : m_boxes(boxes) {}
    void OnWidgetCreated(const QString& text) override;

private:
    int m_silent = 0;
    bool m_boxes = true;
};
