/*
 * Shows the caller's name, leg count and equity choice in the controls and checks the entries on
 * OK. The members are written only after all checks pass, so a refused entry leaves the caller's
 * values as they were.
 */
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"

#include "core/global/DisplayNames.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "windows/options/spreadmonitor/LegInfo.h"
#include "windows/options/spreadmonitor/SpreadRules.h"

using namespace SpreadMonitorIds;

COcCustomSpreadDlg::COcCustomSpreadDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    // OnOK calls this without testing it, so a replacement must be callable.
    m_message = [this](const QString& text) {
        ShowMessageBox(this, text, CDisplayNames::GetProductTitle(), MB_OK | MB_ICONWARNING);
    };
}

bool COcCustomSpreadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strName + LoadResString(IdsSmOcCsSuffix));
    if (auto* name = GetDlgItemAs<CEdit>(IdcSmOcCsName)) name->LimitText(MaxName);
    SetDlgItemText(IdcSmOcCsName, m_strName);
    SetDlgItemText(IdcSmOcCsLegs, QString::number(m_nOptionLegs));
    CheckDlgButton(IdcSmOcCsEquity, m_bEquityLeg ? BST_CHECKED : BST_UNCHECKED);
    // The menu's types keep their own legs.
    const bool custom = SpreadTypes::IsCustomType(m_nSpreadTypeId);
    // OnOK reads and checks the leg count even when its control is disabled, so a menu type also
    // needs 1 to 12 legs to be accepted.
    for (int id : {IdcSmOcCsLegs, IdcSmOcCsEquity})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(custom);
    return true;
}

void COcCustomSpreadDlg::OnOK()
{
    // Upper-casing can lengthen a text ("ß" becomes "SS"), so the length is tested again below
    // despite the edit's limit.
    const QString name = GetDlgItemText(IdcSmOcCsName).trimmed().toUpper();
    bool number = false;
    const int legs = GetDlgItemText(IdcSmOcCsLegs).trimmed().toInt(&number);
    UINT failure = 0;
    int field = IdcSmOcCsName;
    if (name.isEmpty())
        failure = IdsSmOcCsNoName;
    else if (name.size() > MaxName)
        failure = IdsSmOcCsNameLong;
    else if (!CLegInfo::IsStorableText(name))
        failure = IdsSmOcCsNameChars; // the lists store the name unquoted
    else if (!number || legs < 1 || legs > MaxOptionLegs) {
        failure = IdsSmOcCsBadLegs;
        field = IdcSmOcCsLegs;
    }
    // The first failed check decides the message and which control gets the focus; returning
    // before the base OnOK keeps the dialog open for a correction.
    if (failure) {
        m_message(LoadResString(failure));
        if (CWnd* control = GetDlgItem(field)) GotoDlgCtrl(control);
        return;
    }
    m_strName = name;
    m_nOptionLegs = legs;
    m_bEquityLeg = IsDlgButtonChecked(IdcSmOcCsEquity) == BST_CHECKED;
    CDialog::OnOK();
}
