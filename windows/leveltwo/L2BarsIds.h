#pragma once
// The Level II window's hot button, depth, desk and Canadian order entry bars, the texts of its
// view's context menu and of the desk order messages. The script L2Bars.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace L2BarsIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

enum L2BarIds : UINT {
    IddL2HkButtonBar = 536,
    IdwL2HkButtonBar = 506, // [runtime]
    IdcL2HotButtonFirst = 1868, // [runtime] the buttons are made by the bar: 1868 to 1891
    IdcL2HotButtonLast = 1891,  // [runtime]
    IddL2DepthBar = 284,
    IdwL2DepthBar = 509, // [runtime]
    IddL2DeskBar = 354,
    IdwL2DeskBar = 505, // [runtime]
    IdcL2DeskOrders = 1015,
    IddL2CanadianBar = 542,
    IdwL2CanadianBar = 503, // [runtime]
    IdcL2CanUser = 1023,
    IdcL2CanInsider = 1017,
    IdcL2CanSignificant = 1018,
};

// "Level II Order Entry Settings": the shared order defaults dialog on this window's form.
enum L2OeSettingsIds : UINT {
    IddL2OeSettings = 282,
    IdcL2OeQtyToOpen = 1243,
    IdcL2OeFlatPrice = 1244,
    IdcL2OeQtyToInc = 1245,
    IdcL2OeQtyToClose = 1246,
    IdcL2OeQtyChoice = 1247,
    IdcL2OeIncLabel = 1248,
    IdcL2OeCloseLabel = 1250,
    IdcL2OePriceAsNum = 1253,
    IdcL2OeCloseUnit = 1254,
    IdcL2OeBuyStp = 1258,
    IdcL2OeSellStp = 1259,
    IdcL2OeUpdatePrice = 1260,
    IdcL2OeBuyPrice = 501,
    IdcL2OeSellPrice = 502,
    IdcL2OeAccount = 1160,
    IdcL2OeDestination = 1162,
    IdcL2OeSetToGlobal = 1041,
    IdcL2OePriceDef = 2041,
};

// The view's context menu and line commands.
enum L2ViewCommandIds : UINT {
    IdmL2ResizeColumns = 106, // [runtime]
    IdmL2ToolTips = 32837, // [runtime]
    IdmL2Highlight = 32855, // [runtime]
    IdmL2RemoveHighlight = 32856, // [runtime]
    IdmL2Settings = 32860, // [runtime]
    IdmL2SaveAsDefault = 32862, // [runtime]
    IdmL2RemoveQuote = 32863, // [runtime]
    IdmL2QuickChange = 32871, // [runtime]
    IdmL2ColumnHeaders = 32917, // [runtime]
    IdmL2LocalOrderSettings = 33110, // [runtime]
    IdmL2ScrollBar = 33160, // [runtime]
    IdmL2HotButtonSetup = 33218, // [runtime]
};

enum L2BarsTexts : UINT {
    IdsL2DeskOrdersTip = 49600,
    IdsL2UserTip = 49601,
    IdsL2NoDeskOrder = 49602,
    IdsL2DeskNotEquity = 49603,
    IdsL2OrderEntryCaption = 49604,
    IdsL2DefaultsSaved = 49605,
    IdsL2OeSettingsCaption = 49606,
    IdsL2MenuQuickChange = 49620,
    IdsL2MenuHighlight = 49621,
    IdsL2MenuRemoveHighlight = 49622,
    IdsL2MenuResizeColumns = 49623,
    IdsL2MenuRemoveQuote = 49624,
    IdsL2MenuActions = 49625,
    IdsL2MenuView = 49626,
    IdsL2MenuSystem = 49627,
    IdsL2MenuRestore = 49628,
    IdsL2MenuMove = 49629,
    IdsL2MenuSize = 49630,
    IdsL2MenuMinimize = 49631,
    IdsL2MenuMaximize = 49632,
    IdsL2MenuClose = 49633,
    IdsL2MenuExit = 49634,
    IdsL2MenuExitAll = 49635,
};

} // namespace L2BarsIds
