/*
 * Numbers the resource texts that the form checks, the desk link and the panel validators load
 * when they refuse an entry.
 */
#pragma once
// Algo Order Entry: the texts of its form's and strategy panels' checks. The script AlgoOe.rc beside
// this file names them.
#include "platform/WindowMessages.h"

namespace AlgoOeIds {

constexpr UINT IdRangeFirst = 61100;
constexpr UINT IdRangeLast = 61299;

// Just the first value is given and the rest count up by one, so the 45 names run from 61100 to
// 61144. A name inserted in the middle renumbers those after it, while one added at the end leaves
// them alone, with room up to IdRangeLast.
enum AlgoOeTexts : UINT {
    IdsAoeStartBeforeEnd = 61100,
    IdsAoeTargetPct1To100,
    IdsAoeTargetPct0To100,
    IdsAoeMinPctRange,
    IdsAoeMaxPctRange,
    IdsAoeMinAboveMax,
    IdsAoeSpeedPricePositive,
    IdsAoeSpeedTargetRange,
    IdsAoeDiscretionAbovePeg,
    IdsAoeSelectPegTo,
    IdsAlgoOeDisplayNegative,
    IdsAoeInvalidMinCross,
    IdsAoeSelectMode,
    IdsAoeSelectVenue,
    IdsAoeTargetAuctionRange,
    IdsAoeLowerTargetRange,
    IdsAoeUpperTargetRange,
    IdsAoeInvalidMinQty,
    IdsAoeInvalidMaxFloor,
    IdsAoeValidTargetPct,
    IdsAoeMooRange,
    IdsAoeMocRange,
    IdsAoeAuctionVolRange,
    IdsAoeSecondaryBuy,
    IdsAoeSecondarySell,
    IdsAoeVolumeCapRange,
    IdsAoeInvalidMinQtyAll,
    IdsAoeInvalidMinQtyFirst,
    IdsAoeIalOffsetRange,
    IdsAoeBuyImbRange,
    IdsAoeSellImbRange,
    IdsAoeIWouldPctRange,
    IdsAoeSelectSide,
    IdsAlgoOeQtyPositive,
    IdsAoeEnterSymbol,
    IdsAoeInvalidPrice,
    IdsAoeEnterAccount,
    IdsAoeAccountNotTrader,
    IdsAoeSelectTif,
    IdsAoeCloTifWithMarket,
    IdsAoeSelectDest,
    IdsAoeSelectStrategy,
    IdsAoeNoDeskOrder,
    IdsAoeDeskSymbol,
    IdsAoeDeskSide,
};

} // namespace AlgoOeIds
