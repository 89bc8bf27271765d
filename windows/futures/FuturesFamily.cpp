/*
 * Registers the ladder window's type with a factory that creates its frame.
 */
#include "windows/futures/FuturesFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/futures/DomeFrame.h"

void RegisterFuturesFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CDomeFrame::WindowType, [] { return new CDomeFrame; });
}
