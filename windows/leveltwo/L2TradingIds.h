/*
 * Gives the numbers by which the trading bars' code and the resource script refer to the same
 * dialogs, controls, menu and texts. Changing a number here without the script breaks that link.
 */
#pragma once
// The Level II window's trading bars: the order ticket (207) and the open orders bar (209), their
// controls, the open orders menu and the texts of the window's orders, cancels and hot keys. The
// script L2Trading.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace L2TradingIds {

// The upper bound is the largest id that fits in 16 bits, the width of the id in WM_COMMAND.
constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

// Template numbers choose the dialog to load; the window ids 502 and 504 below name the created
// bars inside the frame.
enum L2TradingTemplates : UINT {
    IddL2OrderEntryBar = 207,
    IddL2OpenOrdersBar = 209,
};

// The bars' window ids in the frame.
enum L2TradingBars : UINT {
    IdwL2OrderEntryBar = 502,
    IdwL2OpenOrdersBar = 504,
};

// ---- the order ticket
enum L2OrderEntryIds : UINT {
    IdcL2OeAccount = 1160,
    IdcL2OeClear = 1127,
    IdcL2OePricePlace = 1159,
    IdcL2OeQty = 1307,
    IdcL2OeQtySpin = 1320,
    IdcL2OeDest = 1162,
    IdcL2OeTif = 1217,
    IdcL2OeCancelFirstLast = 1170,
    IdcL2OePref = 1009,
    // The status bar sends this number to the frame as a command when its position cell is
    // pressed, so both must change together.
    IdcL2OePosition = 1004,
    IdcL2OeShortExempt = 1551,
    IdcL2OeShort = 1331,
    IdcL2OeSell = 1220,
    IdcL2OeBuy = 1219,
    IdcL2OeBuyCover = 1550,
    IdcL2OeNysePlus = 1548,
    IdcL2OeDisplay = 1530,
    IdcL2OeCommission = 1600,
    IdcL2OeTrader = 1567,
    IdcL2OeCurrency = 1161,
    IdcL2OeGtd = 2298,
    IdcL2OePrice = 1178,
};

// ---- the open orders bar and its menu
enum L2OpenOrdersIds : UINT {
    IdcL2OoList = 1201,
    // The menu takes 49300 and the texts start right after it at 49301.
    IdrL2OrdersMenu = 49300,
    IdcL2OoCancel = 33164,
    IdcL2OoQuickChange = 33165,
    IdcL2OoHistory = 33166,
};

// ---- texts
enum L2TradingStrings : UINT {
    // The one text with a written value; the others count up from it, through IdsL2RouteOtherOtc
    // at 49380. An entry put in the middle shifts those after it, so the script must follow.
    IdsL2OeCaption = 49301,
    // The tips do not mirror the control list: the price, price placeholder and quantity spin
    // controls have none, so a tip cannot be found by a fixed offset from a control.
    IdsL2OeTipAccount,
    IdsL2OeTipClear,
    IdsL2OeTipQty,
    IdsL2OeTipDest,
    IdsL2OeTipTif,
    IdsL2OeTipCancelFirstLast,
    IdsL2OeTipPref,
    IdsL2OeTipPosition,
    IdsL2OeTipShortExempt,
    IdsL2OeTipShort,
    IdsL2OeTipSell,
    IdsL2OeTipBuy,
    IdsL2OeTipBuyCover,
    IdsL2OeTipNysePlus,
    IdsL2OeTipDisplay,
    IdsL2OeTipCommission,
    IdsL2OeTipTrader,
    IdsL2OeTipCurrency,
    IdsL2OeTipGtd,
    IdsL2OeOrderQty,
    IdsL2OeDefaultCommission,
    IdsL2OeQtyPositive,
    IdsL2OeDisplayNegative,
    IdsL2OeEnterSymbol,
    IdsL2OeGtdDest,
    IdsL2OeNoDeltaSwipe,
    IdsL2OeInvalidPrice,
    IdsL2OeEnterAccount,
    IdsL2OeAccountNotValid,
    IdsL2OeSelectDest,
    IdsL2OeSelectTif,
    IdsL2OeNoDeskOrder,
    IdsL2OeDeskSymbol,
    IdsL2OeDeskSide,
    IdsL2OoCancelText,
    IdsL2OoCancelCaption,
    IdsL2OoNoChange,
    IdsL2OoQuickChangeCaption,
    IdsL2OoTip,
    IdsL2OoColCxl,
    IdsL2OoColSide,
    IdsL2OoColQty,
    // Cancel texts come in pairs, a text and then its caption: IdsL2CxlAllText is 49352 and
    // IdsL2CxlAllCaption 49353.
    IdsL2CxlBestBuysText,
    IdsL2CxlBestBuysCaption,
    IdsL2CxlBestText,
    IdsL2CxlBestCaption,
    IdsL2CxlBestSellsText,
    IdsL2CxlBestSellsCaption,
    IdsL2CxlBuysText,
    IdsL2CxlBuysCaption,
    IdsL2CxlAllText,
    IdsL2CxlAllCaption,
    IdsL2CxlSellsText,
    IdsL2CxlSellsCaption,
    IdsL2CxlSellsShortsText,
    IdsL2CxlSellsShortsCaption,
    IdsL2CxlShortsText,
    IdsL2CxlShortsCaption,
    IdsL2CxlOutsideText,
    IdsL2CxlOutsideCaption,
    IdsL2HkAlgoOnly,
    IdsL2HkAlgoRefused,
    IdsL2HkInvalidCaption,
    IdsL2HkDefaultAccountBest,
    IdsL2HkInvalidAccountCaption,
    IdsL2HkRepeatText,
    IdsL2HkRepeatCaption,
    IdsL2HkBadQty,
    IdsL2HkNoSymbol,
    IdsL2HkNoDest,
    IdsL2HkNoAccount,
    IdsL2HkBadAccount,
    IdsL2HkNoTif,
    IdsL2HkNoSide,
    IdsL2HkBadLimit,
    IdsL2HkBadStop,
    IdsL2HkUnknownPrice,
    IdsL2RouteOtherListed,
    IdsL2RouteOtherOtc,
};

} // namespace L2TradingIds
