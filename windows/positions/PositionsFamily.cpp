#include "windows/positions/PositionsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/positions/PositionSummaryFrame.h"

// The family's windows open as the framework's placeholder until their frames are registered here.
void RegisterPositionsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CPositionSummaryFrame::WindowType, [] { return new CPositionSummaryFrame; });
}
