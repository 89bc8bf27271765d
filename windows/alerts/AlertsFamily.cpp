/*
 * Ties each alerts window kind to a factory lambda, keyed by the frame class's own WindowType, so
 * that the application can make a window from its kind; each factory returns a newly allocated
 * frame.
 */
#include "windows/alerts/AlertsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/ImbMonFrame.h"
#include "windows/alerts/LocateFrame.h"
#include "windows/alerts/MdxFrame.h"
#include "windows/alerts/PriceAlertsFrame.h"

void RegisterAlertsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CMdxFrame::WindowType, [] { return new CMdxFrame; });
    app.RegisterWindowKind(CAlertsFrame::WindowType, [] { return new CAlertsFrame; });
    app.RegisterWindowKind(CImbMonFrame::WindowType, [] { return new CImbMonFrame; });
    app.RegisterWindowKind(CLocateFrame::WindowType, [] { return new CLocateFrame; });
    app.RegisterWindowKind(CBOBFrame::WindowType, [] { return new CBOBFrame; });
}
