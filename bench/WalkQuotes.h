#pragma once
// The market the quote stream benchmarks send: each symbol's price a random walk in cents, quoted as a
// trade at the price or as a bid a cent under it and an ask a cent over it.
#include <algorithm>

#include "protocol/marketdata/QuoteMsgs.h"

// A symbol's first price, from 10.00 to 199.99.
template <class Rng> int WalkStart(Rng& rng)
{
    return 1000 + int(rng() % 19000);
}

// The walk's next step: three cents at most either way, never under 1.00.
template <class Rng> void WalkStep(int& cents, Rng& rng)
{
    cents = std::max(100, cents + int(rng() % 7) - 3);
}

// A trade at the price, of 100 to 2,000 shares.
template <class Rng> void SetWalkTrade(CQuoteMsg& q, int cents, Rng& rng)
{
    q.m_ValidFlags[0] = 0x01;
    q.m_LastPrice = cents / 100.0;
    q.m_LastSize = 100 * int(1 + rng() % 20);
}

// A bid and an ask a cent either side of the price, of 100 to 5,000 shares each.
template <class Rng> void SetWalkBidAsk(CQuoteMsg& q, int cents, Rng& rng)
{
    q.m_ValidFlags[0] = 0x06;
    q.m_BidPrice = (cents - 1) / 100.0;
    q.m_AskPrice = (cents + 1) / 100.0;
    q.m_BidSize = 100 * int(1 + rng() % 50);
    q.m_AskSize = 100 * int(1 + rng() % 50);
}
