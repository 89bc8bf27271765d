#include "workstation/Registrations.h"

#include "app/shell/BaseApp.h"
#include "automation/AxInstall.h"
#include "windows/hotkeys/HotkeysFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
}

void RegisterAutomationServer(CBaseApp& app)
{
    InstallAutomationServer(app);
}
