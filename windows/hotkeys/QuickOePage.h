#pragma once
// CQuickOePage (dialog 184, "Quick OE"): the quick order entry window's behaviour and destination keys.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CQuickOePage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 184;

    CQuickOePage();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
