#pragma once
// The Time and Sales window's ids (TimeSales.rc): its menu, symbol bar, settings dialog and texts.
// Its range, 47000-47199, holds no id of the application or of another family.
#include "platform/WindowMessages.h"

namespace TimeSalesIds {

constexpr UINT IdRangeFirst = 47000;
constexpr UINT IdRangeLast = 47199;

enum TimeSalesIdValues : UINT {
    IdrTsMenu = 47000,
    IddTsSymbolBar,
    IddTsSettings,
    IdwTsSymbolBar,
    // the menu's commands
    IdcTsSettings = 47010,
    IdcTsSaveDefault,
    IdcTsCopyAll,
    IdcTsMenuBar,
    IdcTsSymbolBarShown,
    IdcTsHeader,
    IdcTsScrollBars,
    IdcTsExit,
    // the symbol bar
    IdcTsSymbol = 47030,
    IdcTsHistory,
    IdcTsTime,
    IdcTsAdd,
    IdcTsRemove,
    IdcTsRemoveAll,
    // the settings dialog
    IdcTsModeAll = 47050,
    IdcTsModeTrades,
    IdcTsModeQuotes,
    IdcTsMarketSymbol,
    IdcTsMarketAll,
    IdcTsMarketList,
    IdcTsMarketLetters,
    IdcTsSizeFilter,
    IdcTsFilterSize,
    IdcTsMixedLots,
    IdcTsIrregular,
    IdcTsUseExceptions,
    IdcTsExceptionCodes,
    IdcTsMultiSymbol,
    IdcTsNewestAtBottom,
    IdcTsCompareBidAsk,
    IdcTsUseLastTick,
    IdcTsGridLines,
    IdcTsRestoreDefaults,
    // texts
    IdsTsColSym = 47100,
    IdsTsColTime,
    IdsTsColPrice,
    IdsTsColLastSz,
    IdsTsColMkt,
    IdsTsColCond,
    IdsTsColBid,
    IdsTsColAsk,
    IdsTsColSize,
    IdsTsColBidName,
    IdsTsColBidCode,
    IdsTsColAskName,
    IdsTsColAskCode,
    IdsTsCaption = 47120,
    IdsTsSettingsCaption,
    IdsTsEnterFilterSize,
    IdsTsDefaultsSaved,
    IdsTsMultipleSymbols,
    IdsTsListTooLong,
    IdsTsListFull,
    IdsTsRemoveAllSymbols,
};

} // namespace TimeSalesIds
