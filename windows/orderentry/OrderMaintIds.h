#pragma once
// The Order Maintenance window: its form, fields and texts. OrderMaint.rc beside this file names
// them; the resource compiler checks every id against the range.
#include "platform/WindowMessages.h"

namespace OrderMaintIds {

constexpr UINT IdRangeFirst = 52600;
constexpr UINT IdRangeLast = 52799;

enum OrderMaintTemplates : UINT {
    IddOrderMaintView = 52600,
};

// ---- the form's fields, in tab order
enum OrderMaintControls : UINT {
    IdcOmAction = 52610,
    IdcOmAccount,
    IdcOmTrader,
    IdcOmSeqNo,
    IdcOmSide,
    IdcOmQty,
    IdcOmQtySpin,
    IdcOmLeaves,
    IdcOmLeavesSpin,
    IdcOmPrice,
    IdcOmSymbol,
    IdcOmDest,
    IdcOmTif,
    IdcOmPriceType,
    IdcOmCommSched,
    IdcOmStopPrice,
    IdcOmStopPriceSpin,
    IdcOmDisplay,
    IdcOmDisplaySpin,
    IdcOmOrderDate,
    IdcOmOrderTime,
    IdcOmRcvdTime,
    IdcOmAon,
    IdcOmDni,
    IdcOmDnr,
    IdcOmSolicited,
    IdcOmTPlusOne,
    IdcOmSend,
    IdcOmExit,
};

// ---- texts of the window's own
enum OrderMaintStrings : UINT {
    IdsOmCaption = 52700,
    IdsOmChange,
    IdsOmClose,
    IdsOmDefault,
    IdsOmRecordRejected,
    IdsOmMaintRejected,
    IdsOmVerbAdd,
    IdsOmVerbChange,
    IdsOmVerbDelete,
    IdsOmFailed,
    IdsOmSucceeded,
    IdsOmSelectAction,
    IdsOmQtyPositive,
    IdsOmLeavesNegative,
    IdsOmLeavesAboveQty,
    IdsOmDisplayNegative,
    IdsOmInvalidPrice,
    IdsOmEnterAccount,
    IdsOmSelectTif,
    IdsOmInvalidStopLimit,
    IdsOmSelectCommSched,
    IdsOmSelectTrader,
    IdsOmNoRecord,
    IdsOmAccountNotValid,
    IdsOmTraderNotValid,
    IdsOmNoRight,
    IdsOmNotConnected,
};

} // namespace OrderMaintIds
