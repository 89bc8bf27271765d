#pragma once
// The Mini order entry window (menu 377, form 154): its commands, fields and texts. The script
// Mini.rc beside this file names them; an id marked [runtime] is a text another script holds.
#include "platform/WindowMessages.h"

namespace MiniIds {

constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum MiniResources : UINT {
    IddMiniOeView = 154,
    IdrMiniOeMenu = 377,
};

// ---- the form's fields
enum MiniOeControls : UINT {
    IdcMoeAccount = 1001,
    IdcMoeDest = 1008,
    IdcMoeBidPrice = 1024,
    IdcMoeAskPrice = 1025,
    IdcMoeBidSize = 1028,
    IdcMoeAskSize = 1029,
    IdcMoeQty = 1154,
    IdcMoeSymbol = 1308,
    IdcMoePrice = 1610,
    IdcMoeSide = 1679,
};

// ---- the menu's own commands (the others are the base frame's, platform/ResourceIds.h)
enum MiniOeCommands : UINT {
    CmdMoeOrderAttributes = 18,
    CmdMoeMenuBar = 32804,
    CmdMoeSettings = 32777,
    CmdMoeToolTips = 32837,
    CmdMoeSendOrder = 32849,
    CmdMoeLocalSettings = 33145,
};

// ---- texts of the window's own (51000 to 51299)
enum MiniOeStrings : UINT {
    IdsMoeCaption = 51000,
    IdsMoeEnterSymbol = 51001,
    IdsMoeEnterSide = 51002,
    IdsMoeQtyPositive = 51003,
    IdsMoeNoDeltaSwipe = 51004,
    IdsMoeInvalidPrice = 51005,
    IdsMoeEnterAccount = 51006,
    IdsMoeAccountNotValid = 51007,
    IdsMoeSelectDest = 51008,
    IdsMoeActions = 51009,
    IdsMoeView = 51010,
    IdsMoeSystem = 51011,
    IdsMoeRestore = 51012,
    IdsMoeMove = 51013,
    IdsMoeSize = 51014,
    IdsMoeMinimize = 51015,
    IdsMoeMaximize = 51016,
    IdsMoeClose = 51017,
    IdsMoeExit = 51018,
    IdsMoeExitAll = 51019,
    IdsMoeTipSymbol = 51020,
    IdsMoeTipAccount = 51021,
    IdsMoeTipDest = 51022,
    IdsMoeTipBidPrice = 51023,
    IdsMoeTipBidSize = 51024,
    IdsMoeTipAskSize = 51025,
    IdsMoeTipAskPrice = 51026,
    IdsMoeTipSide = 51027,
    IdsMoeTipQty = 51028,
    IdsMoeTipPrice = 51029,
};

} // namespace MiniIds
