/*
 * Shows one order with its estimated amount and returns the user's choice. Initialisation writes
 * the order line through the warning base, then settles the amount, and both the display and the
 * order's ApproxPrice end up with the same figure.
 */
#include "controls/OrderConfirmDlg.h"

#include "core/global/OrderEntryWindowOps.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"

using namespace OrderDialogsIds;

COrderConfirmDlg::COrderConfirmDlg(COrderMsg& order, CWnd* pParent, QString description)
    : COrderWarningDlg(TemplateId, pParent), m_order(order), m_description(std::move(description))
{
}

QString COrderConfirmDlg::OrderText(const COrderMsg& order, const QString& description)
{
    // Either form brings its own blanks on both sides, so head and price stay one blank apart when
    // there is no description.
    const QString instrument = description.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" (%1) ").arg(description);
    return OrderHead(order) + instrument + PriceText(order) + QLatin1Char(' ') + order.m_Acct + QLatin1Char(' ') +
           order.m_Dest + QLatin1Char(' ') + order.m_ExecBroker;
}

QString COrderConfirmDlg::AmountText(double amount)
{
    return ResFormat(LoadResString(IdsEstimatedAmount), FormatMoney(amount, true, true));
}

bool COrderConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No centring is asked for here, so m_pWarnOwner has no effect on this dialog.
    InitWarning(OrderText(m_order, m_description), Icon::Information, false);
    // An amount above 0 from the opener wins and overwrites the order's ApproxPrice; otherwise the
    // checker works it out on the order itself.
    if (m_estimatedAmount <= 0) {
        // The order's value (its leaves for a replace); without a price it keeps what it holds.
        OrderEntryWindowOps().GetOrderChecker().ComputeOrderValue(m_order, 0);
        m_estimatedAmount = m_order.m_ApproxPrice;
    } else
        m_order.m_ApproxPrice = m_estimatedAmount;
    SetDlgItemText(IdcConfirmAmount, AmountText(m_estimatedAmount));
    return true;
}
