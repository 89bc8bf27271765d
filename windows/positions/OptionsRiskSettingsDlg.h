#pragma once
// COrSettingsDlg ("Options Risk Settings"): the colours and their schemes, grid lines, the totals row
// with its place and columns ("Totals Row Columns", COrTotalColsDlg), the filter restore switch and
// the shown columns. The window hands its settings and column titles in and takes them back after OK.
#include <QFont>
#include <QString>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "windows/positions/OptionsRiskSettings.h"

class COrTotalColsDlg : public CDialog {
public:
    explicit COrTotalColsDlg(CWnd* parent = nullptr);
    std::array<QString, COrSettings::DataColumns> m_titles;
    std::array<bool, COrSettings::DataColumns> m_chosen{};
    CCheckListBox& Columns() { return m_columns; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CCheckListBox m_columns;
};

class COrSettingsDlg : public CDialog {
public:
    explicit COrSettingsDlg(CWnd* parent = nullptr);

    COrSettings m_settings;
    std::array<QString, COrSettings::DataColumns> m_titles;
    std::array<bool, COrSettings::DataColumns> m_shown{};

    // The nine colours of a scheme (its stored index) into the buttons; Custom changes nothing.
    void ApplyColourScheme(int scheme);
    // The stored index of a scheme's name as the combo lists it; any other text is Dark (100).
    static int SchemeIndex(int comboIndex);
    CCheckListBox& Columns() { return m_columns; }
    // A copy of the list's font; a font chosen here becomes the settings' font on OK.
    QFont m_font;
    bool m_fontChosen = false;
    // The font dialog; tests answer in its place (false: cancelled).
    std::function<bool(QFont&)> m_chooseFont;
    void OnFont();
    // The "Cols..." dialog; tests answer in its place.
    std::function<bool(COrTotalColsDlg& dlg)> m_runTotalCols;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableTotals();
    void OnTotalCols();
    int Sel(int id) const;

    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};
