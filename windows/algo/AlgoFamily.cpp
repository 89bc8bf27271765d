#include "windows/algo/AlgoFamily.h"

#include "app/shell/BaseApp.h"

void RegisterAlgoFamily(CBaseApp& app)
{
    (void)app;
}
