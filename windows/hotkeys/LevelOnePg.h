#pragma once
// CLevelOnePg (dialog 124, "Level I OE"): the Level I order entry window's behaviour and tab order.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CLevelOnePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 124;

    CLevelOnePg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
