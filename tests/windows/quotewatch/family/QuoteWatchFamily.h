#pragma once
// The quote watch family (it lives in the tests only): a data window over the quote stream, standing
// for the Stock Watch kind, on which the data-window base is proven.
class CBaseApp;

void RegisterQuoteWatchFamily(CBaseApp& app);
