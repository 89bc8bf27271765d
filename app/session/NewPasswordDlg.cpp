/*
 * Shows why a new password is wanted, takes it twice and ends with IDOK once the check accepts
 * both entries.
 */
#include "app/session/NewPasswordDlg.h"

#include <QStyle>

#include "app/frames/DialogLook.h"
#include "app/session/EntryRefusal.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"

CNewPasswordDlg::CNewPasswordDlg(const QString& reason, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_strReason(reason)
{
}

bool CNewPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdReason, m_strReason);
    DialogLook::SetBold(GetDlgItem(IdReason));
    DialogLook::SetMessageIcon(*this, IdIcon, QStyle::SP_MessageBoxWarning);
    // Focus is set by hand, so the method returns false to keep the default focus from replacing
    // it.
    GotoDlgCtrl(GetDlgItem(IdNew));
    return false;
}

void CNewPasswordDlg::OnOK()
{
    const QString first = GetDlgItemText(IdNew);
    const QString second = GetDlgItemText(IdAgain);
    int field = 0;
    const int problem = CGlobal::CheckNewPasswordEntries(first, second, field);
    // A refusal leaves the dialog open and m_strPassword unchanged.
    if (SessionEntry::Refused(*this, problem, IDS_NEWPW_CAPTION, field == 0 ? IdNew : IdAgain)) return;
    m_strPassword = first;
    EndDialog(IDOK);
}
