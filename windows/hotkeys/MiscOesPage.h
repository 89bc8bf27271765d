#pragma once
// CMiscOesPage (dialog 176, "Miscellaneous"): other order-entry options, the swipe and multi-destination lists.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CMiscOesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 176;

    CMiscOesPage();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
