/*
 * Numbers the window's menus, commands, controls and texts in one enum, so that no two of them
 * share an id. The two range constants bound the block that the enum counts up in.
 */
#pragma once
// The Locate Monitor's ids: its menus, form, list and texts.
#include "platform/WindowMessages.h"

namespace LocateIds {

constexpr UINT IdRangeFirst = 65200;
constexpr UINT IdRangeLast = 65349;

// Only the first id is given a value; the rest count on from 65200 to 65253, which leaves 96 free
// up to IdRangeLast. An id put in the middle shifts those after it.
enum LocateIdList : UINT {
    // menus and commands
    IdrLmMenu = 65200,
    IdrLmRowMenu,
    IdcLmMenuBar,
    IdcLmExit,
    IdcLmHistory,
    IdcLmSend,
    IdcLmCopy,
    IdcLmSelectAll,
    IdcLmPrint,
    IdcLmPrintPreview,
    IdcLmPrintSetup,
    IddLmForm,
    IdcLmSendButton,
    // the form and the list
    IdwLmList,
    IdwLmForm,
    IdcLmQtyLabel,
    IdcLmQty,
    IdcLmSymbolLabel,
    IdcLmSymbol,
    IdcLmAccountLabel,
    IdcLmAccount,
    IdcLmDestLabel,
    IdcLmDest,
    IdcLmQtySpin,
    // texts
    IdsLmColTime,
    IdsLmColStatus,
    IdsLmColSym,
    IdsLmColRqstQty,
    IdsLmColLocateQty,
    IdsLmColPrice,
    IdsLmColAcct,
    IdsLmColDest,
    IdsLmColUser,
    IdsLmOrders,
    IdsLmAccepted,
    IdsLmQtyAboveZero,
    IdsLmEnterSymbol,
    IdsLmEnterAccount,
    IdsLmAccountInvalid,
    IdsLmAccountNotEnabled,
    IdsLmSelectDest,
    IdsLmReportSelected,
    IdsLmReportAll,
    IdsLmMenuActions,
    IdsLmMenuEdit,
    IdsLmMenuView,
    IdsLmMenuSystem,
    IdsLmMenuRestore,
    IdsLmMenuMove,
    IdsLmMenuSize,
    IdsLmMenuMinimize,
    IdsLmMenuMaximize,
    IdsLmMenuExit,
    IdsLmMenuExitAll,
};

} // namespace LocateIds
