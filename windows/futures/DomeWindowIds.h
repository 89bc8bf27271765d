/*
 * Gives the ladder window its numeric identifiers, in four enums that take separate blocks of one
 * range: resources from 51400, controls from 51410, commands from 51500 and texts from 51550. The
 * enums are unscoped, so their values convert to plain integers wherever an id is expected, and
 * their names land directly in the namespace, where each must be unique. The numbers link code to
 * resource script, so changing one means both sides have to agree.
 */
#pragma once
// The futures ladder window: its form, menu, change dialog, commands and texts. Dome.rc beside
// this file names them; the commands every window shares are the base frame's.
#include "platform/WindowMessages.h"

namespace DomeWindowIds {

// Both ends belong to the range, which makes 300 numbers. The highest one in use below is 51592,
// so 51593 to 51699 are still free for additions.
constexpr UINT IdRangeFirst = 51400;
constexpr UINT IdRangeLast = 51699;

enum DomeResources : UINT {
    IddDomeView = 51400,
    IdrDomeMenu = 51401,
    IddDomeChange = 51402,
    IdrDomeGridMenu = 51403,
    IddDomeConfirm = 51404,
};

// ---- the form's controls
enum DomeControls : UINT {
    IdcDomeSymbol = 51410,
    IdcDomeAccount = 51411,
    IdcDomeDest = 51412,
    IdcDomeRecenter = 51413,
    // The numbers do not follow the order of the list: 51446 to 51449 are spread among lower ones.
    // Before adding a control, look for a free number across the whole enum rather than adding one
    // to the line above.
    IdcDomeScrollUp = 51446,
    IdcDomeScrollDown = 51447,
    IdcDomeMail = 51448,
    IdcDomeLadderArea = 51414,
    IdcDomeQtyBtn1 = 51416,
    IdcDomeQtyBtn2 = 51417,
    IdcDomeQtyBtn3 = 51418,
    IdcDomeQtyBtn4 = 51419,
    IdcDomeQtyBtn5 = 51420,
    IdcDomeQtyBtn6 = 51421,
    IdcDomeQty = 51422,
    IdcDomePrice = 51423,
    IdcDomePriceType = 51424,
    IdcDomeStopLimit = 51425,
    IdcDomeTif = 51426,
    IdcDomeBuy = 51427,
    IdcDomeSell = 51428,
    IdcDomeCxlAll = 51429,
    IdcDomeCxlBuys = 51430,
    IdcDomeCxlSells = 51431,
    IdcDomeCoverPos = 51449,
    IdcDomeBought = 51432,
    IdcDomeSold = 51433,
    IdcDomePos = 51434,
    IdcDomePnl = 51435,
    IdcDomeStatus = 51436,
    IdcDomeQtyLabel = 51437,
    IdcDomePriceLabel = 51438,
    IdcDomeTypeLabel = 51439,
    IdcDomeStopLabel = 51440,
    IdcDomeTifLabel = 51441,
    IdcDomeBoughtLabel = 51442,
    IdcDomeSoldLabel = 51443,
    IdcDomePosLabel = 51444,
    IdcDomePnlLabel = 51445,
    // the change dialog
    IdcDomeChgPrice = 51460,
    IdcDomeChgPriceType = 51461,
    IdcDomeChgStopLimit = 51462,
    IdcDomeChgQty = 51463,
    IdcDomeChgLeaves = 51464,
    IdcDomeChgSend = 51465,
    // the confirmation
    IdcDomeCfmText = 51470,
    IdcDomeCfmSend = 51471,
    IdcDomeCfmReverse = 51472,
};

// ---- the window's own commands
enum DomeCommands : UINT {
    // Win32 delivers menu commands and control notifications through the same WM_COMMAND message,
    // so these numbers must stay apart from the control ids, which end at 51472.
    CmdDomeMenuBar = 51500,
    CmdDomeStatusBar = 51501,
    CmdDomeOeBar = 51502,
    CmdDomePosBar = 51503,
    CmdDomeHeaders = 51504,
    CmdDomeSettings = 51505,
    CmdDomeHotButtonSetup = 51506,
    CmdDomeTakeAt = 51507,
    CmdDomeTakeAtStop = 51508,
    CmdDomeTakeMkt = 51509,
    CmdDomeJoinAt = 51510,
    CmdDomeJoinAtStop = 51511,
    CmdDomeJoinMkt = 51512,
    CmdDomeCancel = 51513,
    CmdDomeChange = 51514,
    CmdDomeCancelAll = 51515,
    CmdDomeCoverPos = 51516,
};

// ---- texts
enum DomeStrings : UINT {
    IdsDomeCaption = 51550,
    IdsDomeInvalidPrice = 51551,
    IdsDomeQtyPositive = 51552,
    IdsDomeSelectSymbol = 51553,
    IdsDomeEnterAccount = 51554,
    IdsDomeAccountNotValid = 51555,
    IdsDomeSelectDest = 51556,
    IdsDomeSelectTif = 51557,
    IdsDomeInvalidStopLimit = 51558,
    IdsDomeSellAt = 51559,
    IdsDomeSellAtStop = 51560,
    IdsDomeSellMkt = 51561,
    IdsDomeBuyAt = 51562,
    IdsDomeBuyAtStop = 51563,
    IdsDomeBuyMkt = 51564,
    IdsDomeHotKeysNotReady = 51565,
    IdsDomeSettingsNotReady = 51566,
    // The numbering jumps here and again after this line, so an id cannot be worked out by
    // counting entries.
    IdsDomeNotFutures = 51570,
    IdsDomeCancelCell = 51572,
    IdsDomeChgCaption = 51573,
    IdsDomeQtyAboveFilled = 51574,
    IdsDomeNoChanges = 51575,
    IdsDomeCoverAsk = 51576,
    IdsDomeCoverCaption = 51577,
    IdsDomeMenuActions = 51578,
    IdsDomeMenuView = 51579,
    IdsDomeMenuSystem = 51580,
    IdsDomeMenuRestore = 51581,
    IdsDomeMenuMove = 51582,
    IdsDomeMenuSize = 51583,
    IdsDomeMenuMinimize = 51584,
    IdsDomeMenuMaximize = 51585,
    IdsDomeMenuClose = 51586,
    IdsDomeCxlAllAsk = 51587,
    IdsDomeCxlAllCaption = 51588,
    IdsDomeCxlBuysAsk = 51589,
    IdsDomeCxlBuysCaption = 51590,
    IdsDomeCxlSellsAsk = 51591,
    IdsDomeCxlSellsCaption = 51592,
};

} // namespace DomeWindowIds
