#include "windows/hotkeys/HotkeysFamily.h"

#include "app/BaseApp.h"
#include "app/SettingsStore.h"
#include "windows/hotkeys/OrderSettingsRun.h"

void RegisterHotkeysFamily(CBaseApp&)
{
    CSettingsStore::SetOrderSettingsSheetRunner([](CSettingsStore& store) { OrderSettingsRun::Run(store); });
}
