#pragma once
// COpenSellConfirmDlg (dialog 229, "Open Sell Long Orders"): a long sale while the account has
// open long sales of the symbol. Send (IDOK, default) lets the order go on through the checks;
// Do Not Send, Esc and the close box (IDCANCEL) stop it.
#include <QString>

#include "controls/OrderWarningDlg.h"

class COpenSellConfirmDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddOpenSellConfirm;

    // The order is not owned and must outlive the dialog.
    explicit COpenSellConfirmDlg(const COrderMsg& order, CWnd* pParent = nullptr);

    // Set by the raiser: the caption and the header name the order's symbol and account.
    bool m_bReplaceTexts = false;

    // "SELL 100 MSFT 25.5 NYSE BROKER".
    static QString OrderText(const COrderMsg& order);
    static QString HeaderText(const COrderMsg& order);

    bool OnInitDialog() override;

private:
    const COrderMsg& m_order;
};
