/*
 * Supplies what the one-order dialogs share: the texts built from an order and the set-up of the
 * common controls. A derived dialog calls InitWarning from its own initialisation, once the
 * controls exist, and passes the line it composed from OrderHead and PriceText.
 */
#include "controls/OrderWarningDlg.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "core/global/Global.h"
#include "platform/Appearance.h"
#include "platformgui/Static.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"

using namespace OrderDialogsIds;

QString COrderWarningDlg::OrderHead(const COrderMsg& order)
{
    return QStringLiteral("%1 %2 %3").arg(GetSideText(char16_t(order.m_Side))).arg(order.m_Qty).arg(order.m_Sym);
}

QString COrderWarningDlg::PriceText(const COrderMsg& order)
{
    return CGlobal::FormatMsgPrice(order, 4);
}

void COrderWarningDlg::MakeBold(int id)
{
    CWnd* item = GetDlgItem(id);
    // A template without this control is accepted and nothing changes.
    if (!item || !item->GetWidget()) return;
    // Starting from the control's current font keeps its family and size; only the weight differs.
    QFont bold = item->GetWidget()->font();
    bold.setBold(true);
    item->GetWidget()->setFont(bold);
}

void COrderWarningDlg::InitWarning(const QString& orderLine, Icon icon, bool centre)
{
    if (centre) CenterWindow(m_pWarnOwner);
    MakeBold(IdcOrderLine);
    // The unskinned build leaves the icon control as the template has it.
    if (auto* iconStatic = IsUnskinnedBuild() ? nullptr : GetDlgItemAs<CStatic>(IdcWarnIcon)) {
        const auto kind = icon == Icon::Warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
        iconStatic->SetIcon(QApplication::style()->standardIcon(kind).pixmap(32, 32));
    }
    // A line preset by the opener wins over the one the derived dialog composed.
    SetDlgItemText(IdcOrderLine, m_orderLine.isEmpty() ? orderLine : m_orderLine);
}
