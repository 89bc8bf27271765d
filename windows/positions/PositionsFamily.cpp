#include "windows/positions/PositionsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/OptionsRiskFrame.h"

// The family's windows open as the framework's placeholder until their frames are registered here.
void RegisterPositionsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CAcctValuesFrame::WindowType, [] { return new CAcctValuesFrame; });
    app.RegisterWindowKind(COptionsRiskFrame::WindowType, [] { return new COptionsRiskFrame; });
}
