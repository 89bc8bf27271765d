#include "workstation/Registrations.h"

#include "app/BaseApp.h"

void RegisterWindowFamilies(CBaseApp&) {}

void RegisterAutomationServer(CBaseApp&) {}
