/*
 * Collects a password change and sends the new password on. OnOK copies the entries to the
 * dialog's three text members only after the check accepts them. RunEditPasswordCommand reads them
 * once the modal loop has ended with OK, then wipes them.
 */
#include "app/session/EditPasswordDlg.h"

#include "app/frames/ModalDialog.h"
#include "app/session/EntryRefusal.h"
#include "core/global/Global.h"
#include "core/session/CmdLineInfo.h"
#include "platform/ResourceIds.h"

CEditPasswordDlg::CEditPasswordDlg(CWnd* pParent)
    : CDialog(TemplateId, pParent), m_bStrict(Global().HasStrictPasswordRules())
{
}

bool CEditPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* rules = GetDlgItem(IdRules)) rules->ShowWindow(m_bStrict ? SW_SHOW : SW_HIDE);
    GotoDlgCtrl(GetDlgItem(IdOld));
    return false;
}

void CEditPasswordDlg::OnOK()
{
    const QString oldText = GetDlgItemText(IdOld);
    const QString newText = GetDlgItemText(IdNew);
    const QString again = GetDlgItemText(IdAgain);
    int field = 0, caption = 0;
    const int problem = Global().CheckEditPasswordEntries(oldText, newText, again, m_bStrict, field, caption);
    static const int fields[] = {IdOld, IdNew, IdAgain};
    // The check reports the faulty entry as 0, 1 or 2 in reading order. The bound keeps the index
    // inside the array, so a field of 5 would focus IdAgain.
    if (SessionEntry::Refused(*this, problem, caption, fields[qBound(0, field, 2)])) return;
    m_strOld = oldText;
    m_strNew = newText;
    m_strAgain = again;
    EndDialog(IDOK);
}

void RunEditPasswordCommand(CWnd* pParent)
{
    CEditPasswordDlg dlg(pParent);
    if (DoModalDialog(dlg, true) != IDOK) return;
    CGlobal& g = Global();
    g.SendLogin(g.GetDataSocket(), dlg.m_strNew);
    WipeText(dlg.m_strOld);
    WipeText(dlg.m_strNew);
    WipeText(dlg.m_strAgain);
}
