#pragma once
// COcCustomSpreadDlg: the name of a new spread from the chain's menu and, for the custom types, its
// number of option legs and whether it has a stock leg. The caller sets the values before showing
// it and reads them after OK.
#include <QString>
#include <functional>

#include "platformgui/Dialog.h"
#include "windows/options/spreadmonitor/SpreadMonitorIds.h"

class COcCustomSpreadDlg : public CDialog {
public:
    static constexpr UINT TemplateId = SpreadMonitorIds::IddSmOcCustomSpread;
    static constexpr int MaxName = 50;
    static constexpr int MaxOptionLegs = 12;

    explicit COcCustomSpreadDlg(CWnd* pParent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    QString m_strName;
    int m_nSpreadTypeId = 0;
    int m_nOptionLegs = 0;
    bool m_bEquityLeg = false;

    // Its refusals (tests put their own).
    std::function<void(const QString& text)> m_message;
};
