#include "windows/options/OptionsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/options/chain/OptionsChainFrame.h"

void RegisterOptionsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(COptionsChainFrame::WindowType, [] { return new COptionsChainFrame; });
}
