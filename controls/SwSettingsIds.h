/*
 * Names the numbers that tie the stock watch settings pages to their dialog templates, controls
 * and string resources. The ids fall into blocks: templates in the low hundreds, controls from
 * 1003 to 2276 and texts from 45100. Control numbers are written out one by one and none is used
 * on both pages, though the two pages' numbers interleave. The texts count up from their first id
 * instead.
 */
#pragma once
// The stock watch settings sheet's ids: its two pages (General and Miscellaneous), their controls and
// texts (SwSettings.rc).
#include "platform/WindowMessages.h"

namespace SwSettingsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 100;
// The texts run up to 45156, which leaves 143 numbers free below this limit; an id above it needs
// the limit raised as well.
constexpr UINT IdRangeLast = 45299;

enum SwSettingsPages : UINT {
    IddSwGeneralPg = 107,
    IddSwMiscPg = 262,
};

// General page
enum SwGeneralControls : UINT {
    IdcSwText = 1003,
    IdcSwPositive = 1004,
    IdcSwNegative = 1005,
    IdcSwBack1 = 1024,
    IdcSwBack2 = 1025,
    IdcSwColumns = 1033,
    IdcSwFont = 1045,
    IdcSwFontText = 1048,
    IdcSwGridColour = 1060,
    IdcSwGridLines = 1061,
    IdcSwTheme = 1062,
    IdcSwClearAll = 1119,
    IdcSwSelectAll = 1120,
    IdcSwDecimals = 1125,
    IdcSwPropagateMode = 1262,
    IdcSwPropagate = 1621,
};

// Miscellaneous page
enum SwMiscControls : UINT {
    IdcSwHigh = 1006,
    IdcSwLow = 1007,
    IdcSwAlertText = 1008,
    IdcSwAlertBack = 1009,
    IdcSwMocBuyColour = 1010,
    IdcSwMocSellColour = 1011,
    IdcSwOpgIndColour = 1012,
    IdcSwDayBuyColour = 1013,
    IdcSwDaySellColour = 1014,
    IdcSwOpenBuyColour = 1015,
    IdcSwOpenSellColour = 1016,
    IdcSwDefaults = 1046,
    IdcSwHiliteLast = 1052,
    IdcSwHiliteBidAsk = 1053,
    IdcSwHiliteHiLow = 1057,
    IdcSwHiliteSymbol = 1059,
    IdcSwBasedOn = 1065,
    IdcSwStyle = 1066,
    IdcSwType = 1069,
    IdcSwDuration = 1070,
    IdcSwSymbols = 1073,
    IdcSwAutoSort = 1096,
    IdcSwSortInterval = 1097,
    IdcSwSeconds = 1112,
    IdcSwSecondsSpin = 1113,
    IdcSwDoubleClick = 1130,
    IdcSwHiliteAlerts = 1223,
    // The seven ids from here to IdcSwOpenSell do not follow the order of the colour ids 1010 to
    // 1016, so no fixed offset leads from one to the other: IdcSwMocBuy is 1010 + 214, but
    // IdcSwMocSell is 1011 + 215 and IdcSwOpgInd 1012 + 213.
    IdcSwMocBuy = 1224,
    IdcSwOpgInd = 1225,
    IdcSwMocSell = 1226,
    IdcSwDaySell = 1227,
    IdcSwDayBuy = 1228,
    IdcSwOpenBuy = 1229,
    IdcSwOpenSell = 1230,
    IdcSwColDblClk = 1627,
    IdcSwOpgBidAsk = 1830,
    IdcSwAlertDuration = 2276,
};

// Texts of the lists and warnings
enum SwSettingsTexts : UINT {
    // The only written value here; each later text is one more than the one before, so
    // IdsSwThemeNone is 45105 and IdsSwFontItalic 45156. A text added in the middle renumbers the
    // rest, so code and resources must be rebuilt together.
    IdsSwCaption = 45100,         // "Stock Watch Settings"
    IdsSwMiscCaption,             // warnings' caption
    IdsSwUseGlobal,
    IdsSwAllSettings,
    IdsSwChangesOnly,
    IdsSwThemeNone,
    IdsSwThemeDark,
    IdsSwThemeSnow,
    IdsSwThemeNight,
    IdsSwThemeStorm,
    IdsSwThemeIce,
    IdsSwThemeForest,
    IdsSwThemeMoney,
    IdsSwThemeLava,
    IdsSwThemeDesert,
    IdsSwThemeGrape,
    IdsSwThemeCustom,
    IdsSwDefaultColour,
    IdsSwTypeNone,
    IdsSwTypeRow,
    IdsSwTypeColumn,
    IdsSwStyleText,
    IdsSwStyleSolid,
    IdsSwStyleBorder,
    IdsSwInfinite,
    IdsSwSpecific,
    IdsSwAll,
    IdsSwBasedLast,
    IdsSwBasedChange,
    IdsSwBasedOpenChg,
    IdsSwSeconds2,
    IdsSwSeconds5,
    IdsSwSeconds10,
    IdsSwSeconds15,
    IdsSwSeconds30,
    IdsSwSeconds60,
    IdsSwDcNone,
    IdsSwDcEditSymbol,
    IdsSwDcSetLink,
    IdsSwDcFocusWindow,
    IdsSwDcLevelOne,
    IdsSwDcLevelTwo,
    IdsSwDcMini,
    IdsSwDcClassicChart,
    IdsSwDcChart,
    IdsSwDcExchangeAlerts,
    IdsSwDcListOe,
    IdsSwNeedSortInterval,
    IdsSwNeedDoubleClick,
    IdsSwNeedDuration,
    IdsSwEnterDuration,
    IdsSwNeedSymbols,
    IdsSwEnterAlertDuration,
    IdsSwBadAlertDuration,
    IdsSwFontText,                // "%s %d pt", then " Bold" and " Italic"
    IdsSwFontBold,
    IdsSwFontItalic,
};

} // namespace SwSettingsIds
