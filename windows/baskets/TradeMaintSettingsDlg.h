#pragma once
// CTradeMaintSettingsDlg ("Trade Maintenance Settings"): whether the Contra list comes from a contra
// party file, which file, and whether its lines hold one field or "number,name". The view hands in
// its values and takes them back after OK.
#include <QString>

#include "platformgui/Dialog.h"

class CTradeMaintSettingsDlg : public CDialog {
public:
    explicit CTradeMaintSettingsDlg(CWnd* parent = nullptr);

    bool m_loadContra = false;
    bool m_fileOneField = false;
    QString m_contraFile;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    void ShowFileName();
};
