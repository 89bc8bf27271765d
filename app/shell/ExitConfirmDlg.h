#pragma once
// CExitConfirmDlg (dialog 233): asks before the program ends, with the counts of
// open orders and positions in bold colours. Yes and No end it with their id.
#include <QString>

#include "platformgui/Dialog.h"

class CExitConfirmDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 233;
    enum Controls { IdIcon = 1088, IdOrders = 1137, IdQuestion = 1138, IdPositions = 1139 };

    explicit CExitConfirmDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;

    QString m_strQuestion;
    QString m_strOrders;    // empty when there is nothing to say
    QString m_strPositions;
};
