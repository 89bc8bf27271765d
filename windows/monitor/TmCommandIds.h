/*
 * Numbers the row commands from 53000 and their texts from 53060, so one block of ids serves both.
 * Both enums have UINT as their base and are unscoped, so their values go straight into a switch
 * or comparison on a UINT command, as in TmCommands::Enabled. The resource scripts refer to the
 * same numbers, so a value changed here has to change there too.
 */
#pragma once
// The trading monitor's commands on the selected rows, its hot-key actions and printing: the row
// menu's commands and their texts (Monitor.rc, TmCommands.rc).
#include "platform/WindowMessages.h"

namespace TmCommandIds {

// Both bounds belong to the range. The ids below leave 53024 to 53059 and 53112 to 53199 unused.
constexpr UINT IdRangeFirst = 53000;
constexpr UINT IdRangeLast = 53199;

// ---- commands of the row menu and the menu bar
enum TmRowCommands : UINT {
    IdcTmChange = 53000,
    IdcTmChangeSelected = 53001,
    IdcTmQuickChange = 53002,
    IdcTmInPlaceReplace = 53003,
    IdcTmQuickFill = 53004,
    IdcTmAllocate = 53005,
    IdcTmMaintain = 53006,
    IdcTmMaintainSelected = 53007,
    IdcTmCloseSelected = 53008,
    IdcTmCancelAll = 53009,
    IdcTmCancelBuy = 53010,
    IdcTmCancelSell = 53011,
    IdcTmCancelShort = 53012,
    IdcTmCancelSellShort = 53013,
    IdcTmCancelAccount = 53014,
    IdcTmCancelBoGroup = 53015,
    IdcTmOcoCreate = 53016,
    IdcTmOcoRemove = 53017,
    IdcTmStatus = 53018,
    IdcTmFocus = 53019,
    IdcTmOrderLegend = 53020,
    IdcTmTradeLegend = 53021,
    IdcTmPrint = 53022,
    IdcTmSettings = 53023,
};

// ---- texts
enum TmCommandTexts : UINT {
    // The cancel texts come in threes: nothing found, question, caption. The table in
    // TmCommands.cpp names each text on its own, so it does not depend on this order.
    IdsTmNoVisibleOpen = 53060,
    IdsTmCancelAllAsk = 53061,
    IdsTmCancelAllCaption = 53062,
    IdsTmNoVisibleBuy = 53063,
    IdsTmCancelBuyAsk = 53064,
    IdsTmCancelBuyCaption = 53065,
    IdsTmNoVisibleSell = 53066,
    IdsTmCancelSellAsk = 53067,
    IdsTmCancelSellCaption = 53068,
    IdsTmNoVisibleShort = 53069,
    IdsTmCancelShortAsk = 53070,
    IdsTmCancelShortCaption = 53071,
    IdsTmNoVisibleSellShort = 53072,
    IdsTmCancelSellShortAsk = 53073,
    IdsTmCancelSellShortCaption = 53074,
    // This text and the next two serve both the account and the BO group cancel, which differ only
    // in the key they match.
    IdsTmNoVisibleOf = 53075,
    IdsTmCancelOfAsk = 53076,
    IdsTmCancelOfCaption = 53077,
    IdsTmAccountOrders = 53078,
    IdsTmBoGroupOrders = 53079,
    IdsTmStatusAsk = 53080,
    IdsTmStatusCaption = 53081,
    IdsTmStatusManyAsk = 53082,
    IdsTmStatusManyCaption = 53083,
    IdsTmUnableToChange = 53084,
    IdsTmQuickNoChange = 53085,
    IdsTmQuickChangeCaption = 53086,
    IdsTmNoAllocOrders = 53087,
    IdsTmNoAllocQty = 53088,
    IdsTmNoTradesSelected = 53089,
    IdsTmUnableToMaintain = 53090,
    IdsTmNoOrdersSelected = 53091,
    IdsTmNoOrdersSelectedCaption = 53092,
    IdsTmCloseAsk = 53093,
    IdsTmCloseCaption = 53094,
    IdsTmOcoInvalid = 53095,
    IdsTmOcoTwo = 53096,
    IdsTmOcoRemoveInvalid = 53097,
    IdsTmMaintainOrder = 53098,
    IdsTmMaintainTrade = 53099,
    IdsTmPrDate = 53100,
    IdsTmPrPage = 53101,
    IdsTmPrTrader = 53102,
    IdsTmPrReport = 53103,
    IdsTmPrSelected = 53104,
    IdsTmPrAll = 53105,
    IdsTmPrOrders = 53106,
    IdsTmPrOpenOrders = 53107,
    IdsTmPrExecutions = 53108,
    IdsTmPrPriorExecutions = 53109,
    IdsTmPrCont = 53110,
    IdsTmPrTitle = 53111,
};

} // namespace TmCommandIds
