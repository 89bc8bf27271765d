/*
 * Turns the change notices of a page's own controls into one changed mark and passes each flip of
 * that mark on to the sheet. Messages run through OnWndMsg, which marks the page first and then
 * lets the dialog handle the message as usual.
 */
#include "platformgui/PropertyPage.h"

#include "platformgui/Button.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/PropertySheet.h"

void CPropertyPage::SetModified(bool changed)
{
    // Only a flip goes on, so typing ten characters makes the sheet recount its pages once.
    if (m_bModified == changed) return;
    m_bModified = changed;
    if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent())) sheet->PageChanged();
}

bool CPropertyPage::IsChangeNotice(WPARAM wParam, LPARAM lParam) const
{
    // A menu or accelerator command has no control handle in lParam and so never marks the page.
    CWnd* control = lParam ? FromHandle(HWND(lParam)) : nullptr;
    if (!control || control == this) return false;
    const UINT code = HIWORD(wParam);
    if (auto* button = dynamic_cast<CButton*>(control)) return code == BN_CLICKED && !button->IsPushButton();
    if (dynamic_cast<CEdit*>(control)) return code == EN_CHANGE;
    if (dynamic_cast<CComboBox*>(control)) return code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    if (dynamic_cast<CCheckListBox*>(control)) return code == CLBN_CHKCHANGE;
    // An edit inside a combo box tells the combo box, which tells the page.
    return false;
}

bool CPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_bWatching && ((message == WM_COMMAND && IsChangeNotice(wParam, lParam)) || message == CPN_SELENDOK))
        SetModified(true);
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
