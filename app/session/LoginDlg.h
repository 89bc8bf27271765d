#pragma once
// CLoginDlg (dialog 679): the trader and the password, and whether other logins of the
// trader are to be disconnected. "Login" checks that both are given.
#include <QString>

#include "platformgui/Dialog.h"

class CLoginDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 679;
    enum Controls { IdTrader = 1000, IdPassword = 1001, IdLogin = 1002, IdPicture = 1021, IdReplace = 1612 };
    static constexpr quint32 PictureId = 30062;

    explicit CLoginDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void OnLogin();

    QString m_strTrader;
    QString m_strPassword;
    bool m_bReplace = false;
};
