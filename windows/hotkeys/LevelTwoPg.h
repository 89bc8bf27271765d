#pragma once
// CLevelTwoPg (dialog 126, "Level II OE"): the Level II window's behaviour, colours, routes and tab order.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CLevelTwoPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 126;

    CLevelTwoPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
