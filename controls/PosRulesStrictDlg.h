#pragma once
// CPosRulesStrictDlg (dialog 220, "Position Rules Violation"): a sale that the position rules
// refuse; OK (IDOK) only, the order is not sent. The raiser sets the header, the order text
// (the order checks' description of the order) and the caption, or all three with SetRule.
#include <QString>

#include "controls/OrderWarningDlg.h"

class CPosRulesStrictDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddPosRulesStrict;

    explicit CPosRulesStrictDlg(CWnd* pParent = nullptr) : CPosRulesStrictDlg(TemplateId, pParent) {}

    QString m_header;
    QString m_orderText;
    QString m_caption;

    // The header and caption of the long-sale (shortSale false) or short-sale rules.
    void SetRule(bool shortSale, const QString& orderText);

    bool OnInitDialog() override;

protected:
    CPosRulesStrictDlg(UINT templateId, CWnd* pParent) : COrderWarningDlg(templateId, pParent) {}
};
