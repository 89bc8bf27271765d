/*
 * Holds the numbers that tie the Options Order Entry window's code to its resources: the form and
 * menu, the controls, the commands and the texts. Code finds a control or loads a text by these
 * values, so a number changed here has to agree with the resource script. The enums are unscoped,
 * so their names share one namespace and convert to UINT without a cast.
 */
#pragma once
// The Options Order Entry window (kind 141): its form, menu, commands and texts. The script
// OptionsOe.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace OptionsOeIds {

// Covers each nonzero 16-bit id, the width Windows gives a control or command id in WM_COMMAND.
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum OptionsOeResources : UINT {
    IddOptionsOeView = 58100,
    IdrOptionsOeMenu = 448,
};

// ---- the form's fields (the ids the order road's messages name)
enum OptionsOeControls : UINT {
    // The values follow no sequence, so a new control needs a number checked against the whole
    // list; a lookup by id cannot tell two controls with one number apart.
    IdcOoeAccount = 1160,
    IdcOoeCurrency = 1161,
    IdcOoeDest = 1162,
    IdcOoeDisplayQty = 1530,
    IdcOoePrice = 1178,
    IdcOoeTif = 1217,
    IdcOoeStrike = 1262,
    IdcOoeQty = 1307,
    IdcOoeOptionSymbol = 1308,
    IdcOoeExpiration = 1716,
    IdcOoeCallPut = 1718,
    IdcOoeSide = 1719,
    IdcOoeOpenClose = 1720,
    IdcOoeSymbol = 2099,
    IdcOoeBuy = 1741,
    IdcOoeSell = 1742,
    IdcOoeSend = 1743,
    IdcOoeBid = 1024,
    IdcOoeAsk = 1025,
    IdcOoeLast = 1026,
    IdcOoeGreeks = 1027,
    IdcOoePosition = 1028,
    IdcOoeMessage = 1029,
    IdcOoeBookArea = 1030,
};

enum OptionsOeCommands : UINT {
    CmdOoeSendOrder = 58110,
    CmdOoeSaveDefault = 58111,
    CmdOoeHotButtonBar = 58112,
    CmdOoeHotButtonSetup = 58113,
};

// Only the caption has a written value; the rest count up from it, so IdsOoeEnterSymbol is 58121
// and IdsOoeEnterUnderlying 58122. A name inserted in the middle shifts the number of each one
// after it; one added at the end shifts none.
enum OptionsOeTexts : UINT {
    IdsOoeCaption = 58120,
    IdsOoeEnterSymbol,
    IdsOoeEnterUnderlying,
    IdsOoeSelectExpiration,
    IdsOoeSelectStrike,
    IdsOoeSelectCallPut,
    IdsOoeSelectSide,
    IdsOoeQtyPositive,
    IdsOoeDisplayNegative,
    IdsOoeNoDeltaSwipe,
    IdsOoeInvalidPrice,
    IdsOoeSelectTif,
    IdsOoeEnterAccount,
    IdsOoeAccountNotValid,
    IdsOoeSelectDest,
    IdsOoeSelectOpenClose,
    IdsOoeNoDeskOrder,
    IdsOoeDeskSymbol,
    IdsOoeDeskSide,
    IdsOoeNoQuote,
    IdsOoeOrdrQty,
    IdsOoeCall,
    IdsOoePut,
    IdsOoeOpen,
    IdsOoeClose,
    IdsOoePosLong,
    IdsOoePosShort,
    IdsOoePosFlat,
    IdsOoeSent,
    IdsOoeBuy,
    IdsOoeSell,
    IdsOoeBidLabel,
    IdsOoeAskLabel,
    IdsOoeLastLabel,
    IdsOoeDeskLinked,
    IdsOoeAlgoHotKey,
    IdsOoeInvalidHotKey,
    IdsOoeColMaker,
    IdsOoeColPrice,
    IdsOoeColSize,
    IdsOoeColTime,
    IdsOoeColCxl,
    IdsOoeColVol,
    IdsOoeColBroker,
    IdsOoeColExch,
    IdsOoeColBid,
    IdsOoeColAsk,
    IdsOoeColBidSz,
    IdsOoeColAskSz,
    IdsOoeCancelAsk,
    IdsOoeCancelCaption,
    IdsOoeCallText,
    IdsOoePutText,
    IdsOoeCxlAllAsk,
    IdsOoeCxlAllCaption,
    IdsOoeCxlBuysAsk,
    IdsOoeCxlBuysCaption,
    IdsOoeCxlSellsAsk,
    IdsOoeCxlSellsCaption,
    IdsOoeCxlBestAsk,
    IdsOoeCxlBestCaption,
    IdsOoeCxlBestBuysAsk,
    IdsOoeCxlBestBuysCaption,
    IdsOoeCxlBestSellsAsk,
    IdsOoeCxlBestSellsCaption,
    IdsOoeCxlOutsideAsk,
    IdsOoeCxlOutsideCaption,
};

} // namespace OptionsOeIds
