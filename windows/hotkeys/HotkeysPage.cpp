#include "windows/hotkeys/HotkeysPage.h"

#include "app/SettingsStore.h"

CHotkeysPage::CHotkeysPage() : CPropertyPage(TemplateId) {}

void CHotkeysPage::LoadFrom(const CSettingsStore&) {}

void CHotkeysPage::SaveTo(CSettingsStore&) {}
