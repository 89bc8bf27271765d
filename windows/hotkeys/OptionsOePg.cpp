#include "windows/hotkeys/OptionsOePg.h"

#include "app/SettingsStore.h"

COptionsOePg::COptionsOePg() : CPropertyPage(TemplateId) {}

void COptionsOePg::LoadFrom(const CSettingsStore&) {}

void COptionsOePg::SaveTo(CSettingsStore&) {}
