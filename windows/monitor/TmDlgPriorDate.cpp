/*
 * Lets the user choose between the previous trading day and a picked date, and stores the choice
 * in m_date only when OnOK accepts it. The caller sets the dates before the dialog runs.
 */
#include "windows/monitor/TmDlgPriorDate.h"

#include "controls/PageUtil.h"
#include "platform/Resources.h"
#include "platform/ResourceIds.h"
#include "protocol/texts/Formatting.h"

using namespace MonitorDlgsIds;

CTmPriorDateDlg::CTmPriorDateDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_picker.SubclassDlgItem(IdcPdDate, this);
    for (int id : {IdcPdPriorDay, IdcPdPicked})
        MapCommand(id, [this] { EnablePicker(); });
}

void CTmPriorDateDlg::EnablePicker()
{
    m_picker.EnableWindow(IsDlgButtonChecked(IdcPdPicked) != 0);
}

bool CTmPriorDateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Without a valid previous trading day the picked date is preselected, even if both dates are
    // invalid.
    const bool prior = m_priorTradingDay.isValid() && m_date == m_priorTradingDay;
    CheckDlgButton(IdcPdPriorDay, prior);
    CheckDlgButton(IdcPdPicked, !prior);
    m_picker.SetFormat(DisplayDateFormat());
    if (m_priorTradingDay.isValid()) m_picker.SetRange(QDateTime(), QDateTime(m_priorTradingDay.startOfDay()));
    m_picker.SetTime(QDateTime((m_date.isValid() ? m_date : m_priorTradingDay).startOfDay()));
    EnablePicker();
    return true;
}

void CTmPriorDateDlg::OnOK()
{
    QDate date = m_picker.GetTime().date();
    if (IsDlgButtonChecked(IdcPdPriorDay)) {
        date = m_priorTradingDay;
        // The picker is set too, so it shows the date that was really used if the check below
        // fails.
        m_picker.SetTime(QDateTime(date.startOfDay()));
    }
    // Today itself is refused as well; the dialog stays open and m_date keeps its old value.
    if (!date.isValid() || date >= m_today) {
        WarnAndFocus(LoadResString(IdsPdNotBeforeToday), LoadResString(IdsPdCaption), IdcPdDate);
        return;
    }
    m_date = date;
    EndDialog(IDOK);
}
