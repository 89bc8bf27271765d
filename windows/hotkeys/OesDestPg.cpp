#include "windows/hotkeys/OesDestPg.h"

#include "app/SettingsStore.h"

COesDestPg::COesDestPg() : CPropertyPage(TemplateId) {}

void COesDestPg::LoadFrom(const CSettingsStore&) {}

void COesDestPg::SaveTo(CSettingsStore&) {}
