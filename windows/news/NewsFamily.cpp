#include "windows/news/NewsFamily.h"

#include "app/shell/BaseApp.h"

void RegisterNewsFamily(CBaseApp& app)
{
    (void)app;
}
