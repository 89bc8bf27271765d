#pragma once
// COesDestPg (dialog 1721, "Destinations"): the destinations and the trader's settings for each.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class COesDestPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1721;

    COesDestPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
