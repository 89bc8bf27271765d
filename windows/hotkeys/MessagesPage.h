#pragma once
// CMessagesPage (dialog 182, "Messages"): confirmations and price warnings.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CMessagesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 182;

    CMessagesPage();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
