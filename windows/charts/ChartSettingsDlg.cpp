#include "windows/charts/ChartSettingsDlg.h"

#include <QDateTime>

#include "platform/Resources.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"

using namespace ChartWinIds;

namespace {

struct ChartSettingsBox {
    UINT id;
    bool CChartSettings::*member;
};
const ChartSettingsBox kChartSettingsBoxes[] = {
    {IdcChartSetHorzGrid, &CChartSettings::horzGrid},
    {IdcChartSetVertGrid, &CChartSettings::vertGrid},
    {IdcChartSetLeftAxis, &CChartSettings::leftAxis},
    {IdcChartSetLastBox, &CChartSettings::showLastTickBox},
    {IdcChartSetUpDown, &CChartSettings::lastTickUpdown},
    {IdcChartSetSections, &CChartSettings::sectionSep},
    {IdcChartSetPrevClose, &CChartSettings::prevDayCloseLine},
    {IdcChartSetAntialias, &CChartSettings::antialias},
    {IdcChartSetLineUpDown, &CChartSettings::lineUpDown},
    {IdcChartSetScrollNew, &CChartSettings::scrollNewBar},
    {IdcChartSetTimeRange, &CChartSettings::timeRange},
    {IdcChartSetShowExes, &CChartSettings::showExes},
    {IdcChartSetTabBar, &CChartSettings::tabBar},
    {IdcChartSetSortTabs, &CChartSettings::sortTabs},
};

QString ChartPickerTime(CWnd& dlg, UINT id, const QString& old)
{
    auto* picker = dlg.GetDlgItemAs<CDateTimeCtrl>(int(id));
    return picker ? picker->GetTime().time().toString(QStringLiteral("HHmmss")) : old;
}

} // namespace

bool CChartSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ChartSettingsBox& b : kChartSettingsBoxes)
        CheckDlgButton(int(b.id), m_settings.*b.member ? 1 : 0);
    if (m_settings.rangeStart.isEmpty()) m_settings.rangeStart = QStringLiteral("093000");
    if (m_settings.rangeEnd.isEmpty()) m_settings.rangeEnd = QStringLiteral("160000");
    const auto set = [this](UINT id, const QString& hhmmss) {
        if (auto* picker = GetDlgItemAs<CDateTimeCtrl>(int(id))) {
            picker->SetFormat(QStringLiteral("HH:mm"));
            QTime t = QTime::fromString(hhmmss, QStringLiteral("HHmmss"));
            picker->SetTime(QDateTime(QDate::currentDate(), t.isValid() ? t : QTime(0, 0)));
        }
    };
    set(IdcChartSetStart, m_settings.rangeStart);
    set(IdcChartSetEnd, m_settings.rangeEnd);
    if (m_managerView) {
        CheckDlgButton(int(IdcChartSetShowExes), 0);
        if (CWnd* box = GetDlgItem(int(IdcChartSetShowExes))) box->EnableWindow(false);
    }
    for (UINT id : {IdcChartSetLastBox, IdcChartSetTabBar, IdcChartSetTimeRange})
        MapCommand(id, [this] { UpdateDependents(); });
    UpdateDependents();
    return true;
}

void CChartSettingsDlg::UpdateDependents()
{
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(on);
    };
    enable(IdcChartSetUpDown, IsDlgButtonChecked(int(IdcChartSetLastBox)) != 0);
    enable(IdcChartSetSortTabs, IsDlgButtonChecked(int(IdcChartSetTabBar)) != 0);
    const bool range = IsDlgButtonChecked(int(IdcChartSetTimeRange)) != 0;
    enable(IdcChartSetStart, range);
    enable(IdcChartSetEnd, range);
}

void CChartSettingsDlg::OnOK()
{
    CChartSettings read = m_settings;
    for (const ChartSettingsBox& b : kChartSettingsBoxes)
        read.*b.member = IsDlgButtonChecked(int(b.id)) != 0;
    if (read.timeRange) {
        read.rangeStart = ChartPickerTime(*this, IdcChartSetStart, read.rangeStart);
        read.rangeEnd = ChartPickerTime(*this, IdcChartSetEnd, read.rangeEnd);
        if (read.rangeStart > read.rangeEnd) {
            ShowMessageBox(this, LoadResString(IdsChartInvalidRange), LoadResString(IdsChartSettingsCaption),
                           MB_OK | MB_ICONWARNING);
            if (CWnd* start = GetDlgItem(int(IdcChartSetStart))) start->SetFocus();
            return;
        }
    }
    m_settings = read;
    CDialog::OnOK();
}
