/*
 * Turns an action number into one call on the order entry window operations. True means that the
 * number was known and the call made, not that a window appeared.
 */
#include "controls/DoubleClickWindows.h"

#include "core/global/OrderEntryWindowOps.h"

bool OpenDoubleClickWindow(int action, const QString& symbol)
{
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    switch (action) {
    case 3: ops.OpenLevelOneWindow(false, symbol); return true;
    case 4: ops.OpenLevelTwoWindow(false, symbol); return true;
    case 5: ops.OpenMiniOeWindow(symbol); return true;
    case 6: ops.LaunchChartProgram(false, symbol); return true;
    case 7: ops.OpenChartWindow(false, symbol); return true;
    case 8: ops.OpenMdxWindow(symbol); return true;
    default: return false;
    }
}
