#pragma once
// The cancel hot keys of the order entry windows for the symbol a window shows: all its open
// orders of a side, the best- or worst-priced ones, the last one, each after "MultiCxlConfirm"'s
// question. Without a shown quote nothing is cancelled: an empty symbol would name every
// order of every account. True when the cancel went to the cache.
class CQuoteInfo;
class CRegBase;
class CWnd;

namespace OeSymbolCancels {

// mode: a bulk-cancel side of the cache (59 to 63).
bool CancelOpenOrders(CWnd& owner, const CQuoteInfo* quote, int mode);
// mode: a price side of the cache's best-priced cancel (54 to 56).
bool CancelBestOrders(CWnd& owner, const CQuoteInfo* quote, int mode);
// The orders priced away from the market: low buys and high sells.
bool CancelOutsideOrders(CWnd& owner, const CQuoteInfo* quote);
bool CancelLastOrder(CRegBase* window, const CQuoteInfo* quote);

} // namespace OeSymbolCancels
