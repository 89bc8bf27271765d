#pragma once
// A page's control changed as the trader's click changes it: the combo box's choice or the check
// box's state set, then the notice the page hears from that control.
#include "platformgui/ComboBox.h"
#include "platformgui/Wnd.h"

inline void ChooseOnPage(CWnd& page, int id, int index)
{
    page.GetDlgItemAs<CComboBox>(id)->SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}

inline void CheckOnPage(CWnd& page, int id, bool checked)
{
    page.CheckDlgButton(id, checked);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}
