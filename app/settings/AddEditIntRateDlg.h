#pragma once
// CAddEditIntRateDlg ("Add/Edit Interest Rate", dialog 500): one month (a picker, only when
// adding, never before the current month) and its rate in per cent.
#include <QDateTime>
#include <QString>

#include "platformgui/Dialog.h"
#include "platform/ResourceIds.h"

class CInterestRateDlg;

class CAddEditIntRateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = IDD_ADD_EDIT_INT_RATE_DLG;
    enum Controls { IdMonth = IDC_ADD_EDIT_INT_RATE_DLG_MONTH, IdRate = IDC_ADD_EDIT_INT_RATE_DLG_RATE };
    enum Texts : UINT {
        TextAddTitle = IDS_ADD_EDIT_INT_RATE_DLG_ADD_TITLE,
        TextEditTitle = IDS_ADD_EDIT_INT_RATE_DLG_EDIT_TITLE,
        TextMonthFormat = IDS_ADD_EDIT_INT_RATE_DLG_MONTH_FORMAT,
        TextSelectMonth = IDS_ADD_EDIT_INT_RATE_DLG_SELECT_MONTH,
        TextCaption = IDS_ADD_EDIT_INT_RATE_DLG_CAPTION,
        TextEnterRate = IDS_ADD_EDIT_INT_RATE_DLG_ENTER_RATE,
        TextMonthExists = IDS_ADD_EDIT_INT_RATE_DLG_MONTH_EXISTS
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
