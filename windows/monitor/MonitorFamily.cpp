/*
 * Registers the trading monitor's window type with a factory that creates its frame.
 */
#include "windows/monitor/MonitorFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/monitor/TradingMonitorFrame.h"

void RegisterMonitorFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CTradingMonitorFrame::WindowType, [] { return new CTradingMonitorFrame; });
}
