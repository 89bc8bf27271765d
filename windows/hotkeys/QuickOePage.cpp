#include "windows/hotkeys/QuickOePage.h"

#include "app/SettingsStore.h"

CQuickOePage::CQuickOePage() : CPropertyPage(TemplateId) {}

void CQuickOePage::LoadFrom(const CSettingsStore&) {}

void CQuickOePage::SaveTo(CSettingsStore&) {}
