#pragma once
// The spread monitor's ids (the lower pane of the options chain window).
#include "platform/WindowMessages.h"

namespace SpreadMonitorIds {

constexpr UINT IdRangeFirst = 57200;
constexpr UINT IdRangeLast = 57399;

// COcSpreadView's form (SpreadMonitor.rc)
enum OcSpreadViewIds : UINT {
    IddSmOcSpreadView = 57200,
    IdcSmOcSpreadLoad,
    IdcSmOcSpreadSave,
    IdcSmOcSpreadFilter,
    IdcSmOcSpreadSend,
    IdcSmOcSpreadGrid,
    // spread grid headings, in kind order 1 to 12
    IdsSmOcColName = 57250,
    IdsSmOcColUnder,
    IdsSmOcColSide,
    IdsSmOcColQty,
    IdsSmOcColPrice,
    IdsSmOcColPriceType,
    IdsSmOcColStpLmtPrice,
    IdsSmOcColImpBidAsk,
    IdsSmOcColMid,
    IdsSmOcColDest,
    IdsSmOcColAcct,
    IdsSmOcColTif,
    // leg grid headings, in column order
    IdsSmOcLegSide,
    IdsSmOcLegOpenClose,
    IdsSmOcLegRatio,
    IdsSmOcLegExpiration,
    IdsSmOcLegStrike,
    IdsSmOcLegCallPut,
    IdsSmOcLegBid,
    IdsSmOcLegAsk,
    IdsSmOcFlip = 57280,
    IdsSmOcOpen,
    IdsSmOcClose,
    IdsSmOcCall,
    IdsSmOcPut,
    IdsSmOcCaption = 57300,
    IdsSmOcSelectSpreads,
    IdsSmOcNoAccount,
    IdsSmOcBadAccount,
    IdsSmOcNoDest,
    IdsSmOcNoTif,
    IdsSmOcNoName,
    IdsSmOcCoveredOnly,
    IdsSmOcNotEntitled,
    IdsSmOcMakeCustom,
    IdsSmOcNoLegQuote,
    IdsSmOcBadRatio,
    IdsSmOcBadSide,
    IdsSmOcCannotRead,
    IdsSmOcCannotWrite,
    IdsSmOcTooMany,
    IdsSmOcPriceCaption,
    IdsSmOcAbove,
    IdsSmOcBelow,
    IdsSmOcDeleteAllAsk,
    IdsSmOcTextFilter,
    // the spread grid's context menu and its commands
    IdrSmOcSpreadMenu = 57340,
    IdcSmOcAddLeg,
    IdcSmOcAddEquityLeg,
    IdcSmOcToggleEquityLeg,
    IdcSmOcDeleteLeg,
    IdcSmOcDeleteSpread,
    IdcSmOcDeleteAllSpreads,
    IdcSmOcExpandAll,
    IdcSmOcCollapseAll,
    IdcSmOcSelectAll,
    IdcSmOcResetWidths,
    // the dialog of a new spread's name and legs
    IddSmOcCustomSpread = 57360,
    IdcSmOcCsName,
    IdcSmOcCsLegs,
    IdcSmOcCsEquity,
    IdcSmOcCsLegsLabel,
    IdsSmOcCsSuffix,
    IdsSmOcCsNoName,
    IdsSmOcCsBadLegs,
    IdsSmOcCsNameChars,
    IdsSmOcCsNameLong,
};

} // namespace SpreadMonitorIds
