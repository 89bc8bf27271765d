/*
 * Registers the factory that creates a new CTimeSalesFrame for its window type.
 */
#include "windows/quotes/QuotesFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/quotes/TimeSalesFrame.h"

void RegisterTimeSalesWindow(CBaseApp& app)
{
    app.RegisterWindowKind(CTimeSalesFrame::WindowType, [] { return new CTimeSalesFrame; });
}
