#pragma once
// COesKeyboardPg (dialog 372, "Keyboard"): the quantity step and the four price steps
// (up/down, left/right, each plain and with Shift) of equities and of options, and the
// Enter-key, number-pad and symbol-entry options of the order windows.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include <array>

#include "platformgui/PropertyPage.h"

class CSettingsStore;
class CComboBox;

class COesKeyboardPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 372;
    enum Controls {
        IdQtyInc = 1356,
        IdPriceInc = 1348,
        IdPriceIncLR = 1349,
        IdPriceIncShift = 1350,
        IdPriceIncLRShift = 1352,
        IdOptQtyInc = 1357,
        IdOptPriceInc = 1351,
        IdOptPriceIncLR = 1353,
        IdOptPriceIncShift = 1354,
        IdOptPriceIncLRShift = 1355,
        IdTransmitKey = 1493,
        IdEnterXmit = 1498,
        IdEnterXmitSymbol = 1284,
        IdNumPadQty = 1285,
        IdQuickOeQty = 1295,
        IdAlphaSym = 1297
    };
    // The price combos in the order of the price arrays: up/down, left/right, Shift + up/down,
    // Shift + left/right.
    static constexpr std::array<int, 4> EquityPriceIds = {IdPriceInc, IdPriceIncLR, IdPriceIncShift,
                                                          IdPriceIncLRShift};
    static constexpr std::array<int, 4> OptionPriceIds = {IdOptPriceInc, IdOptPriceIncLR, IdOptPriceIncShift,
                                                          IdOptPriceIncLRShift};

    COesKeyboardPg();

    // The values the page shows and returns. A quantity step of -1 is the position.
    int m_nQtyInc = 100;
    int m_nOptQtyInc = 1;
    std::array<double, 4> m_dPriceIncs{0.01, 0, 0, 0};
    std::array<double, 4> m_dOptPriceIncs{0.05, 0, 0, 0};
    bool m_bTransmitKey = true;
    bool m_bEnterXmit = false;
    bool m_bEnterXmitSymbol = false;
    bool m_bNumPadQty = false;
    bool m_bQuickOeQty = false;
    bool m_bAlphaSym = false;

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    void UpdateControls();

private:
    void ShowValues();
    void ShowQty(int id, int value);
    void ShowPrice(int id, double value);
    bool ReadQty(int id, int& value);
};
