#include "windows/hotkeys/OesListingExchPg.h"

#include "app/SettingsStore.h"

COesListingExchPg::COesListingExchPg() : CPropertyPage(TemplateId) {}

void COesListingExchPg::LoadFrom(const CSettingsStore&) {}

void COesListingExchPg::SaveTo(CSettingsStore&) {}
