#pragma once
// COesKeyboardPg (dialog 372, "Keyboard"): the keys that send orders and the keyboard increments.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class COesKeyboardPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 372;

    COesKeyboardPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
