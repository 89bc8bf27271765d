#include "windows/hotkeys/BasketPg.h"

#include "app/SettingsStore.h"

CBasketPg::CBasketPg() : CPropertyPage(TemplateId) {}

void CBasketPg::LoadFrom(const CSettingsStore&) {}

void CBasketPg::SaveTo(CSettingsStore&) {}
