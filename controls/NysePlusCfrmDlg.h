#pragma once
// CNysePlusCfrmDlg (dialog 161): an order the server returned under the exchange rules. The
// rules form ("NYSE+ Rules Violation") offers "Send as &NYSE" (IDOK) only for a new order; the
// locate form ("Security Located Confirmation") asks for the locate broker, quantity and time
// of a hard-to-borrow security and refuses OK without a broker. "Do No&t Send", Esc and the
// close box give IDCANCEL. On IDOK the locate members hold what the trader entered.
#include <QString>

#include "controls/EditCombos.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/OrderWarningDlg.h"
#include "controls/QtyEdit.h"
#include "platformgui/UpDown.h"
#include "protocol/texts/DateTexts.h"

class CNysePlusCfrmDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddNysePlusCfrm;

    // The order is not owned and must outlive the dialog.
    explicit CNysePlusCfrmDlg(const COrderMsg& order, CWnd* pParent = nullptr);

    bool m_locateForm = false;
    // In and out: empty takes the default broker, 0 the server's time.
    QString m_locateBroker;
    qint32 m_locateQty = 0;
    TimeValue m_locateTime = 0;
    // The setting DefLocateBroker (section "OES-Misc").
    QString m_defLocateBroker;
    // The server's time; 0: the global services' server time.
    TimeValue m_serverTime = 0;

    // "BUY 100 MSFT MKT ACCT NYSE".
    static QString OrderText(const COrderMsg& order);

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    const COrderMsg& m_order;
    CJuxCombo m_broker;
    CQtyEdit m_qty;
    CJuxDateTimeCtrl m_time;
    CSpinButtonCtrl m_qtySpin;
};
