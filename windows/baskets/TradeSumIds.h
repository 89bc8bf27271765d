#pragma once
// The trade summary window: its menu, its settings dialog and its texts. The scripts beside this file
// name them; the resource compiler checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace TradeSumIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 62000;
constexpr UINT IdRangeLast = 62199;

// ---- the window's menu (TradeSum.rc)
enum TsMenuIds : UINT {
    IdrTsumMenu = 62000,
    IdcTsumExport = 62001,
    IdcTsumEditFilter = 62002,
    IdcTsumRemoveFilter = 62003,
    IdcTsumSettings = 62004,
    IdcTsumMenuBar = 62005,
    IdcTsumCopy = 62006,
    IdcTsumSelectAll = 62007,
    IdcTsumExit = 62008,
    IdrTsumListMenu = 62009, // the lists' context menu
};

// ---- "Trade Summary Settings"
enum TsSettingsDlgIds : UINT {
    IddTsumSettings = 62020,
    IdcTsumsOrderColumns = 62021,
    IdcTsumsOrderSelectAll = 62022,
    IdcTsumsOrderClearAll = 62023,
    IdcTsumsTotalColumns = 62024,
    IdcTsumsTotalSelectAll = 62025,
    IdcTsumsTotalClearAll = 62026,
    IdcTsumsGridLines = 62027,
    IdcTsumsTotalDecimals = 62028,
    IdcTsumsSameExpFile = 62029,
    IdcTsumsRestoreFilter = 62030,
    IdcTsumsAvgDecimals = 62031,
    IdcTsumsRestoreDefaults = 62032,
    // One colour button per colour of the frame, in CTradeSumFrame::Colour's order.
    IdcTsumsBack1Colour = 62033,
    IdcTsumsBack2Colour = 62034,
    IdcTsumsTotalBackColour = 62035,
    IdcTsumsBuyColour = 62036,
    IdcTsumsSellColour = 62037,
    IdcTsumsShortColour = 62038,
    IdcTsumsTotalTextColour = 62039,
    IdcTsumsGridColour = 62040,
    IdcTsumsFont = 62041,
    IdcTsumsFontText = 62042,
};

enum TsTexts : UINT {
    IdsTsumCaption = 62100,
    IdsTsumColAcct = 62101,
    IdsTsumColSide = 62102,
    IdsTsumColSym = 62103,
    IdsTsumColShares = 62104,
    IdsTsumColAvgPrice = 62105,
    IdsTsumColTtlCost = 62106,
    IdsTsumColCusip = 62107,
    IdsTsumColTradeDate = 62108,
    IdsTsumColSettle = 62109,
    IdsTsumColBoAcct = 62110,
    IdsTsumColCommission = 62111,
    IdsTsumColSecFee = 62112,
    IdsTsumColNetAmt = 62113,
    IdsTsumColAcctDesc = 62114,
    IdsTsumColCur = 62115,
    IdsTsumColOrders = 62116,
    IdsTsumColTtlShares = 62117,
    IdsTsumColTtlOrders = 62118,
    IdsTsumTotal = 62119,
    IdsTsumExportFailed = 62120,
    IdsTsumExported = 62121,
    IdsTsumExportFilter = 62122,
    IdsTsumActions = 62123,
    IdsTsumFilter = 62124,
    IdsTsumEdit = 62125,
    IdsTsumView = 62126,
    IdsTsumDefaultColour = 62127,
    IdsTsumFontText = 62128,
    IdsTsumFontBold = 62129,
    IdsTsumFontItalic = 62130,
    IdsTsumExporting = 62131,
};

} // namespace TradeSumIds
