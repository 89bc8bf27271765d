#pragma once
// The futures ladder's texts. The scripts beside this file name them; the resource compiler checks
// that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace DomeIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 47900;
constexpr UINT IdRangeLast = 47999;

// ---- column titles and words (DomeTexts.rc)
enum DomeTexts : UINT {
    IdsDomeColBidTot = 47900,
    IdsDomeColBid = 47901,
    IdsDomeColPrice = 47902,
    IdsDomeColAsk = 47903,
    IdsDomeColAskTot = 47904,
    IdsDomeColOpen = 47905,
    IdsDomeColLast = 47906,
    IdsDomeColSize = 47907,
    IdsDomeColTotal = 47908,
    IdsDomeColCode = 47909,
    IdsDomeColBrokerName = 47910,
    // The order bar's price type of an order without a stop.
    IdsDomeTypeNone = 47911,
};

} // namespace DomeIds
