#include "windows/hotkeys/OesQuickKeysPg.h"

#include "app/SettingsStore.h"

COesQuickKeysPg::COesQuickKeysPg() : CPropertyPage(TemplateId) {}

void COesQuickKeysPg::LoadFrom(const CSettingsStore&) {}

void COesQuickKeysPg::SaveTo(CSettingsStore&) {}
