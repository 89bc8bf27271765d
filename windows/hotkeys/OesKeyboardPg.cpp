#include "windows/hotkeys/OesKeyboardPg.h"

#include "app/SettingsStore.h"

COesKeyboardPg::COesKeyboardPg() : CPropertyPage(TemplateId) {}

void COesKeyboardPg::LoadFrom(const CSettingsStore&) {}

void COesKeyboardPg::SaveTo(CSettingsStore&) {}
