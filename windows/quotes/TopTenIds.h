#pragma once
// The Top Ten window (menu 327, the list choice 328) and the tick sizes table (697): their
// commands, controls and texts. The scripts beside this file name them; an id marked [runtime] is
// a text another script of the product holds.
#include "platform/WindowMessages.h"

namespace TopTenIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

// ---- the window's menu and its context menu (TopTen.rc)
enum TopTenMenuIds : UINT {
    IdrTopTenMenu = 327,
    IdrTtContextMenu = 46290,
    IdcTtChooseList = 32773,
    IdcTtBuy = 32901,
    IdcTtSell = 32902,
    IdcTtShort = 32903,
    IdcTtSetLink = 32904,
    IdcTtSettings = 32919,
    IdcTtMenuBar = 32804,
    // The list commands: type by market (US, BRAZIL, CANADA).
    IdcTtUsActive = 32960,
    IdcTtUsNetUp = 33069,
    IdcTtUsNetDown = 33049,
    IdcTtUsPctUp = 33002,
    IdcTtUsPctDown = 33028,
    IdcTtBrActive = 33459,
    IdcTtBrPctUp = 33460,
    IdcTtBrPctDown = 33461,
    IdcTtBrNetUp = 33462,
    IdcTtBrNetDown = 33463,
    IdcTtCaActive = 33466,
    IdcTtCaPctUp = 33467,
    IdcTtCaPctDown = 33468,
    IdcTtCaNetUp = 33469,
    IdcTtCaNetDown = 33470,
};

// ---- "Top Ten List"
enum TopTenListDlgIds : UINT {
    IddTopTenList = 328,
    IdcTtType = 1221,
    IdcTtMarket = 1027,
};

// ---- "Top Ten Settings"
enum TtSettingsDlgIds : UINT {
    IddTtSettings = 251,
    IdcTtsColumns = 1033,
    IdcTtsSelectAll = 1120,
    IdcTtsClearAll = 1119,
    IdcTtsScheme = 1062,
    IdcTtsBack1 = 1024,
    IdcTtsBack2 = 1025,
    IdcTtsGrid = 1060,
    IdcTtsText = 1003,
    IdcTtsPositive = 1004,
    IdcTtsNegative = 1005,
    IdcTtsHigh = 1006,
    IdcTtsLow = 1007,
    IdcTtsGridLines = 1061,
    IdcTtsDoubleClick = 1130,
    IdcTtsColDblClk = 1627,
    IdcTtsDecimals = 1125,
    IdcTtsType = 1069,
    IdcTtsStyle = 1066,
    IdcTtsDuration = 1070,
    IdcTtsSeconds = 1525,
    IdcTtsSecondsSpin = 1113,
    IdcTtsBasedOn = 1065,
    IdcTtsHiliteSymbol = 1059,
    IdcTtsHiliteLast = 1052,
    IdcTtsHiliteBidAsk = 1053,
    IdcTtsHiliteHiLow = 1057,
    IdcTtsDefaults = 1046,
    IdcTtsFont = 1045,
    IdcTtsFontText = 1048,
};

// ---- "Tick Sizes"
enum TickSizeDlgIds : UINT {
    IddTickSize = 697,
    IdcTickSizeList = 2305,
};

enum TopTenTexts : UINT {
    IdsTtMostActive = 46201,
    IdsTtNetGainers = 46202,
    IdsTtNetLosers = 46203,
    IdsTtPctGainers = 46204,
    IdsTtPctLosers = 46205,
    IdsTtNoMarket = 46206,
    IdsTtNoType = 46207,
    IdsTtActions = 46208,
    IdsTtView = 46209,
    IdsTickUnlimited = 46210,
    IdsTickExch = 46211,
    IdsTickLimit = 46212,
    IdsTickSize = 46213,
    IdsTtsCaption = 46214,
    IdsTtColDescription = 46220,
    IdsTtCol52Hi = 46221,
    IdsTtCol52Lo = 46222,
    IdsTtColLrpHi = 46223,
    IdsTtColLrpLo = 46224,
    IdsTtCapSystem = 46227,
    IdsTtCapRestore = 46228,
    IdsTtCapMove = 46229,
    IdsTtCapSize = 46230,
    IdsTtCapMinimize = 46231,
    IdsTtCapMaximize = 46232,
    IdsTtCapExit = 46233,
    IdsTtCapExitAll = 46234,
    IdsTtMarketUs = 46235,
    IdsTtMarketCanada = 46236,
    IdsTtMarketBrazil = 46237,
    IdsTtColSpread = 46238,
    IdsTtTitle = 3032,         // [runtime]
    IdsTtColSym = 2619,        // [runtime]
    IdsTtColLast = 2834,       // [runtime]
    IdsTtColChg = 2835,        // [runtime]
    IdsTtColPctChg = 2841,     // [runtime]
    IdsTtColBid = 7333,        // [runtime]
    IdsTtColAsk = 7334,        // [runtime]
    IdsTtColSize = 2609,       // [runtime]
    IdsTtColVol = 2840,        // [runtime]
    IdsTtColHigh = 2838,       // [runtime]
    IdsTtColLow = 2839,        // [runtime]
    IdsTtColOpen = 2842,       // [runtime]
    IdsTtColLastSz = 2843,     // [runtime]
    IdsTtColAlerts = 2623,     // [runtime]
    IdsTtColUpdated = 2741,    // [runtime]
    IdsTtColLastTrend = 2844,  // [runtime]
    IdsTtColQuoteTrend = 2845, // [runtime]
    IdsTtColClose = 2612,      // [runtime]
    IdsTtColTrdSz1 = 2846,     // [runtime]
    IdsTtColTrdSz2 = 2847,     // [runtime]
    IdsTtColOpnChg = 2849,     // [runtime]
    IdsTtColPctOpnChg = 2850,  // [runtime]
    IdsTtColOpgBid = 2851,     // [runtime]
    IdsTtColOpgAsk = 2852,     // [runtime]
    IdsTtColBidSz = 2853,      // [runtime]
    IdsTtColAskSz = 2854,      // [runtime]
};

} // namespace TopTenIds
