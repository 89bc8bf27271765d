#pragma once
// CTmIoiDlg ("Indication of Interest"): shown when an order id message says that an indication of
// interest arrived for one of the station's working orders. Accept (IDOK) sends the order again as
// a firm order (MakeFirmOrder); Decline leaves it alone. The monitor shows it for an order id
// message that carries the reason Ioi (IsIoiTrigger).
#include <QFont>
#include <QString>

#include "platformgui/Dialog.h"
#include "windows/monitor/MonitorDlgsIds.h"

class COrderIdMsg;
class COrderMsg;
class COrderUpdateItem;

class CTmIoiDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmIoi;

    // The order is copied into the order line; the dialog keeps no pointer to it.
    CTmIoiDlg(const COrderUpdateItem& order, CWnd* parent = nullptr);

    // Whether the message asks for the dialog: its reason Ioi, for a working order that is
    // neither pending cancel nor pending replace.
    static bool IsIoiTrigger(const COrderIdMsg& msg, const COrderUpdateItem& order);
    // "BUY 100 IBM 10.5 ACC1 NSDQ".
    static QString OrderLine(const COrderUpdateItem& order);
    // The firm order: a replace of the order alone, no ClOrdId, executing broker "F".
    static void MakeFirmOrder(const COrderUpdateItem& order, COrderMsg& msg);

    bool OnInitDialog() override;

private:
    QString m_strLine;
    QFont m_bold;
};
