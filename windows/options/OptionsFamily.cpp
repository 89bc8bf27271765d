#include "windows/options/OptionsFamily.h"

#include "app/shell/BaseApp.h"

void RegisterOptionsFamily(CBaseApp& app)
{
    (void)app;
}
