#include "app/session/NewPasswordDlg.h"

#include <QStyle>

#include "app/frames/DialogLook.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"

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
    GotoDlgCtrl(GetDlgItem(IdNew));
    return false;
}

void CNewPasswordDlg::OnOK()
{
    const QString first = GetDlgItemText(IdNew);
    const QString second = GetDlgItemText(IdAgain);
    int field = 0;
    const int problem = CGlobal::CheckNewPasswordEntries(first, second, field);
    if (problem != 0) {
        PlatformMessageBox(this, SessionText(problem), SessionText(IDS_NEWPW_CAPTION), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(field == 0 ? IdNew : IdAgain));
        return;
    }
    m_strPassword = first;
    EndDialog(IDOK);
}
