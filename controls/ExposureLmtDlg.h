#pragma once
// CExposureLmtDlg (dialog 165): an order over a buying-power, floating-BP or margin limit. The
// order is never sent after it; "Close" (and Esc) end it with IDCANCEL.
#include <QString>

#include "controls/OrderWarningDlg.h"

class CExposureLmtDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddExposureLmt;

    // The texts an equity order shows; other instruments keep the template's.
    struct Texts {
        QString caption;
        QString header;
        QString usedLabel;
        QString limitLabel;
    };

    // The order is not owned and must outlive the dialog.
    CExposureLmtDlg(const COrderMsg& order, double exposure, double limit, CWnd* pParent = nullptr);

    // Set by the raiser after construction.
    bool m_symbolLevel = false;
    bool m_margin = false;
    bool m_floatingBp = false;
    bool m_includingOrder = false;

    Texts TextsFor() const;
    // "BUY 100 MSFT MKT ACCT NYSE+".
    static QString OrderText(const COrderMsg& order);

    bool OnInitDialog() override;

private:
    const COrderMsg& m_order;
    double m_exposure;
    double m_limit;
};
