#pragma once
// The Level II window's settings pages and dialogs: the "General" and "Level II" pages of its settings
// sheet, the maker filter dialogs, the maker colours, the highlighted makers per symbol, the window's
// own order-entry settings and the order attributes of a reserve order, with their texts. The script
// LevelTwoSettings.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace LevelTwoSettingsIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

// ---- "General" (page of "Level II Settings")
enum L2GeneralPgIds : UINT {
    IddL2GeneralPg = 252,
    IdcL2GenTheme = 1062,
    IdcL2GenLevel1 = 1980,
    IdcL2GenLevel2 = 1981,
    IdcL2GenLevel3 = 1982,
    IdcL2GenLevel4 = 1983,
    IdcL2GenLevel5 = 1984,
    IdcL2GenLevel6 = 1985,
    IdcL2GenText = 1003,
    IdcL2GenGrid = 1060,
    IdcL2GenFlip = 1063,
    IdcL2GenGridLines = 1061,
    IdcL2GenBidColumns = 2001,
    IdcL2GenAskColumns = 2002,
    IdcL2GenHiliteBidPrice = 1996,
    IdcL2GenHiliteBidSize = 2000,
    IdcL2GenHiliteLast = 1997,
    IdcL2GenHiliteAskPrice = 1998,
    IdcL2GenHiliteAskSize = 1999,
    IdcL2GenPrecision = 1995,
    IdcL2GenButtonHilite = 1994,
    IdcL2GenFont = 1045,
    IdcL2GenFontText = 1048,
    IdcL2GenDefaults = 1041,
};

// ---- "Level II" (page of "Level II Settings")
enum L2LevelTwoPgIds : UINT {
    IddL2LevelTwoPg = 253,
    IdcL2LtShowLevel2 = 1640,
    IdcL2LtShowSeconds = 1641,
    IdcL2LtFilterOddLot = 1642,
    IdcL2LtAutosize = 1643,
    IdcL2LtSortLabel = 1644,
    IdcL2LtSort = 1646,
    IdcL2LtIncludeOrders = 1650,
    IdcL2LtHiliteOrders = 1651,
    IdcL2LtOrderAcct = 1652,
    IdcL2LtOrderText = 1653,
    IdcL2LtOrderBack = 1654,
    IdcL2LtSvrStpText = 1655,
    IdcL2LtSvrStpBack = 1656,
    IdcL2LtStpText = 1657,
    IdcL2LtStpBack = 1658,
    IdcL2LtHiliteDests = 1660,
    IdcL2LtDestStyle = 1661,
    IdcL2LtHiliteSpec = 1662,
    IdcL2LtMakers = 1663,
    IdcL2LtSpecLabel = 1664,
    IdcL2LtSpecText = 1665,
    IdcL2LtSpecBack = 1666,
    IdcL2LtMoreColors = 1667,
    IdcL2LtSelectEcns = 1670,
    IdcL2LtFilters = 1671,
    IdcL2LtFilterName = 1672,
    IdcL2LtBookFilters = 1680,
    IdcL2LtBookNoci = 1681,
    IdcL2LtBookNyse = 1682,
    IdcL2LtBookAmex = 1683,
    IdcL2LtBookAttn = 1684,
    IdcL2LtBookArca = 1685,
    IdcL2LtBookBats = 1686,
    IdcL2LtTotalView = 1687,
    IdcL2LtPriceLevel = 1690,
    IdcL2LtDefaults = 1041,
};

// ---- "Market Maker Filters" and "Add/Edit Filter"
enum L2FilterDlgIds : UINT {
    IddL2MakerFilters = 445,
    IdcL2FltList = 2039,
    IdcL2FltActivate = 2040,
    IdcL2FltAdd = 1090,
    IdcL2FltEdit = 1091,
    IdcL2FltDelete = 1092,
    IddL2AddRemoveEcns = 446,
    IdcL2AreName = 1670,
    IdcL2AreAction = 1306,
    IdcL2AreMaker = 2062,
    IdcL2AreAdd = 2060,
    IdcL2AreList = 2063,
    IdcL2AreDelete = 2061,
    IdcL2AreDeleteAll = 1093,
};

// ---- "Market Maker Colors"
enum L2MakerColorsIds : UINT {
    IddL2MakerColors = 492,
    IdcL2MclMaker = 2038,
    IdcL2MclBack = 1022,
    IdcL2MclText = 1003,
    IdcL2MclAdd = 1090,
    IdcL2MclList = 2025,
    IdcL2MclDelete = 1092,
    IdcL2MclDeleteAll = 1093,
};

// ---- "Highlighted Makers" (per symbol)
enum L2SymMakersIds : UINT {
    IddL2SymMakers = 1717,
    IdcL2SymSymbol = 1308,
    IdcL2SymMakers = 2086,
    IdcL2SymAdd = 1090,
    IdcL2SymDelete = 1092,
    IdcL2SymDeleteAll = 1093,
    IdcL2SymLoad = 1645,
    IdcL2SymSave = 1647,
    IdcL2SymList = 2085,
};

// ---- "Order Attributes" of a reserve order: the order attributes dialog's controls and four side buttons
enum L2ReserveQtyIds : UINT {
    IddL2ReserveQty = 249,
    IdcL2RsvSell = 1439,
    IdcL2RsvShrt = 1440,
    IdcL2RsvBuy = 1441,
    IdcL2RsvBc = 1442,
};

enum L2SettingsTexts : UINT {
    IdsL2SettingsCaption = 48200, // "Level II Settings"
    IdsL2GeneralCaption = 48201,  // "Level II Settings - General"
    IdsL2NeedButtonHilite = 48202,
    IdsL2NeedFilter = 48203,
    IdsL2Default = 48204,
    IdsL2UseGlobal = 48205,
    IdsL2ButtonAll = 48206,
    IdsL2ButtonNone = 48207,
    IdsL2ButtonSingle = 48208,
    IdsL2ThemeClassic = 48210,
    IdsL2ThemeSoft = 48211,
    IdsL2ThemeDark = 48212,
    IdsL2ThemeNeon = 48213,
    IdsL2ThemeOcean = 48214,
    IdsL2ThemeStorm = 48215,
    IdsL2ThemeFog = 48216,
    IdsL2ThemeCopper = 48217,
    IdsL2ThemeGold = 48218,
    IdsL2ThemeLava = 48219,
    IdsL2ThemeCustom = 48220,
    IdsL2ColMaker = 48221,
    IdsL2ColImages = 48222,
    IdsL2ColPrice = 48223,
    IdsL2ColSize = 48224,
    IdsL2ColTime = 48225,
    IdsL2ColBroker = 48226,
    IdsL2SortTime = 48230,
    IdsL2SortSize = 48231,
    IdsL2DestSolid = 48232,
    IdsL2DestImage = 48233,
    IdsL2LevelTop = 48234,
    IdsL2LevelAll = 48235,
    IdsL2ViewMakers = 48240,
    IdsL2HideMakers = 48241,
    IdsL2AddFilterTitle = 48242,
    IdsL2EditFilterTitle = 48243,
    IdsL2FilterCaption = 48244, // "Add/Edit Market Maker Filter"
    IdsL2UnableToOpen = 48245,
    IdsL2EnterFilterName = 48246,
    IdsL2FilterExists = 48247,
    IdsL2MakerInList = 48248,
    IdsL2ViewHideCaption = 48249,
    IdsL2DeleteAllMakers = 48250,
    IdsL2DeleteAllMakersCaption = 48251,
    IdsL2EnterMaker = 48252,
    IdsL2MakerColorsCaption = 48253,
    IdsL2DeleteAllEntries = 48254,
    IdsL2DeleteAllEntriesCaption = 48255,
    IdsL2ColSymbol = 48256,
    IdsL2ColMakers = 48257,
    IdsL2HighlightedCaption = 48258,
    IdsL2EnterSymbol = 48259,
    IdsL2EnterMakers = 48260,
    IdsL2UnableToRead = 48261,
    IdsL2UnableToWrite = 48262,
    IdsL2Error = 48263,
    IdsL2TextFilter = 48264,
};

} // namespace LevelTwoSettingsIds
