#pragma once
// CImbMonSettingsDlg: the Imbalance Monitor's settings: which columns show, the eight colours,
// the grid lines, the minimum current imbalance, the double-click action and the font. OK (a
// quantity above zero and an action chosen) leaves the choices in the members.
#include <QFont>
#include <QString>

#include "windows/alerts/AlertListSettingsDlg.h"

class CImbMonSettingsDlg : public CAlertListSettingsDlg<8, 8> {
public:
    explicit CImbMonSettingsDlg(CWnd* parent);

    static QString FontText(const QFont& font);

    bool m_gridLines = true;
    int m_minQty = 1;
    int m_doubleClkAct = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QString DescribeFont(const QFont& font) const override { return FontText(font); }
};
