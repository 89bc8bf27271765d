#include "windows/charts/ChartsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/charts/ChartFrame.h"
#include "windows/charts/OrderHistoryFrame.h"

void RegisterChartsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(COrderHistoryFrame::WindowType, [] { return new COrderHistoryFrame; });
    app.RegisterWindowKind(CChartFrame::WindowType, [] { return new CChartFrame; });
}
