#pragma once
// COrderConfirmDlg (dialog 146, "Order Confirmation"): one order line and its estimated amount,
// Send (IDOK, also Enter) or Do Not Send (IDCANCEL, also Esc and the close box). It sends
// nothing: the opener sends the order on IDOK and drops it otherwise.
#include <QString>

#include "controls/OrderWarningDlg.h"

class COrderMsg;

class COrderConfirmDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddOrderConfirm;

    // The order is not owned and must outlive the dialog; description: the option's text, or
    // empty for any other instrument.
    COrderConfirmDlg(COrderMsg& order, CWnd* pParent, QString description);

    // The order's value (the order checks' order value: quantity, the leaves for a replace,
    // times its price in the account's currency). 0 or less: the order's ApproxPrice as it
    // stands. The amount shown is written back into ApproxPrice.
    double m_estimatedAmount = 0;

    // "BUY 100 IBM (option) 25.5 ACCT DEST BROKER"; the blanks of empty fields stay.
    static QString OrderText(const COrderMsg& order, const QString& description);
    // "Estimated amount: $2,550.00".
    static QString AmountText(double amount);

    bool OnInitDialog() override;

private:
    COrderMsg& m_order;
    QString m_description;
};
