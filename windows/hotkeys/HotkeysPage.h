#pragma once
// CHotkeysPage (dialog 177, "Hot Keys"): hot keys on and off, their mode and override key, and the list of hot keys.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CHotkeysPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 177;

    CHotkeysPage();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
