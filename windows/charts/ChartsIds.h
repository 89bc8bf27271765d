#pragma once
// The charts family's ids: the chart window and the small windows beside it.
#include "platform/WindowMessages.h"

namespace ChartsIds {

constexpr UINT IdRangeFirst = 63700;
constexpr UINT IdRangeLast = 63899;

// COrderHistoryFrame (OrderHistory.rc)
enum OrderHistoryIds : UINT {
    IdrOhMenu = 63700,
    IdrOhListMenu,
    IdsOhCaption = 63750,
    IdsOhRejected,
    IdsOhReportAll,
    IdsOhReportSel,
};

} // namespace ChartsIds
