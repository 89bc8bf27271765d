#pragma once
// COesListingExchPg (dialog 1722, "Listing Exchanges"): the listing-exchange routes.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class COesListingExchPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1722;

    COesListingExchPg();

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
