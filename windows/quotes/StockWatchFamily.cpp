#include "app/shell/BaseApp.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/StockWatchFrame.h"

// The Market Watch is the Stock Watch opened on its own section.
void RegisterStockWatchWindow(CBaseApp& app)
{
    app.RegisterWindowKind(CStockWatchFrame::WindowType, [] { return new CStockWatchFrame; });
    app.RegisterWindowKind(CStockWatchFrame::MarketWatchType, [] { return new CStockWatchFrame; });
}
