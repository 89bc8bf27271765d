#include "windows/hotkeys/LevelTwoPg.h"

#include "app/SettingsStore.h"

CLevelTwoPg::CLevelTwoPg() : CPropertyPage(TemplateId) {}

void CLevelTwoPg::LoadFrom(const CSettingsStore&) {}

void CLevelTwoPg::SaveTo(CSettingsStore&) {}
