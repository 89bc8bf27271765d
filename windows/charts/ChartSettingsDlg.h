#pragma once
// CChartSettingsDlg ("Chart Settings"): the chart's display options, executions, tab options and its
// time range. The caller fills m_settings and takes it back after OK.
#include "platformgui/Dialog.h"
#include "windows/charts/ChartView.h"
#include "windows/charts/ChartWindowIds.h"

class CChartSettingsDlg : public CDialog {
public:
    explicit CChartSettingsDlg(CWnd* parent) : CDialog(ChartWinIds::IddChartSettings, parent) {}
    bool OnInitDialog() override;
    void OnOK() override;
    // The time range's check enables its pickers; the last price box its up/down colours; the tab bar
    // its sorting.
    void UpdateDependents();

    CChartSettings m_settings;
    bool m_managerView = false;
};
