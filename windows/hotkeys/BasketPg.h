#pragma once
// CBasketPg (dialog 1719, "Basket"): the basket defaults.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CBasketPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1719;

    CBasketPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
