#include "workstation/Registrations.h"

#include "app/shell/BaseApp.h"
#include "automation/AxInstall.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/orderentry/OrderEntryFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
    RegisterOrderEntryFamily(app);
}

void RegisterAutomationServer(CBaseApp& app)
{
    InstallAutomationServer(app);
}
