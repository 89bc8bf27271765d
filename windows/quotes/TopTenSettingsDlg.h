#pragma once
// CTtSettingsDlg ("Top Ten Settings"): the columns, colours, decimals, double-click action and
// highlighting of one Top Ten window. The window hands its settings in and takes them back after OK.
#include <QFont>
#include <functional>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "windows/quotes/TopTenSettings.h"

class CTtSettingsDlg : public CDialog {
public:
    explicit CTtSettingsDlg(CWnd* parent = nullptr);

    CTopTenSettings m_settings;
    // The program's font: the list's font while the settings hold none, and "Restore Defaults".
    QFont m_defaultFont;
    // The font chooser ("Font..."); tests answer in its place.
    static std::function<bool(QFont& font, QWidget* parent)> s_chooseFont;
    // Per column: ticked (shown) after OK.
    std::array<bool, CTopTenSettings::ColumnCount> m_shown{};

    // The colours of a scheme (stored number) into the eight buttons; Custom changes nothing.
    void ApplyColourScheme(int scheme);
    void RestoreDefaults();
    // A hidden column ticked gets width 70, a shown one keeps its width, one not ticked is hidden.
    static void ApplyShownColumns(CTopTenSettings& s, const std::array<bool, CTopTenSettings::ColumnCount>& shown);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void MapEnableRules();
    void ShowSettings(const CTopTenSettings& s);
    void CheckAllColumns(bool check);
    void OnFont();
    void ShowFont();
    int Sel(int id) const;
    void Select(int id, int index);

    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};
