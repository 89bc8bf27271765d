#pragma once
// Combo boxes: CBS_DROPDOWNLIST (a list only), CBS_DROPDOWN and CBS_SIMPLE (an edit with the
// list). The parent hears CBN_SELCHANGE when the user changes the selection (SetCurSel tells
// nothing, as on the platform), CBN_SELENDOK when a choice is made, CBN_EDITUPDATE and
// CBN_EDITCHANGE when the user types, CBN_DROPDOWN and CBN_CLOSEUP, CBN_SETFOCUS and
// CBN_KILLFOCUS. The height of the closed box is the style's own; a template's height sets how
// many items the open list shows.
#include <QStringList>

#include "platformgui/Wnd.h"

class QComboBox;
class CEdit;

constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    CComboBox() = default;

    int AddString(const QString& text);                // CBS_SORT: at its sorted place
    int InsertString(int nIndex, const QString& text); // -1: at the end
    int DeleteString(int nIndex);                      // the count left, CB_ERR for a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect); // -1 clears; CB_ERR for a bad index
    QString GetLBText(int nIndex) const;
    int GetLBTextLen(int nIndex) const;
    int SetItemData(int nIndex, quintptr data);
    quintptr GetItemData(int nIndex) const;
    // Search after nStartAfter (-1: from the start), wrapping, without regard to case: a prefix,
    // or the whole text.
    int FindString(int nStartAfter, const QString& text) const;
    int FindStringExact(int nStartAfter, const QString& text) const;
    int SelectString(int nStartAfter, const QString& text);
    void ShowDropDown(bool bShow = true);
    bool GetDroppedState() const;
    bool LimitText(int nMaxChars);
    void SetDroppedHeight(int pixels);
    // The height of the box with its drop-down list open (what SetDroppedHeight was given, to an item).
    int GetDroppedHeight() const;
    // The width of the drop-down list (at least the box's own width).
    void SetDroppedWidth(int pixels);
    int GetDroppedWidth() const;
    // Widens the drop-down list to the widest of texts in the box's font with room for a vertical
    // scroll bar; never narrower than it was.
    void WidenDropTo(const QStringList& texts);
    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;

    QComboBox* GetComboBox() const;

    // The child id of an editable combo's edit field.
    static constexpr int EditFieldId = 1001;
    // Makes edit (created here when it is not yet) the edit field of an editable combo: the keys
    // typed into the box reach it, and it tells the combo as its parent. False for a list-only combo.
    bool SetEditWnd(CEdit* edit);
    // The edit field set by SetEditWnd, or null.
    CEdit* GetEditWnd() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void ApplyStyle() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ConnectEditField(QComboBox* box);
    const QStringList& ItemTexts() const;
    mutable QStringList m_texts; // the items' texts, while m_bTextsValid
    mutable bool m_bTextsValid = false;
    int m_silent = 0;
    HWND m_hWndEdit = 0; // selection changes made by code tell the parent nothing
    friend class CComboHost;
};
