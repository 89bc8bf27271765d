#pragma once
// The quote windows family: Stock Watch, Top Ten with the tick sizes table, and Time and Sales.
class CBaseApp;

void RegisterQuotesFamily(CBaseApp& app);

// Each window registers its own kind, in the file of its own frame.
void RegisterStockWatchWindow(CBaseApp& app);
void RegisterTopTenWindow(CBaseApp& app);
void RegisterTimeSalesWindow(CBaseApp& app);
