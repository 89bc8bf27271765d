#pragma once
// The chart's settings and study dialogs: CChartSettingsDlg ("Chart Settings": display options,
// executions, tab options, the time range and, through its CChartColorsDlg, the six colours),
// CAddStudyDlg ("Add Indicator") and CDarvasBoxDlg ("Darvas Boxes"). The caller fills their members
// and takes them back after OK.
#include <QString>
#include <array>
#include <map>
#include <memory>

#include "platformgui/Dialog.h"
#include "windows/charts/ChartView.h"
#include "windows/charts/ChartWindowIds.h"

namespace PageUtil {
class CPlacedControls;
}

class CChartColorsDlg : public CDialog {
public:
    static constexpr int Count = 6;
    explicit CChartColorsDlg(CWnd* parent = nullptr);
    ~CChartColorsDlg() override;
    qintptr DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // The settings' colours in the order of the dialog, and back.
    void From(const CChartSettings& s);
    void To(CChartSettings& s) const;
    // Background 1 and 2, labels, grid lines, bar close up, bar close down.
    std::array<COLORREF, Count> m_colours{};
    static const std::array<COLORREF, Count>& Defaults();

private:
    void PlaceButtons();
    std::unique_ptr<PageUtil::CPlacedControls> m_placed;
    bool m_made = false;
};

class CChartSettingsDlg : public CDialog {
public:
    explicit CChartSettingsDlg(CWnd* parent);
    bool OnInitDialog() override;
    void OnOK() override;
    // The time range's check enables its pickers; the last price box its up/down colours; the tab bar
    // its sorting.
    void UpdateDependents();
    // "Colors...": the colours dialog on the colours this dialog holds.
    void RunColours();

    CChartSettings m_settings;
    bool m_managerView = false;
    CChartColorsDlg m_colours;
};

class CAddStudyDlg : public CDialog {
public:
    CAddStudyDlg(const std::map<int, QString>& names, CWnd* parent)
        : CDialog(ChartWinIds::IddChartAddStudy, parent), m_names(names)
    {
    }
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_name;
    int m_id = 0;

private:
    const std::map<int, QString>& m_names;
};

class CDarvasBoxDlg : public CDialog {
public:
    explicit CDarvasBoxDlg(CWnd* parent);
    ~CDarvasBoxDlg() override;
    bool OnInitDialog() override;
    void OnOK() override;

    double m_percent = 0;

private:
    std::unique_ptr<PageUtil::CPlacedControls> m_placed;
};
