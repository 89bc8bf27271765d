#pragma once
// "Time and Sales Settings": a sheet of two pages. General: the display mode and the columns it
// shows, the market filter and its letters ("Markets..."), the size, mixed-lot and irregular-trade
// filters with the condition codes let through ("Codes..."), multiple symbols, the newest rows at
// the bottom and the grid font. Colors: the colour rule, grid lines and the fourteen colours.
// The window fills the pages before the sheet runs; OK puts them together in m_settings.
#include <QFont>
#include <QString>
#include <functional>
#include <vector>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
#include "windows/quotes/TsPrints.h"

class CTsGeneralPage : public CPropertyPage {
public:
    CTsGeneralPage();

    struct Column {
        QString header;
        int kind = 0;
        bool shown = false;
    };
    // Only the general values are used: mode, market and its letters, the filters and codes,
    // multiple symbols and the newest rows at the bottom.
    CTsSettings m_values;
    std::vector<Column> m_columns; // display order
    bool m_hasFont = false;
    QFont m_font;
    QFont m_defaultFont;

    // "%s %d pt", then " Bold" for weight 700 and " Italic".
    static QString FontText(const QFont& font);
    // The font dialog; tests put their answer here, empty runs the dialog.
    static std::function<bool(const QFont& initial, QFont& chosen)> s_fontDialog;

    void OnRestoreDefaults() override;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowValues();
    void UpdateEnabling();
    void OnModeClicked(int mode);
    void OnMarkets();
    void OnCodes();
    void OnFont();
    bool Checked(int id) const;

    CCheckListBox m_listColumns;
};

class CTsColorPage : public CPropertyPage {
public:
    CTsColorPage();
    // Only the colour rule, grid lines and colours are used.
    CTsSettings m_values;

    void OnRestoreDefaults() override;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowValues();
    void UpdateEnabling();

    PageUtil::CPlacedControls m_placed;
};

class CTsSettingsDlg : public CPropertySheet {
public:
    CTsSettingsDlg(const CTsSettings& settings, CWnd* parent);

    CTsSettings m_settings;
    CTsGeneralPage m_general;
    CTsColorPage m_colours;

    // The pages' values into m_settings (OK and Apply).
    void TakePages();

protected:
    void OnOK() override;
};
