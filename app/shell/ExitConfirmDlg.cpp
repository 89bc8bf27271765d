#include "app/shell/ExitConfirmDlg.h"

#include <QStyle>

#include "app/frames/DialogLook.h"
#include "platform/ResourceIds.h"

CExitConfirmDlg::CExitConfirmDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    MapCommand(IDYES, [this] { EndDialog(IDYES); });
    MapCommand(IDNO, [this] { EndDialog(IDNO); });
}

bool CExitConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdQuestion, m_strQuestion);
    SetDlgItemText(IdOrders, m_strOrders);
    SetDlgItemText(IdPositions, m_strPositions);
    DialogLook::SetBoldColour(GetDlgItem(IdOrders), RGB(255, 72, 72));
    DialogLook::SetBoldColour(GetDlgItem(IdPositions), RGB(88, 184, 254));
    DialogLook::SetMessageIcon(*this, IdIcon, QStyle::SP_MessageBoxQuestion);
    return true;
}
