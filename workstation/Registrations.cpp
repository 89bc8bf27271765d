#include "workstation/Registrations.h"

#include "app/shell/BaseApp.h"
#include "automation/AxInstall.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/quotes/QuotesFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
    RegisterOrderEntryFamily(app);
    RegisterLevelTwoFamily(app);
    RegisterQuotesFamily(app);
}

void RegisterAutomationServer(CBaseApp& app)
{
    InstallAutomationServer(app);
}
