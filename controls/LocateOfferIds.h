/*
 * Numbers the locate offer dialog's template, controls and texts in one run, so that each id stays
 * inside the range given by IdRangeFirst and IdRangeLast.
 */
#pragma once
// The ids of the locate offer dialog: its template, controls and texts.
#include "platform/WindowMessages.h"

namespace LocateOfferIds {

constexpr UINT IdRangeFirst = 65350;
constexpr UINT IdRangeLast = 65399;

// Counts up from 65350 to 65376; inserting an entry in the middle renumbers those after it.
enum LocateOfferIdList : UINT {
    IddLocateOffer = 65350,
    IdcLoHeader,
    IdcLoRequested,
    IdcLoOffered,
    IdcLoQtyLabel,
    IdcLoChargeLabel,
    IdcLoTimeLabel,
    IdcLoReqSymLabel,
    IdcLoReqAcctLabel,
    IdcLoReqQtyLabel,
    IdcLoReqTimeLabel,
    IdcLoReqSym,
    IdcLoReqAcct,
    IdcLoReqQty,
    IdcLoReqTime,
    IdcLoOfferQty,
    IdcLoOfferCharge,
    IdcLoOfferTime,
    IdsLoOfferCaption,
    IdsLoRejectCaption,
    IdsLoPendingCaption,
    IdsLoOfferHeader,
    IdsLoRejectHeader,
    IdsLoPendingHeader,
    IdsLoAccept,
    IdsLoDecline,
    IdsLoOk,
};

} // namespace LocateOfferIds
