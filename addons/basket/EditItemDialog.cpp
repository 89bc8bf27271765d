/*
 * Lets the user edit one stock row and hands back the edited texts. The constructor describes the
 * controls, and OnInitDialog fills them from the original item and ties the up-down arrows to
 * StepModifier. OnOK closes the dialog only if Accept has checked the symbol and copied the boxes
 * into m_result, so Result has meaningful values only after a successful Accept.
 */
#include "addons/basket/EditItemDialog.h"

#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"

namespace {
constexpr int EiSymbol = 1701, EiQty = 1702, EiDest = 1703, EiMod = 1704, EiModUpDown = 1705, EiTif = 1706;
} // namespace

CEditItemDialog::CEditItemDialog(CWnd* parent, QStringList destinations, Item original)
    : CDialog(0, parent), m_destinations(std::move(destinations)), m_orig(std::move(original))
{
    CDialogTemplate t = ToolDialogTemplate("Edit Stock", 170, 114);
    constexpr quint32 box = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr quint32 list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 10, 52, 10, "Static", "Symbol:"},
        {box, 0, EiSymbol, 62, 8, 100, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 26, 52, 10, "Static", "Quantity:"},
        {box | ES_RIGHT, 0, EiQty, 62, 24, 100, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 42, 52, 10, "Static", "Destination:"},
        {list, 0, EiDest, 62, 40, 100, 80, "ComboBox", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 58, 52, 10, "Static", "Modifier:"},
        {box | ES_RIGHT, 0, EiMod, 62, 56, 90, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, EiModUpDown, 152, 56, 10, 12, "msctls_updown32", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 74, 52, 10, "Static", "Tif:"},
        {list, 0, EiTif, 62, 72, 100, 80, "ComboBox", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 50, 92, 54, 16, "Button", "OK"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 108, 92, 54, 16, "Button", "Cancel"},
    };
    SetTemplate(t);
}

bool CEditItemDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_symbol.SubclassDlgItem(EiSymbol, this);
    auto* tif = GetDlgItemAs<CComboBox>(EiTif);
    for (const char* t : {"AEX", "CHXP", "DAY", "GTC", "GTX", "FOK", "IOC", "OPG", "OS", "NOW", "EXT"})
        tif->AddString(QString::fromLatin1(t));
    // In the usual combo box convention an unknown text is found at -1, and selecting -1 leaves
    // the list without a selection.
    tif->SetCurSel(tif->FindStringExact(-1, m_orig.tif));
    auto* dest = GetDlgItemAs<CComboBox>(EiDest);
    for (const QString& d : m_destinations)
        dest->AddString(d.trimmed());
    dest->SetCurSel(dest->FindStringExact(-1, m_orig.destination));
    m_symbol.SetWindowText(m_orig.symbol);
    GetDlgItem(EiQty)->SetWindowText(m_orig.quantity);
    GetDlgItem(EiMod)->SetWindowText(m_orig.modifier);
    // A nonzero result for UDN_DELTAPOS stops the control from changing its own position. The edit
    // box therefore holds the only modifier value, and only the sign of iDelta is used.
    MapNotifyMsg(EiModUpDown, UDN_DELTAPOS, [this](NMHDR* nm, LRESULT* result) {
        StepModifier(reinterpret_cast<NMUPDOWN*>(nm)->iDelta > 0);
        *result = 1;
    });
    m_symbol.SetFocus();
    // False tells the dialog that the focus was set here, so it does not move it to the first
    // control.
    return false;
}

void CEditItemDialog::StepModifier(bool up)
{
    CWnd* box = GetDlgItem(EiMod);
    const std::optional<double> v = AddonNumbers::StrictNumber(box->GetWindowText());
    if (!v) {
        box->SetWindowText(QStringLiteral("0"));
        return;
    }
    double next = *v + (up ? 0.01 : -0.01);
    // Anything strictly between -0.01 and 0.01 becomes 0, which removes floating-point remainders
    // around zero. It also catches finer values: 0.015 stepped down gives 0.005 and shows 0.
    if (next > -0.01 && next < 0.01) next = 0;
    box->SetWindowText(AddonNumbers::GeneralText(next));
}

void CEditItemDialog::OnOK()
{
    if (Accept()) CDialog::OnOK();
}

bool CEditItemDialog::Accept()
{
    // This check comes before the zeros are filled in, so a refused OK changes neither the boxes
    // nor m_result.
    if (m_symbol.GetWindowText().isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Please enter symbol."), QStringLiteral("Symbol"),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The zeros go into the boxes themselves, and the copy below then picks them up.
    for (int id : {EiQty, EiMod})
        if (GetDlgItem(id)->GetWindowText().isEmpty()) GetDlgItem(id)->SetWindowText(QStringLiteral("0"));
    m_result = {m_symbol.GetWindowText(), GetDlgItem(EiQty)->GetWindowText(), GetDlgItem(EiDest)->GetWindowText(),
                GetDlgItem(EiMod)->GetWindowText(), GetDlgItem(EiTif)->GetWindowText()};
    return true;
}
