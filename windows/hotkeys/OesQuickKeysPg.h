#pragma once
// COesQuickKeysPg (dialog 344, "Quick Keys"): the four quantity and four price increments of the list order entry.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class COesQuickKeysPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 344;

    COesQuickKeysPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
