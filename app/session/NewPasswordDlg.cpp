#include "app/session/NewPasswordDlg.h"

#include <QApplication>
#include <QStyle>

#include "app/frames/DialogLook.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "platform/Appearance.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Static.h"

CNewPasswordDlg::CNewPasswordDlg(const QString& reason, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_strReason(reason)
{
}

bool CNewPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdReason, m_strReason);
    DialogLook::SetBold(GetDlgItem(IdReason));
    // The unskinned build leaves the icon control as the template has it.
    if (auto* icon = IsUnskinnedBuild() ? nullptr : GetDlgItemAs<CStatic>(IdIcon))
        icon->SetIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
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
