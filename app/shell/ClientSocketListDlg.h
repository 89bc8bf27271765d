#pragma once
// CClientSocketListDlg (dialog 157, "Client Socket List"): the local client programs with
// their application and connection state, then the open windows, numbered on.
#include <QList>
#include <QString>

#include "platformgui/Dialog.h"

class CDataSocket;

class CClientSocketListDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 157;
    enum Controls { IdList = 1029 };

    CClientSocketListDlg(const QList<CDataSocket*>& clients, CWnd* pParent = nullptr);
    bool OnInitDialog() override;

    // The name of a connection state; "Unknown" for any value outside the table.
    static QString StateName(int state);

private:
    QList<CDataSocket*> m_clients;
};
