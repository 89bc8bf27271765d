#pragma once
// The scanner window's texts: column headings and condition names. The scripts beside this file
// name them; an id marked [runtime] is a text another script of the product holds.
#include "platform/WindowMessages.h"

namespace ScannerIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

enum ScannerTexts : UINT {
    IdsScColSym = 2619, // [runtime]
    IdsScColTime = 2679,
    IdsScColValue = 5012,
    IdsScColTrigger = 57001,
    IdsScHigh52 = 57002,
    IdsScHigh = 57003,
    IdsScLow52 = 57004,
    IdsScLow = 57005,
    IdsScLastSize = 57006,
    IdsScAllSymbols = 57007,
    IdsScMultipleSymbols = 57008,
    IdsScActions = 57020,
    IdsScView,
    IdsScSystem,
    IdsScRestore,
    IdsScMove,
    IdsScSize,
    IdsScMinimize,
    IdsScMaximize,
    IdsScExit,
    IdsScExitAll,
};

enum ScannerTexts2 : UINT {
    IdsScSettingsCaption = 57040,
    IdsScColorBackground,
    IdsScColorText,
};

enum ScannerDialogs : UINT {
    IddScSettings = 683,
};

// Controls of the settings dialog.
enum ScannerControls : UINT {
    IdcScsColumns = 1650,
    IdcScs52High = 1021,
    IdcScsHigh = 2327,
    IdcScsLow = 2328,
    IdcScs52Low = 2329,
    IdcScsLastSize = 2330,
    IdcScsBack = 1022,
    IdcScsText = 1003,
    IdcScsGrid = 1004,
    IdcScs52HighColour = 1017,
    IdcScsHighColour = 1015,
    IdcScsLowColour = 1016,
    IdcScs52LowColour = 1018,
    IdcScsLastSizeColour = 1019,
    IdcScsColourMode = 1020,
    IdcScsGridLines = 1061,
    IdcScsDoubleClick = 1779,
    IdcScsMultiSym = 1648,
    IdcScsFont = 1045,
    IdcScsFontText = 1048,
};

enum ScannerMenus : UINT {
    IdrScMenu = 57100,
    IdrScRowMenu,
};

enum ScannerCommands : UINT {
    IdcScMenuBar = 57110,
    IdcScHeader,
    IdcScScrollBars,
    IdcScSymbolList,
    IdcScSettings,
    IdcScSetLinkSymbol,
    IdcScCopyAll,
};

} // namespace ScannerIds
