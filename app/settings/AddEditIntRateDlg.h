#pragma once
// CAddEditIntRateDlg ("Add/Edit Interest Rate", dialog 500): one month (a picker, only when
// adding, never before the current month) and its rate in per cent.
#include <QDateTime>
#include <QString>

#include "platformgui/Dialog.h"

class CInterestRateDlg;

class CAddEditIntRateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 500;
    enum Controls { IdMonth = 2102, IdRate = 2103 };
    enum Texts : UINT {
        TextAddTitle = 3458,
        TextEditTitle = 3459,
        TextMonthFormat = 3460,
        TextSelectMonth = 3578,
        TextCaption = 3579,
        TextEnterRate = 3580,
        TextMonthExists = 3581
    };

    explicit CAddEditIntRateDlg(CInterestRateDlg* parent);

    bool m_bAdd = false;
    // Adding: the chosen month as "YYYYMM" after OK; editing: the row's month text.
    QString m_strKey;
    QDateTime m_month;
    double m_dRate = 0; // per cent

    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool Refuse(UINT text, int focusId);
    CInterestRateDlg* m_pList;
};
