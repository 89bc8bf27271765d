#include "windows/orderentry/OrderEntryFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/orderentry/LevelOneFrame.h"

void RegisterOrderEntryFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CLevelOneFrame::WindowType, [] { return new CLevelOneFrame; });
}
