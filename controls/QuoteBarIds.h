#pragma once
// The quote bar's texts (QuoteBar.rc): the column titles that the application's texts do not hold.
#include "platform/WindowMessages.h"

namespace QuoteBarIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum QuoteColumnTexts : UINT {
    IdsQuoteColSize = 2609, // [runtime]
    IdsQuoteColSym = 2619,
    IdsQuoteColChg = 2835,
    IdsQuoteColVol = 2840,
    IdsQuoteColPctChg = 2841,
    IdsQuoteColLastSz = 2843,
    IdsQuoteColUpdated = 2741,
    IdsQuoteColLastTrend = 2844,
    IdsQuoteColQuoteTrend = 2845,
    IdsQuoteColTrdSz1 = 2846,
    IdsQuoteColTrdSz2 = 2847,
    IdsQuoteColOpnChg = 2849,
    IdsQuoteColPctOpnChg = 2850,
    IdsQuoteColOpgBid = 2851,
    IdsQuoteColOpgAsk = 2852,
    IdsQuoteColBidSz = 2853,
    IdsQuoteColAskSz = 2854,
    IdsQuoteColBid = 7333,
    IdsQuoteColAsk = 7334,
};

} // namespace QuoteBarIds
