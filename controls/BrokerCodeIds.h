/*
 * Numbers dialogs, controls and strings in one consecutive run.
 */
#pragma once
// The ids of the broker code dialogs: the list, the entry editor and the lookup.
#include "platform/WindowMessages.h"

namespace BrokerCodeIds {

// The enum's first value repeats this bound, so the two must change together.
constexpr UINT IdRangeFirst = 65470;
constexpr UINT IdRangeLast = 65519;

// Values count up from 65470 to 65505, leaving 14 free before IdRangeLast. An id inserted in the
// middle renumbers all that follow.
enum BrokerCodeIdList : UINT {
    IddBrokerCodeList = 65470,
    IddBrokerCode,
    IddBrokerLookup,
    IdcBcList,
    IdcBcAdd,
    IdcBcEdit,
    IdcBcDelete,
    IdcBcDeleteAll,
    IdcBcLoad,
    IdcBcSave,
    IdcBcExch,
    IdcBcCode,
    IdcBcName,
    IdcBcExchLabel,
    IdcBcCodeLabel,
    IdcBcNameLabel,
    IdsBcAddCaption,
    IdsBcEditCaption,
    IdsBcEnterName,
    IdsBcEnterExch,
    IdsBcEnterCode,
    IdsBcExchComma,
    IdsBcCodeComma,
    IdsBcTooLong,
    IdsBcOverride,
    IdsBcDeleteAllAsk,
    IdsBcDeleteAllCaption,
    IdsBcUnableToOpen,
    IdsBcListCaption,
    IdsBcLookupCaption,
    IdsBcSelectCode,
    IdsBcColExch,
    IdsBcColCode,
    IdsBcColName,
    IdsBcLoadFilter,
    IdsBcSaveFilter,
};

} // namespace BrokerCodeIds
