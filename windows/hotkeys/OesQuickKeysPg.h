#pragma once
// COesQuickKeysPg (dialog 344, "Quick Keys"): four price steps for the up/down arrows and four
// quantity steps for the left/right arrows, each plain or with Shift, Ctrl or Alt. The page is
// added only when the program was started with "ListOE", but the sheet fills it (LoadFrom) and
// has it write [OES-QuickKeys] of ".\$JuxGlobal.ini" (SaveTo) in every run.
#include <QString>
#include <array>

#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;
class CComboBox;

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

    // The values the page shows and returns: the prices as texts ("%.12lg" of the store's
    // numbers), the quantities as numbers.
    std::array<QString, 4> m_strPriceIncs;
    std::array<int, 4> m_nQtyIncs{};

    void LoadFrom(const CSettingsStore& store);
    // The texts read as numbers (an empty text or one that is no number is 0) into the store
    // and "PriceIncs" and "QtyIncs", whether or not the page was shown.
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

private:
    void ShowValues();
};
