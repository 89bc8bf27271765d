#pragma once
// COesQuickKeysPg (dialog 344, "Quick Keys"): four price steps for the up/down arrows and four
// quantity steps for the left/right arrows, each plain or with Shift, Ctrl or Alt. The page is
// added only when the program was started with "ListOE", but the sheet fills it (LoadFrom) and
// has it write [OES-QuickKeys] of ".\$JuxGlobal.ini" (SaveTo) in every run.
#include <array>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;

class COesQuickKeysPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOesQuickKeysPg;
    // Plain, Shift, Ctrl, Alt.
    static constexpr std::array<int, 4> PriceIds = {
        HotkeysIds::IdcOesQuickKeysPgPrice, HotkeysIds::IdcOesQuickKeysPgPriceShift,
        HotkeysIds::IdcOesQuickKeysPgPriceCtrl, HotkeysIds::IdcOesQuickKeysPgPriceAlt};
    static constexpr std::array<int, 4> QtyIds = {
        HotkeysIds::IdcOesQuickKeysPgQty, HotkeysIds::IdcOesQuickKeysPgQtyShift, HotkeysIds::IdcOesQuickKeysPgQtyCtrl,
        HotkeysIds::IdcOesQuickKeysPgQtyAlt};

    COesQuickKeysPg();

    // The values the page shows ("%.12lg", a step of 0 as an empty text) and returns (a price
    // text that is no number is 0).
    std::array<double, 4> m_dPriceIncs{};
    std::array<int, 4> m_nQtyIncs{};

    void LoadFrom(const CSettingsStore& store);
    // Into the store and "PriceIncs" and "QtyIncs", whether or not the page was shown.
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

private:
    CSettingsBinding m_binding;
};
