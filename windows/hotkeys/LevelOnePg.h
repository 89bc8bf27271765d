#pragma once
// CLevelOnePg (dialog 124, "Level I OE"): the Level I order entry window's behaviour and tab order.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo, which saves the tab order too).
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsStore.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CLevelOnePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddLevelOnePg;
    enum Controls {
        IdClearAction = HotkeysIds::IdcPrefillClearAction,
        IdAfterAction = HotkeysIds::IdcPrefillAfterAction,
        IdAfterFocus = HotkeysIds::IdcPrefillAfterFocus,
        IdPosChg = HotkeysIds::IdcPrefillPosChg,
        IdSymAcctChg = HotkeysIds::IdcPrefillSymAcctChg,
        IdOpenTasChart = HotkeysIds::IdcLevelOnePgOpenTasChart,
        IdAutoLink = HotkeysIds::IdcLevelOnePgAutoLink,
        IdColorCtrls = HotkeysIds::IdcLevelOnePgColorCtrls,
        IdTabOrder = HotkeysIds::IdcLevelOnePgTabOrder,
    };
    // The tab order "Restore Defaults" gives.
    static constexpr const char* DefaultTabOrder = "0_1,1_1,2_1,3_1,4_1,5_1,19_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,";

    CLevelOnePg();

    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg (list indexes).
    int m_nPrefill[5] = {0, 1, 0, 1, 0};
    bool m_bOpenTasChart = false;
    bool m_bAutoLink = false;
    bool m_bColorCtrls = true;
    CSettingsStore::CTabOrder m_tabOrder; // a copy of the store's Level I table

    void LoadFrom(const CSettingsStore& store);
    // Writes [OES-LevelOne] in the run's order and sets the store's members, then SaveTabOrder.
    void SaveTo(CSettingsStore& store);
    // The page's table into the store's, and "TabOrder".
    void SaveTabOrder(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

private:
    void ShowValues();
    void OnOpenTasChart();

    CSettingsBinding m_binding;
    void OnTabOrder();
};
