#pragma once
// CAlertsSettingsDlg: the look of the price alerts window: the columns shown in the rule list and
// the log, a colour scheme with the rule list's four colours, the log's two, the grid lines and
// the log's order and the window font. The window fills it and applies what it holds after OK; it
// writes nothing.
#include <QFont>
#include <array>

#include "controls/FontChoice.h"
#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CAlertsSettingsDlg : public CDialog {
public:
    struct CValues {
        int scheme = 100;
        COLORREF odd = 0, even = 0, text = 0, grid = 0, logBack = 0, logText = 0;
        bool gridLines = true;
        bool newAtBottom = false;
        std::array<int, 5> ruleColumns{1, 1, 1, 1, 1}; // 1 shown
        std::array<int, 4> logColumns{1, 1, 1, 1};
        std::array<QString, 5> ruleTitles;
        std::array<QString, 4> logTitles;
        // The window font, and the program's that Restore Defaults gives back.
        QFont font, defaultFont;
    };
    explicit CAlertsSettingsDlg(CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void ApplyScheme(int number);
    void RestoreDefaults();
    void OnFont();

    CValues m_values;
    // Tests answer the font dialog here.
    static FontChoice::Hook s_fontDialog;

private:
    void ToControls();
    void ShowFontText();
    QFont m_editedFont;
    CCheckListBox m_ruleColumns;
    CCheckListBox m_logColumns;
    PageUtil::CPlacedControls m_placed;
};
