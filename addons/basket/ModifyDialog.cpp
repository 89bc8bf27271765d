/*
 * Lets the user choose a price word and a modifier, which the caller reads through Word() and
 * Modifier(). The modifier follows typing and the arrows at once, while the word is taken only in
 * OnOK().
 */
#include "addons/basket/ModifyDialog.h"

#include <QLocale>

#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/Quantities.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/UpDown.h"

namespace {

constexpr int ChangeTo = 1101, ModifierBox = 1103, ModifierUpDown = 1104;

CDialogTemplate ModifyTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Modify Basket", 230, 64);
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 10, 44, 10, "Static", "Change to:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, ChangeTo, 54, 8, 60, 80, "ComboBox",
         ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 124, 10, 36, 10, "Static", "Modifier:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL, 0, ModifierBox, 162, 8, 46, 12,
         "Edit", "0"},
        {WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, ModifierUpDown, 208, 8, 10, 12, "msctls_updown32", ""},
        {WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, -1, 6, 28, 218, 2, "Static", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 110, 38, 54, 16, "Button", "Send"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 170, 38, 54, 16, "Button", "Cancel"},
    };
    return t;
}

} // namespace

CModifyDialog::CModifyDialog(CWnd* parent) : CDialog(0, parent)
{
    SetTemplate(ModifyTemplate());
}

bool CModifyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* box = GetDlgItemAs<CComboBox>(ChangeTo);
    for (const char* word : {"Market", "Bid", "Ask", "Last"})
        box->AddString(QString::fromLatin1(word));
    // Market is the start, so the EnableModifier() call below leaves the modifier controls
    // disabled.
    box->SetCurSel(0);
    MapNotify(ChangeTo, CBN_SELCHANGE, [this] { EnableModifier(); });
    MapNotify(ModifierBox, EN_CHANGE, [this] {
        // A text that is no number keeps the modifier it had.
        if (auto v = AddonNumbers::StrictNumber(GetDlgItem(ModifierBox)->GetWindowText())) m_modifier = *v;
    });
    EnableModifier();
    return true;
}

void CModifyDialog::EnableModifier()
{
    // Index 0 is Market, which takes no modifier; Bid, Ask and Last are 1 to 3. Disabling the box
    // leaves m_modifier as it is.
    const bool priced = GetDlgItemAs<CComboBox>(ChangeTo)->GetCurSel() > 0;
    GetDlgItem(ModifierBox)->EnableWindow(priced);
    GetDlgItem(ModifierUpDown)->EnableWindow(priced);
}

bool CModifyDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->idFrom == quintptr(ModifierUpDown) && nm->code == UDN_DELTAPOS) {
        // Only the sign of iDelta counts, so each notification moves the modifier by one cent:
        // 0.05 becomes 0.06 or 0.04.
        double x = m_modifier + (reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0 ? 0.01 : -0.01);
        // Values less than a cent from zero become exactly 0, so a typed 0.015 stepped down gives
        // 0 and not 0.005.
        if (x > -0.01 && x < 0.01) x = 0;
        m_modifier = x;
        GetDlgItem(ModifierBox)->SetWindowText(AddonNumbers::GeneralText(x));
        *pResult = 1;
        // The result of 1 refuses the control's own position change, since the value is kept in
        // m_modifier.
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CModifyDialog::OnOK()
{
    auto* box = GetDlgItemAs<CComboBox>(ChangeTo);
    // Without a selection the index is -1, and qMax turns it into 0, Market.
    m_word = box->GetLBText(qMax(0, box->GetCurSel()));
    CDialog::OnOK();
}
