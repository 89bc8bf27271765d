#include "windows/hotkeys/GenOesPage.h"

#include "app/SettingsStore.h"

CGenOesPage::CGenOesPage() : CPropertyPage(TemplateId) {}

void CGenOesPage::LoadFrom(const CSettingsStore&) {}

void CGenOesPage::SaveTo(CSettingsStore&) {}
