#include "windows/charts/ChartsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/charts/OrderHistoryFrame.h"

void RegisterChartsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(COrderHistoryFrame::WindowType, [] { return new COrderHistoryFrame; });
}
