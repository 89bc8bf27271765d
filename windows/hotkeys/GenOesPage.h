#pragma once
// CGenOesPage (dialog 123, "Equities"): the equities order defaults, trailing stop and locate broker.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CGenOesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 123;

    CGenOesPage();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
