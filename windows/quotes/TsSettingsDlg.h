#pragma once
// CTsSettingsDlg: "Time and Sales Settings": the display mode, the market filter and its letters,
// the size, mixed-lot and irregular-trade filters with the condition codes let through, multiple
// symbols, the newest rows at the bottom, the colour rule and grid lines. OK takes the controls
// into m_settings; a size filter without a positive size keeps the dialog open.
#include "platformgui/Dialog.h"
#include "windows/quotes/TsPrints.h"

class CTsSettingsDlg : public CDialog {
public:
    CTsSettingsDlg(const CTsSettings& settings, CWnd* parent);

    CTsSettings m_settings;
    // The market letters kept from a typed text: letters only, each once, in order.
    static QString CleanMarketLetters(const QString& text);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowValues();
    void UpdateEnabling();
};
