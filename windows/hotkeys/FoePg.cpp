#include "windows/hotkeys/FoePg.h"

#include "app/SettingsStore.h"

CFoePg::CFoePg(bool futuresOeFlag) : CPropertyPage(futuresOeFlag ? TemplateIdFuturesOe : TemplateId) {}

void CFoePg::LoadFrom(const CSettingsStore&) {}

void CFoePg::SaveTo(CSettingsStore&) {}
