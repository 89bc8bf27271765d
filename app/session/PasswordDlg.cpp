/*
 * Hands over the entered password, which the caller must take before the destructor wipes it.
 */
#include "app/session/PasswordDlg.h"

#include "core/session/CmdLineInfo.h"
#include "platform/ResourceIds.h"

CPasswordDlg::CPasswordDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
}

CPasswordDlg::~CPasswordDlg()
{
    WipeText(m_strPassword);
}

void CPasswordDlg::OnOK()
{
    m_strPassword = GetDlgItemText(IdPassword);
    EndDialog(IDOK);
}
