#pragma once
// CLoginRejectDlg (dialog 329): the reason a login was refused, and the choice to log in
// again ("Login", IDOK) or to leave ("Exit", IDCANCEL). With exitOnly (too many failed
// logins) only "Exit" remains.
#include <QString>

#include "platformgui/Dialog.h"

class CLoginRejectDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 329;
    enum Controls { IdIcon = 1088, IdReason = 1117, IdChoices = 1265, IdAgain = 2281, IdExit = 1147 };

    CLoginRejectDlg(const QString& reason, bool exitOnly, CWnd* pParent = nullptr);
    bool OnInitDialog() override;

private:
    QString m_strReason;
    bool m_bExitOnly;
};
