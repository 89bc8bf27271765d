/*
 * Registers a factory with the program that makes a quote watch window for its type.
 */
#include "tests/windows/quotewatch/family/QuoteWatchFamily.h"

#include "app/shell/BaseApp.h"
#include "tests/windows/quotewatch/family/QuoteWatchFrame.h"

void RegisterQuoteWatchFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CQuoteWatchFrame::WindowType, [] { return new CQuoteWatchFrame; });
}
