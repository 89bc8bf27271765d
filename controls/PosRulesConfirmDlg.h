#pragma once
// CPosRulesConfirmDlg (dialog 221, "Position Rules Violation"): a sale that may break the
// position rules, the trader deciding: "Send Order" (IDOK) or "Cancel Order" (IDCANCEL, the
// default and focused button; also Esc and the close box).
#include "controls/PosRulesStrictDlg.h"

class CPosRulesConfirmDlg : public CPosRulesStrictDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddPosRulesConfirm;

    explicit CPosRulesConfirmDlg(CWnd* pParent = nullptr) : CPosRulesStrictDlg(TemplateId, pParent) {}

    bool OnInitDialog() override;
};
