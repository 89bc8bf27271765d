#include "windows/orderentry/L1StatusDlgBar.h"

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

bool CL1StatusDlgBar::Create(CLevelOneFrame* frame)
{
    m_frame = frame;
    return CDialogBar::Create(frame, IddL1StatusBar, CBRS_BOTTOM | 0x0204, IdwL1StatusBar);
}

void CL1StatusDlgBar::Refresh()
{
    if (!m_frame || !IsCreated()) return;
    SetDlgItemText(IdcL1PositionText, ResFormat(LoadResString(IdsL1Position), m_frame->m_position));
    SetDlgItemText(IdcL1InfoText, m_frame->m_infoText);
    if (CWnd* info = GetDlgItem(IdcL1InfoText)) info->ApplyCtlColor();
}

void CL1StatusDlgBar::ShowMail(bool mail)
{
    if (mail == m_mail || !IsCreated()) return;
    m_mail = mail;
    SetDlgItemText(IdcL1MailText, mail ? QStringLiteral("M") : QString());
    if (CWnd* pane = GetDlgItem(IdcL1MailText)) pane->ApplyCtlColor();
}

QString CL1StatusDlgBar::PositionText() const
{
    return GetDlgItemText(IdcL1PositionText);
}

QString CL1StatusDlgBar::InfoText() const
{
    return GetDlgItemText(IdcL1InfoText);
}

bool CL1StatusDlgBar::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (pChild && pChild->GetDlgCtrlID() == int(IdcL1MailText)) {
        pColors->SetTextColor(m_mail ? 0xFFFFFF : 0xE6E6E6);
        pColors->SetBkColor(m_mail ? 0xC67200 : 0x2D2D2D);
        return true;
    }
    if (pChild && pChild->GetDlgCtrlID() == int(IdcL1InfoText) && m_infoColor != 0) {
        pColors->SetTextColor(m_infoColor);
        return true;
    }
    return CDialogBar::OnCtlColor(pChild, nCtlColor, pColors);
}
