#pragma once
// CNewPasswordDlg (dialog 663): the server demands a new password; both entries must
// agree and follow the password rules.
#include <QString>

#include "platformgui/Dialog.h"

class CNewPasswordDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 663;
    enum Controls { IdIcon = 1088, IdReason = 1117, IdNew = 1001, IdAgain = 1002 };

    explicit CNewPasswordDlg(const QString& reason, CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_strPassword;

private:
    QString m_strReason;
};
