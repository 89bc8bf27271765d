/*
 * Shows the order as one line of text beside an information icon, through the shared warning
 * dialog's InitWarning. OrderText and HeaderText are static and build their texts from the order
 * alone, without a dialog.
 */
#include "controls/OpenSellConfirmDlg.h"

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"

using namespace OrderDialogsIds;

COpenSellConfirmDlg::COpenSellConfirmDlg(const COrderMsg& order, CWnd* pParent)
    : COrderWarningDlg(TemplateId, pParent), m_order(order)
{
}

QString COpenSellConfirmDlg::OrderText(const COrderMsg& order)
{
    return OrderHead(order) + QLatin1Char(' ') + PriceText(order) + QLatin1Char(' ') + order.m_Dest +
           QLatin1Char(' ') + order.m_ExecBroker;
}

QString COpenSellConfirmDlg::HeaderText(const COrderMsg& order)
{
    return ResFormat(LoadResString(IdsOpenSellHeader), order.m_Sym, order.m_Acct);
}

bool COpenSellConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without the flag, the caption and the header stay as the dialog template has them.
    if (m_bReplaceTexts) {
        SetWindowText(LoadResString(IdsOpenSellCaption));
        SetDlgItemText(IdcOpenSellHeader, HeaderText(m_order));
    }
    InitWarning(OrderText(m_order), Icon::Information);
    return true;
}
