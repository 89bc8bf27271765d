/*
 * Tests whether an order id message calls for the dialog, formats the order into the line shown in
 * bold, and fills the replace message for the firm order.
 */
#include "windows/monitor/TmIoiDlg.h"

#include <QWidget>

#include "core/global/OrderRecordOps.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/texts/OrderTexts.h"

using namespace MonitorDlgsIds;

namespace {
constexpr qint32 IoiPendingCancel = 1;
constexpr qint32 IoiPendingReplace = 2;
} // namespace

// The line is formatted once, here, so later changes to the order do not reach an open dialog.
CTmIoiDlg::CTmIoiDlg(const COrderUpdateItem& order, CWnd* parent) : CDialog(TemplateId, parent), m_strLine(OrderLine(order))
{
}

bool CTmIoiDlg::IsIoiTrigger(const COrderIdMsg& msg, const COrderUpdateItem& order)
{
    // Orders with nothing left, or with a cancel or replace already pending, are passed over.
    return msg.HasReason(MsgReasons::Ioi) && order.m_LvsQty > 0 && order.m_Status != IoiPendingCancel &&
           order.m_Status != IoiPendingReplace;
}

QString CTmIoiDlg::OrderLine(const COrderUpdateItem& order)
{
    return ResFormat(LoadResString(IdsIoiOrderLine), GetSideText(order.m_Side), order.m_Qty, order.m_Sym,
                     OrderRecordOps::FormatOrderPrice(order), order.m_Acct, order.m_Dest);
}

void CTmIoiDlg::MakeFirmOrder(const COrderUpdateItem& order, COrderMsg& msg)
{
    // The copy comes first; the assignments after it override what was taken from the order.
    OrderRecordOps::OrderItemToMsg(msg, order);
    msg.SetMsgReason(MsgReasons::Replace);
    msg.m_ClOrdId.clear();
    msg.m_ExecBroker = QStringLiteral("F");
}

bool CTmIoiDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* line = GetDlgItem(IdcIoiOrder)) {
        // Starts from the dialog's own font, so only the weight differs.
        m_bold = GetWidget()->font();
        m_bold.setWeight(QFont::Bold);
        line->GetWidget()->setFont(m_bold);
        line->SetWindowText(m_strLine);
    }
    return true;
}
