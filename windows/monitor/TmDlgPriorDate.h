#pragma once
// CTmPriorDateDlg ("Set Prior Date"): the date whose orders and executions the monitor's prior-date
// tabs show: the previous trading day or a date picked in the calendar, always before today.
#include <QDate>
#include <QString>

#include "controls/JuxDateTimeCtrl.h"
#include "platform/WallClock.h"
#include "platformgui/Dialog.h"
#include "windows/monitor/MonitorDlgsIds.h"

class CTmPriorDateDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmPriorDate;

    explicit CTmPriorDateDlg(CWnd* parent = nullptr);

    QDate m_date;           // set before the dialog runs, read after IDOK
    QDate m_priorTradingDay; // the login reply's previous trading day
    QDate m_today = WallClock::Today();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnablePicker();
    CJuxDateTimeCtrl m_picker;
};
