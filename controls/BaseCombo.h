#pragma once
// CBaseCombo: the common base of the order fields' combo boxes. It tells its parent with posted
// messages: a choice made by a letter as CBN_SELCHANGE then CBN_SELENDOK, a character typed into
// an edit combo as WM_COMMAND MAKEWPARAM(character, WM_CHAR) with the combo's window.
#include "platformgui/ComboBox.h"

class CJuxEdit;

class CBaseCombo : public CComboBox {
public:
    CBaseCombo() = default;

    // Pixels kept free left and right inside the edit field (applied when both are above 0).
    void SetMargins(int left, int right)
    {
        m_nLeftMargin = left;
        m_nRightMargin = right;
    }
    // Gives the focus to the next tab stop after the combo in its parent.
    void FocusNext();

    // One letter of a list combo's key table and the entry text it searches.
    struct LetterKey {
        char letter;
        quint32 textId; // a resource string, or 0 for text
        const char* text;
    };

protected:
    // Posts CBN_SELCHANGE, then CBN_SELENDOK, to the parent.
    void PostSelectionReport();
    // Posts the typed-character report to the parent.
    void PostCharReport(UINT nChar);
    // Selects the first entry that begins with text; false when none does.
    bool SelectByPrefix(const QString& text);
    // Makes edit the combo's edit field (an editable style only), with the margins.
    void BindEdit(CJuxEdit& edit);
    // Completes the typed text from the list: the entry that begins with it is selected, the part
    // not typed stays selected in the edit field.
    void CompleteFromList();
    // The list combos: a letter of the key table picks its entry (nothing while dropped down).
    void SelectByLetter(UINT nChar, const LetterKey* keys, int count);

private:
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
};

// An edit combo: a combo whose edit field is one of the typed edits.
template <class TEdit>
class CEditCombo : public CBaseCombo {
public:
    CEditCombo() { m_edit.SetInCombo(true); }
    ~CEditCombo() override
    {
        // The box owns the edit field's widget: it goes first.
        if (IsCreated()) DestroyWindow();
    }
    TEdit& GetEdit() { return m_edit; }

    bool PreTranslateMessage(MSG* pMsg) override
    {
        // A character that the edit field left to the widgets around it comes back up to the box;
        // the field has told the combo of it already.
        if (pMsg->message == WM_CHAR && pMsg->hwnd == GetSafeHwnd() && GetEditWnd()) return true;
        return CBaseCombo::PreTranslateMessage(pMsg);
    }

protected:
    void OnWidgetCreated(const QString& text) override
    {
        CBaseCombo::OnWidgetCreated(text);
        BindEdit(m_edit);
    }
    TEdit m_edit;
};
