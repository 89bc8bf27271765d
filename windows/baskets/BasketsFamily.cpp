#include "windows/baskets/BasketsFamily.h"

#include "app/shell/BaseApp.h"

void RegisterBasketsFamily(CBaseApp& app)
{
    (void)app;
}
