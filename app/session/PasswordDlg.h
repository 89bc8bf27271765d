#pragma once
// CPasswordDlg (dialog 508, "Password"): one password edit; m_strPassword holds what was
// entered after OK.
#include <QString>

#include "platformgui/Dialog.h"

class CPasswordDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 508;
    enum Controls { IdPassword = 1001 };

    explicit CPasswordDlg(CWnd* pParent = nullptr);
    ~CPasswordDlg() override;
    void OnOK() override;

    QString m_strPassword;
};
