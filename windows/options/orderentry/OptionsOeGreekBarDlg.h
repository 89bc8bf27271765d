#pragma once
// COoeGreekBarDlg ("Greeks Bar Setup"): which values the window's greeks bar shows and in which order,
// at most seven of nine. ">>" and a double click move an available value to the end of the shown
// ones, "<<" and a double click move it back, a drag reorders the shown ones; OK takes the shown
// list in its order.
#include <QString>
#include <array>

#include "platformgui/Dialog.h"
#include "platformgui/DragCheckListBox.h"
#include "platformgui/ListBox.h"

class COoeGreekBarDlg : public CDialog {
public:
    static constexpr int MaxItems = 7;
    static constexpr int ValueCount = 9;
    using Items = std::array<int, MaxItems>; // 0 or less: unused

    COoeGreekBarDlg(Items& items, CWnd* parent);

    // The name of a value 1 to 9; empty for any other.
    static QString GetGreekName(int value);
    // The used entries as text, "1 2 3 4 5"; and back (unknown values and repeats dropped).
    static QString ItemsText(const Items& items);
    static Items ParseItems(const QString& text);

    void FillAvailable();
    void FillDisplayed();
    bool CanAdd() const;
    bool CanRemove() const;
    void OnAdd();
    void OnRemove();
    CListBox& Available() { return m_available; }
    CDragListBox& Displayed() { return m_displayed; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    static void MoveSelected(CListBox& from, CListBox& to);
    void UpdateButtons();
    Items& m_items;
    CListBox m_available;
    CDragListBox m_displayed; // reordered by dragging
};
