/*
 * Ties the window types of the order history, log, clock, mail message and chart frames to
 * factories, so that the application can create a window from its type alone.
 */
#include "windows/charts/ChartsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/ClockFrame.h"
#include "windows/charts/MailMsgFrame.h"
#include "windows/charts/ChartFrame.h"
#include "windows/charts/OrderHistoryFrame.h"

void RegisterChartsFamily(CBaseApp& app)
{
    // The factories capture nothing and make a new frame at each call.
    app.RegisterWindowKind(COrderHistoryFrame::WindowType, [] { return new COrderHistoryFrame; });
    // The activity and notification logs share their template.
    app.RegisterWindowKind(CActLogFrame::ActivityLogType, [] { return new CActLogFrame; });
    app.RegisterWindowKind(CClockFrame::WindowType, [] { return new CClockFrame; });
    app.RegisterWindowKind(CMailMsgFrame::WindowType, [] { return new CMailMsgFrame; });
    app.RegisterWindowKind(CChartFrame::WindowType, [] { return new CChartFrame; });
}
