#pragma once
// CEditPasswordDlg (dialog 675, "Edit Password"): the old password, the new one twice.
// The station's strict-rules flag (permission word 1, bit 17) is read when the dialog is
// made; without it the further rules text is hidden. The checks are
// CGlobal::CheckEditPasswordEntries.
#include <QString>

#include "platformgui/Dialog.h"

class CEditPasswordDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 675;
    enum Controls { IdOld = 2316, IdNew = 1001, IdAgain = 1002, IdRules = 2315 };

    explicit CEditPasswordDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_strOld;
    QString m_strNew;
    QString m_strAgain;
    bool m_bStrict = false;
};

// The Edit Password command: the dialog with every window disabled; on OK the login
// message with the new password goes to the data server.
void RunEditPasswordCommand(CWnd* pParent);
