#include "app/shell/ExitConfirmDlg.h"

#include <QApplication>
#include <QStyle>

#include "app/frames/DialogLook.h"
#include "platform/Appearance.h"
#include "platform/ResourceIds.h"
#include "platformgui/Static.h"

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
    // The unskinned build leaves the icon control as the template has it.
    if (auto* icon = IsUnskinnedBuild() ? nullptr : GetDlgItemAs<CStatic>(IdIcon))
        icon->SetIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    return true;
}
