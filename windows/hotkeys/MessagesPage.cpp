#include "windows/hotkeys/MessagesPage.h"

#include "app/SettingsStore.h"

CMessagesPage::CMessagesPage() : CPropertyPage(TemplateId) {}

void CMessagesPage::LoadFrom(const CSettingsStore&) {}

void CMessagesPage::SaveTo(CSettingsStore&) {}
