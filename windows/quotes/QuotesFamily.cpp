/*
 * Passes the app on to each quote window's own registration.
 */
#include "windows/quotes/QuotesFamily.h"

void RegisterQuotesFamily(CBaseApp& app)
{
    RegisterStockWatchWindow(app);
    RegisterTopTenWindow(app);
    RegisterTimeSalesWindow(app);
}
