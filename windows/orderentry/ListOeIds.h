/*
 * Divides one block of numbers among the window's resources: dialogs and menu from 52300, form
 * controls from 52310, settings controls from 52340, commands from 52350 and texts from 52400. The
 * code and the resource script must agree on each value.
 */
#pragma once
// The List order entry window: its form, menu, settings dialog, commands and texts. ListOe.rc
// beside this file names them.
#include "platform/WindowMessages.h"

namespace ListOeIds {

// Both ends are inclusive, which makes 300 ids. The highest one used below is 52450, so new texts
// can follow it.
constexpr UINT IdRangeFirst = 52300;
constexpr UINT IdRangeLast = 52599;

// Unscoped with a UINT base, so the values pass as ids without a cast. The names land directly in
// ListOeIds, and their prefixes keep them apart.
enum ListOeResources : UINT {
    IddLoeView = 52300,
    IdrLoeMenu = 52301,
    IddLoeSettings = 52302,
};

// ---- the form's controls
enum ListOeControls : UINT {
    IdcLoeSide = 52310,
    IdcLoeQty = 52311,
    IdcLoeQtySpin = 52312,
    IdcLoePrice = 52313,
    IdcLoeStopPrice = 52314,
    IdcLoeStopSpin = 52315,
    IdcLoeType = 52316,
    IdcLoeTif = 52317,
    IdcLoeDest = 52318,
    IdcLoeAccount = 52319,
    // Send to CancelLast must stay consecutive: CLoeFrame::TranslateKey treats a focused control
    // with an id from 52320 to 52325 as a button on which the arrow keys step quantity and price.
    IdcLoeSend = 52320,
    IdcLoeUndoAll = 52321,
    IdcLoeClearSelections = 52322,
    IdcLoeActive = 52323,
    IdcLoeKeep = 52324,
    IdcLoeCancelLast = 52325,
    // The grid and the labels lie outside that range; the grid is recognised by its window
    // instead.
    IdcLoeGrid = 52326,
    IdcLoePriceLabel = 52327,
    IdcLoeStopLabel = 52328,
    IdcLoeSideLabel = 52329,
    IdcLoeQtyLabel = 52330,
    IdcLoeTypeLabel = 52331,
    IdcLoeTifLabel = 52332,
    IdcLoeDestLabel = 52333,
    IdcLoeAccountLabel = 52334,
};

// ---- the settings dialog
enum ListOeSettingsControls : UINT {
    IdcLoesColumns = 52340,
    IdcLoesSelectAll = 52341,
    IdcLoesClearAll = 52342,
    IdcLoesNotSentBox = 52343,
    IdcLoesColumnsGroup = 52344,
    IdcLoesMiscGroup = 52345,
};

// ---- the menu's own commands (the frame base's take its ids)
enum ListOeCommands : UINT {
    // These must stay clear of the hot-key command ids, which CLoeFrame::OnCommand tests first.
    CmdLoeMenuBar = 52350,
    CmdLoeSettings = 52351,
    CmdLoeStatusBar = 52352,
    CmdLoeTitleBar = 52353,
    CmdLoeFocusWindow = 52354,
    CmdLoeExit = 52355,
    CmdLoeSnapParent = 52356,
    CmdLoeTopmost = 52357,
    CmdLoeTabbed = 52358,
};

// ---- texts
enum ListOeStrings : UINT {
    IdsLoeCaption = 52400,
    IdsLoeNoneSelected = 52401,
    IdsLoeSendAsk = 52402,
    IdsLoeSendCaption = 52403,
    IdsLoeNotSent = 52404,
    IdsLoeNotSentCaption = 52405,
    IdsLoeCancelAsk = 52406,
    IdsLoeCancelCaption = 52407,
    IdsLoeCancelling = 52408,
    IdsLoeCancelWait = 52409,
    IdsLoePriceLabel = 52410,
    IdsLoeTrailAmount = 52411,
    IdsLoeStopLabel = 52412,
    IdsLoeTrailInc = 52413,
    IdsLoeTipUndo = 52414,
    IdsLoeTipClear = 52415,
    IdsLoeTipStart = 52416,
    IdsLoeTipStop = 52417,
    IdsLoeTipKeepOn = 52418,
    IdsLoeTipKeepOff = 52419,
    IdsLoeTipCancelLast = 52420,
    IdsLoeHeadSym = 52421,
    IdsLoeHeadQty = 52422,
    IdsLoeHeadPrice = 52423,
    IdsLoeHeadSend = 52424,
    // 52425 has no name here. Each value is written out, so a gap does not shift the ids after it.
    IdsLoeActions = 52426,
    IdsLoeView = 52427,
    IdsLoeSystem = 52428,
    IdsLoeRestore = 52429,
    IdsLoeMove = 52430,
    IdsLoeSize = 52431,
    IdsLoeMinimize = 52432,
    IdsLoeMaximize = 52433,
    IdsLoeClose = 52434,
    IdsLoeExit = 52435,
    IdsLoeExitAll = 52436,
    IdsLoeSendBuy = 52437,
    IdsLoeSendSell = 52438,
    IdsLoeSendShort = 52439,
    IdsLoeTipSend = 52440,
    IdsLoeSending = 52441,
    IdsLoeWhyQty = 52442,
    IdsLoeWhyPrice = 52443,
    IdsLoeWhySymbol = 52444,
    IdsLoeWhyAccount = 52445,
    IdsLoeWhyDest = 52446,
    IdsLoeWhyTif = 52447,
    IdsLoeWhyLimit = 52448,
    IdsLoeWhyQuote = 52449,
    IdsLoeWhyOpening = 52450,
};

} // namespace ListOeIds
