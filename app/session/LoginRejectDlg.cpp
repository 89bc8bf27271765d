/*
 * Shows why a login was refused and, by the result of the modal dialog, lets the caller log in
 * again or leave. The exit-only form is made from the same template by changing its controls in
 * OnInitDialog.
 */
#include "app/session/LoginRejectDlg.h"

#include <QStyle>

#include "app/frames/DialogLook.h"
#include "core/session/SessionTexts.h"
#include "platform/ResourceIds.h"

CLoginRejectDlg::CLoginRejectDlg(const QString& reason, bool exitOnly, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_strReason(reason), m_bExitOnly(exitOnly)
{
}

bool CLoginRejectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdReason, m_strReason);
    DialogLook::SetBold(GetDlgItem(IdReason));
    DialogLook::SetMessageIcon(*this, IdIcon, QStyle::SP_MessageBoxWarning);
    if (m_bExitOnly) {
        SetDlgItemText(IdChoices, SessionText(IDS_LOGIN_CONTACT_MANAGER));
        if (CWnd* w = GetDlgItem(IdAgain)) w->ShowWindow(SW_HIDE);
        if (CWnd* w = GetDlgItem(IdExit)) w->ShowWindow(SW_HIDE);
        // The login button stays visible but disabled, which leaves IDCANCEL as the button to
        // press. It therefore takes the focus, and false keeps it there.
        if (CWnd* w = GetDlgItem(IDOK)) w->EnableWindow(false);
        GotoDlgCtrl(GetDlgItem(IDCANCEL));
        return false;
    }
    return true;
}
