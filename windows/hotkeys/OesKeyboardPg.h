#pragma once
// COesKeyboardPg (dialog 372, "Keyboard"): the quantity step and the four price steps
// (up/down, left/right, each plain and with Shift) of equities and of options, and the
// Enter-key, number-pad and symbol-entry options of the order windows.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include <array>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;

class COesKeyboardPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOesKeyboardPg;
    enum Controls {
        IdQtyInc = HotkeysIds::IdcOesKeyboardPgQtyInc,
        IdPriceInc = HotkeysIds::IdcOesKeyboardPgPriceInc,
        IdPriceIncLR = HotkeysIds::IdcOesKeyboardPgPriceIncLR,
        IdPriceIncShift = HotkeysIds::IdcOesKeyboardPgPriceIncShift,
        IdPriceIncLRShift = HotkeysIds::IdcOesKeyboardPgPriceIncLRShift,
        IdOptQtyInc = HotkeysIds::IdcOesKeyboardPgOptQtyInc,
        IdOptPriceInc = HotkeysIds::IdcOesKeyboardPgOptPriceInc,
        IdOptPriceIncLR = HotkeysIds::IdcOesKeyboardPgOptPriceIncLR,
        IdOptPriceIncShift = HotkeysIds::IdcOesKeyboardPgOptPriceIncShift,
        IdOptPriceIncLRShift = HotkeysIds::IdcOesKeyboardPgOptPriceIncLRShift,
        IdTransmitKey = HotkeysIds::IdcOesKeyboardPgTransmitKey,
        IdEnterXmit = HotkeysIds::IdcOesKeyboardPgEnterXmit,
        IdEnterXmitSymbol = HotkeysIds::IdcOesKeyboardPgEnterXmitSymbol,
        IdNumPadQty = HotkeysIds::IdcOesKeyboardPgNumPadQty,
        IdQuickOeQty = HotkeysIds::IdcOesKeyboardPgQuickOeQty,
        IdAlphaSym = HotkeysIds::IdcOesKeyboardPgAlphaSym
    };
    // The price combos in the order of the price arrays: up/down, left/right, Shift + up/down,
    // Shift + left/right.
    static constexpr std::array<int, 4> EquityPriceIds = {IdPriceInc, IdPriceIncLR, IdPriceIncShift, IdPriceIncLRShift};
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

    CSettingsBinding m_binding;
};
