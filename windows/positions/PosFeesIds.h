#pragma once
// The Position Summary's "Fees..." command, the fee and commission rates dialog and its
// "Add/Edit Fees" dialog, and their texts (PosFees.rc).
#include "platform/WindowMessages.h"

namespace PosFeesIds {

constexpr UINT IdRangeFirst = 54350;
constexpr UINT IdRangeLast = 54449;

enum PsfIds : UINT {
    IdcPsFees = 54350,
    IddPsFees = 54351,
    IddPsAddEditFee = 54352,
    // "Fees*"
    IdcPsfList = 54360,
    IdcPsfAdd = 54361,
    IdcPsfEdit = 54362,
    IdcPsfDelete = 54363,
    IdcPsfDeleteAll = 54364,
    IdcPsfLoad = 54365,
    IdcPsfSave = 54366,
    IdcPsfSecFee = 54367,
    IdcPsfSecRate = 54368,
    IdcPsfEquityComm = 54369,
    IdcPsfEquityUnit = 54370,
    IdcPsfFutureComm = 54371,
    IdcPsfOptionsComm = 54372,
    // "Add/Edit Fees"
    IdcPsaDestination = 54380,
    IdcPsaBillable = 54381,
    IdcPsaNonBillable = 54382,
    IdcPsaAddLiq = 54383,
    IdcPsaRemoveLiq = 54384,
    IdcPsaRoutedOut = 54385,
};

enum PsfStringIds : UINT {
    IdsPsfCaption = 54400,
    IdsPsfColDest = 54401,
    IdsPsfColBillable = 54402,
    IdsPsfColNonBillable = 54403,
    IdsPsfColAddLiq = 54404,
    IdsPsfColRemoveLiq = 54405,
    IdsPsfColRoutedOut = 54406,
    IdsPsfPerShare = 54407,
    IdsPsfPerShareUnit = 54408,
    IdsPsfPerOrderUnit = 54409,
    IdsPsfDeleteAllText = 54410,
    IdsPsfDeleteAllCaption = 54411,
    IdsPsfFileFilter = 54412,
    IdsPsfUnableToOpen = 54413,
    IdsPsfCannotWrite = 54414,
    IdsPsfBadEquityComm = 54415,
    IdsPsfNoEquityUnit = 54416,
    IdsPsfBadFutureComm = 54417,
    IdsPsfBadOptionsComm = 54418,
    IdsPsfBadSecRate = 54419,
    IdsPsaAddCaption = 54420,
    IdsPsaEditCaption = 54421,
    IdsPsaCheckCaption = 54422,
    IdsPsaNoDestination = 54423,
    IdsPsaInvalidRate = 54424,
    IdsPsaNoRate = 54425,
    IdsPsaDuplicate = 54426,
};

} // namespace PosFeesIds
