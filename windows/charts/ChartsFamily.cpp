#include "windows/charts/ChartsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/OrderHistoryFrame.h"

void RegisterChartsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(COrderHistoryFrame::WindowType, [] { return new COrderHistoryFrame; });
    app.RegisterWindowKind(CActLogFrame::ActivityLogType, [] { return new CActLogFrame(false); });
    app.RegisterWindowKind(CActLogFrame::NotificationLogType, [] { return new CActLogFrame(true); });
}
