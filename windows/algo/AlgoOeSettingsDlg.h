#pragma once
// CAlgoOeSettingsDlg: "Algo Order Entry Settings", the defaults a window's new orders start with:
// broker, strategy, quantity, price, account and time in force. The caller sets the values,
// runs the dialog and reads them back after OK; the dialog stores nothing.
#include <QString>

#include "platformgui/Dialog.h"

class CAlgoOeSettingsDlg : public CDialog {
public:
    explicit CAlgoOeSettingsDlg(CWnd* owner);

    QString m_dest, m_strategy, m_price, m_account, m_tif;
    qint32 m_qty = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    // The strategies of the broker shown, the strategy shown before kept when listed.
    void FillStrategies();
};
