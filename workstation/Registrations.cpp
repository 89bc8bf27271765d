#include "workstation/Registrations.h"

#include "app/shell/BaseApp.h"
#include "windows/hotkeys/HotkeysFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
}

void RegisterAutomationServer(CBaseApp&) {}
