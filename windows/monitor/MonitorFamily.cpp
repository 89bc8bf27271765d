#include "windows/monitor/MonitorFamily.h"

// The family's windows open as the framework's placeholder until their frames are registered here.
void RegisterMonitorFamily(CBaseApp&)
{
}
