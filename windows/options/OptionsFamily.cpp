/*
 * Gives the application one factory for the chain window and one for order entry, each under its
 * frame's WindowType.
 */
#include "windows/options/OptionsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/orderentry/OptionsOeFrame.h"

void RegisterOptionsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(COptionsChainFrame::WindowType, [] { return new COptionsChainFrame; });
    app.RegisterWindowKind(COptionsOeFrame::WindowType, [] { return new COptionsOeFrame; });
}
