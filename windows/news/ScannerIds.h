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
