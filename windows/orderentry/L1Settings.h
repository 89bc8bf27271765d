#pragma once
// CL1Settings (dialog 159, "Level I Settings"): the column chooser of the Level I window's quote
// bar. The window sets the 26 columns' widths, runs it and, after IDOK, reads the 26 results
// (1: the column is shown, 0: not).
#include <array>
#include <QString>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "windows/orderentry/OeSettingsIds.h"

class CCheckListBox;

class CL1Settings : public CDialog {
public:
    static constexpr UINT TemplateId = OeSettingsIds::IddL1Settings;
    enum Controls {
        IdColumns = OeSettingsIds::IdcL1Columns,
        IdSelectAll = OeSettingsIds::IdcL1SelectAll,
        IdClearAll = OeSettingsIds::IdcL1ClearAll,
    };
    static constexpr int ColumnCount = 26;

    explicit CL1Settings(CWnd* parent = nullptr);

    // In: the quote bar's column widths (a column above 0 wide is shown and starts checked).
    std::array<int, ColumnCount> m_widths{};
    // Out after IDOK: the check of each column.
    std::array<int, ColumnCount> m_results{};

    // The quote bar's header text of a column (0 to 25), empty for another index.
    static QString ColumnTitle(int index);

    bool OnInitDialog() override;
    void OnOK() override;
    void CheckAll(bool checked);
    CCheckListBox* List() const;

private:
    PageUtil::CPlacedControls m_placed;
};
