#pragma once
// The Options Risk window: its menu, commands and texts. The scripts beside this file name them;
// the resource compiler checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace OptionsRiskIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 50450;
constexpr UINT IdRangeLast = 50599;

// ---- the window's menu and the list's context menu (OptionsRisk.rc)
enum OrMenuIds : UINT {
    IdrOrMenu = 50450,
    IdrOrContextMenu = 50451,
    IdcOrMenuBar = 50452,
    IdcOrTitleBar = 50453,
    IdcOrHideRows = 50454,
    IdcOrRestoreRows = 50455,
    IdcOrMoveUp = 50456,
    IdcOrMoveDown = 50457,
    IdcOrInsertBlank = 50458,
    IdcOrDeleteRow = 50459,
    IdcOrExit = 50460,
    IdcOrCopy = 50466,
    IdcOrSelectAll = 50467,
    IdcOrSetLink = 50468,
    IdcOrSettings = 50469,
};

// ---- "Options Risk Settings" and "Totals Row Columns"
enum OrSettingsDlgIds : UINT {
    IddOrSettings = 50470,
    IdcOrsScheme = 50471,
    IdcOrsBack1 = 50472,
    IdcOrsBack2 = 50473,
    IdcOrsGrid = 50474,
    IdcOrsText = 50475,
    IdcOrsPositive = 50476,
    IdcOrsNegative = 50477,
    IdcOrsLong = 50478,
    IdcOrsShort = 50479,
    IdcOrsTotal = 50480,
    IdcOrsGridLines = 50481,
    IdcOrsTotalsRow = 50482,
    IdcOrsTotalsPlace = 50483,
    IdcOrsTotalCols = 50484,
    IdcOrsRestoreFilter = 50485,
    IdcOrsColumns = 50486,
    IdcOrsSelectAll = 50487,
    IdcOrsClearAll = 50488,
    IddOrTotalCols = 50490,
    IdcOrtColumns = 50491,
};

enum OrTexts : UINT {
    IdsOrTitle = 50500,
    IdsOrEntries = 50501,
    IdsOrActions = 50502,
    IdsOrEdit = 50503,
    IdsOrView = 50504,
    IdsOrNeedPlace = 50505,
    IdsOrSettingsCaption = 50506,
    IdsOrTop = 50507,
    IdsOrBottom = 50508,
    IdsOrDefault = 50509,
    IdsOrSchemeNone = 50530,
    IdsOrSchemeDark = 50531,
    IdsOrSchemeWhite = 50532,
    IdsOrSchemeSnow = 50533,
    IdsOrSchemeNight = 50534,
    IdsOrSchemeStorm = 50535,
    IdsOrSchemeIce = 50536,
    IdsOrSchemeForest = 50537,
    IdsOrSchemeMoney = 50538,
    IdsOrSchemeLava = 50539,
    IdsOrSchemeDesert = 50540,
    IdsOrSchemeGrape = 50541,
    IdsOrSchemeCustom = 50542,
    IdsOrColSym = 50510,
    IdsOrColAcct = 50511,
    IdsOrColPosDelta = 50512,
    IdsOrColReal = 50513,
    IdsOrColUnreal = 50514,
    IdsOrColTotalPnl = 50515,
    IdsOrColDailyPnl = 50516,
    IdsOrColVolatility = 50517,
    IdsOrColAutoHedge = 50518,
    IdsOrColPosGamma = 50519,
    IdsOrColPosTheta = 50520,
    IdsOrColLast = 50521,
    IdsOrColChg = 50522,
};

// ---- the order hot keys' refusals (OptionsRiskCommands.rc)
enum OrHotKeyTexts : UINT {
    IdsOrHkNotValid = 50560,
    IdsOrHkNoRow,
    IdsOrHkNoQuote,
    IdsOrHkOtherSymbol,
    IdsOrHkAlgo,
    IdsOrHkAlgoCaption,
    IdsOrHkRepeatText,
    IdsOrHkRepeatCaption,
    IdsOrHkCurrentDest,
    IdsOrHkOtherAccount,
    IdsOrHkCurrentQty,
    IdsOrHkBest,
    IdsOrHkCurrentPreference,
    IdsOrHkCurrentCurrency,
    IdsOrHkCurrentTif,
    IdsOrHkCurrentPrice,
    IdsOrHkDefaultPrice,
    IdsOrHkCurrentStop,
    IdsOrHkCurrentDisplay,
    IdsOrHkBadQty,
    IdsOrHkNoSymbol,
    IdsOrHkNoDest,
    IdsOrHkNoAccount,
    IdsOrHkBadAccount,
    IdsOrHkNoTif,
    IdsOrHkNoSide,
    IdsOrHkBadLimit,
    IdsOrHkBadStop,
    IdsOrHkUnknownPrice,
};

} // namespace OptionsRiskIds
