#pragma once
// CDragCheckListBox: a list box whose items carry a check box and are reordered by dragging
// them (text, check state and item data move together). Space toggles the selected item's check.
#include "platformgui/ListBox.h"

class CDragCheckListBox : public CListBox {
public:
    CDragCheckListBox() = default;

    // Adds an item at the end with its check state and item data; its index.
    int AddItem(const QString& text, int check, quintptr data);
    int GetCheck(int nIndex) const; // 1 checked, 0 not, -1 for a bad index
    void SetCheck(int nIndex, int check);
    // Moves the item at from to the place to (text, check and data); the selection follows it.
    bool MoveItem(int from, int to);

protected:
    void OnWidgetCreated(const QString& text) override;
};
