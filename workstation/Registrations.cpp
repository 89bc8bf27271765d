#include "workstation/Registrations.h"

#include "app/BaseApp.h"
#include "windows/hotkeys/HotkeysFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
}

void RegisterAutomationServer(CBaseApp&) {}
