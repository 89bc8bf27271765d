#include "windows/hotkeys/LevelOnePg.h"

#include "app/SettingsStore.h"

CLevelOnePg::CLevelOnePg() : CPropertyPage(TemplateId) {}

void CLevelOnePg::LoadFrom(const CSettingsStore&) {}

void CLevelOnePg::SaveTo(CSettingsStore&) {}
