#pragma once
// The Level II window's own ids: the templates and window ids of its Level I, best bid and offer,
// extended quote and status bars, their controls and the window's texts. The script LevelTwo.rc
// beside this file names them. The order ticket, open orders, hot button, depth, desk and Canadian
// bars keep their ids in files of their own.
#include "platform/WindowMessages.h"

namespace LevelTwoIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

enum Resources : UINT {
    IddL2StatusBar = 205,
    IddL2LevelOneBar = 206,
    IddL2BboBar = 208,
    IddL2ExQuoteBar = 351,
    IdrL2Menu = 419,
};

// The frame's commands (menu 419).
enum FrameCommands : UINT {
    IdcL2MenuBar = 32804,
    IdcL2StatusBar = 33104,
    IdcL2SymbolBar = 33146,
    IdcL2BboBar = 33148,
    IdcL2ModeDepth = 33155,
    IdcL2ModePower = 33156,
    IdcL2ModeTotal = 33157,
    IdcL2ModeLevelTwo = 33158,
    IdcL2ExQuoteBar = 40202,
    IdcL2OrderEntryBar = 33147,
    IdcL2OpenOrdersBar = 33161,
    IdcL2ExpandedOeBar = 33162,
    IdcL2DeskBar = 33170,
    IdcL2HotButtonBar = 33220,
    IdcL2DepthBar = 33360,
    IdcL2CanadianBar = 40209,
    IdcL2Clear = 1127,
    IdcL2CancelFirstLast = 1170,
    // The view's commands on the menu (their handlers are the view's).
    IdcL2ToolTips = 32837,
    IdcL2Settings = 32860,
    IdcL2SaveAsDefault = 32862,
    IdcL2ColumnHeaders = 32917,
    IdcL2LocalOrderSettings = 33110,
    IdcL2ScrollBar = 33160,
    IdcL2HotButtonSetup = 33218,
};

// The bars' window ids in the frame.
enum Bars : UINT {
    IdwL2LevelOneBar = 501,
    IdwL2ExQuoteBar = 507,
    IdwL2BboBar = 508,
    IdwL2StatusBar = 510,
};

// The Level I bar.
enum LevelOneBarControls : UINT {
    IdcL2Symbol = 1008,
    IdcL2Value2 = 1123,
    IdcL2Value1 = 1124,
    IdcL2High = 1649,
    IdcL2Tick = 1655,
    IdcL2Change = 1656,
    IdcL2Volume = 1686,
    IdcL2Low = 1687,
    IdcL2LowCaption = 1688,
    IdcL2HighCaption = 1689,
};

// The best bid and offer bar.
enum BboBarControls : UINT {
    IdcL2BboBidPrice = 1024,
    IdcL2BboAskPrice = 1025,
    IdcL2BboLast = 1499,
    IdcL2BboAskSize = 1500,
    IdcL2BboBidSize = 1502,
};

// The extended quote bar.
enum ExQuoteBarControls : UINT {
    IdcL2ExCurrentImb = 1010,
    IdcL2ExRegImb = 1011,
    IdcL2ExClearPrice = 1012,
    IdcL2ExOpenPrice = 1013,
};

// The status bar.
enum StatusBarControls : UINT {
    IdcL2StEtb = 1004,
    IdcL2StSsr = 1005,
    IdcL2StTpp = 1006,
    IdcL2StMarket = 1099,
    IdcL2StPosition = 1181,
    IdcL2StMessage = 1264,
    IdcL2StMail = 1265,
};

enum Strings : UINT {
    IdsL2Caption = 49000, // "Level II Order Entry"
    IdsL2TipSymbol = 49001,
    IdsL2TipChange = 49002,
    IdsL2TipLow = 49003,
    IdsL2TipHigh = 49004,
    IdsL2TipVolume = 49005,
    IdsL2TipBidSize = 49006,
    IdsL2TipBidPrice = 49007,
    IdsL2TipLastPrice = 49008,
    IdsL2TipAskPrice = 49009,
    IdsL2TipAskSize = 49010,
    IdsL2TipCurrentImb = 49011,
    IdsL2TipRegImb = 49012,
    IdsL2TipClearPrice = 49013,
    IdsL2TipOpenPrice = 49014,
    IdsL2TipLogMessage = 49015,
    IdsL2TipMarket = 49016,
    IdsL2TipSsr = 49017,
    IdsL2TipTpp = 49018,
    IdsL2TipEtb = 49019,
    IdsL2TipMail = 49020,
    IdsL2TipPosition = 49021,
    IdsL2Long = 49022,
    IdsL2Short = 49023,
    IdsL2Flat = 49024,
    IdsL2ModeQuote = 49025,
    IdsL2ModeDepth = 49026,
    IdsL2ModePower = 49027,
    IdsL2ModeTotal = 49028,
    IdsL2ModeLevelTwo = 49029,
    IdsL2DelayedData = 49030,
    IdsL2DemoSystem = 49031,
};

} // namespace LevelTwoIds
