#pragma once
// COptionsOePg (dialog 477, "Options OE"): the options order entry window's behaviour, colours and routes.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class COptionsOePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 477;

    COptionsOePg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
