// The least of the window opening that the satellites call, until the window opening's own
// operations take their place: the per-kind window limit, the count of one kind, and the
// desktop restore chain's next step (nothing to restore here).
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"

int CGlobal::GetWindowLimit() const
{
    return IsLiteMode() ? m_stationCfg.m_maxWndPerType : 99999;
}

int CGlobal::CountWindowsOfType(int windowType)
{
    int n = CountConnectedClientsOfType(windowType);
    for (CRegBase* window : GetWindowHost().OpenWindows())
        n += window && window->WindowType() == windowType;
    return n;
}

void CGlobal::RestoreNextWindow() {}
