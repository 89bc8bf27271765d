#pragma once
// The news feed window: its menu (696), the list's context menu (106), the filter bar (141) and
// the settings dialog (771), with their texts. The scripts beside this file name them; an id
// marked [runtime] is a text another script of the product holds.
#include "platform/WindowMessages.h"

namespace NewsFeedIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

enum NewsFeedMenuIds : UINT {
    IdrNfMenu = 696,
    IdrNfContextMenu = 106,
    IdcNfOpen = 40006,
    IdcNfSettings = 40007,
    IdcNfMarkUnread = 40008,
    IdcNfMarkRead = 40009,
    IdcNfDelete = 40010,
    IdcNfSymbolBar = 40011,
    IdcNfSymbolList = 40012,
    IdcNfMenuBar = 32804,
    IdcNfRefresh = 40002,
};

enum NewsFeedDialogIds : UINT {
    IddNfFilterBar = 141,
    IddNfSettings = 771,
    IdwNfFilterBar = 501,
    IdcNfSymbol = 1635,
    IdcNfAdd = 1090,
    IdcNfRemove = 1651,
    IdcNfRemoveAll = 1017,
    IdcNfColumns = 1650,
    IdcNfText = 1013,
    IdcNfBack = 1012,
    IdcNfFont = 1015,
    IdcNfFontButton = 1006,
    IdcNfBold = 1020,
    IdcNfItalic = 1021,
    IdcNfRefreshChoice = 1019,
    IdcNfMultiSym = 1022,
    IdcNfCacheDays = 1025,
    IdcNfCacheSpin = 1024,
    IdcNfDefaults = 1041,
};

enum NewsFeedTexts : UINT {
    IdsNfCaption = 7458, // [runtime] "Seeking Alpha"
    IdsNfColAuthor = 57760,
    IdsNfColSymbol,
    IdsNfAllSymbols,
    IdsNfMultipleSymbols,
    IdsNfRemoveAllAsk,
    IdsNfRemoveAllCaption,
};

} // namespace NewsFeedIds
