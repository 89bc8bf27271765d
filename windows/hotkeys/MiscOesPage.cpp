#include "windows/hotkeys/MiscOesPage.h"

#include "app/SettingsStore.h"

CMiscOesPage::CMiscOesPage() : CPropertyPage(TemplateId) {}

void CMiscOesPage::LoadFrom(const CSettingsStore&) {}

void CMiscOesPage::SaveTo(CSettingsStore&) {}
