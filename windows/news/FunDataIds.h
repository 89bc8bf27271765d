#pragma once
// The Fundamental Data window's ids (FunData.rc): its menu, symbol bar, settings dialog and texts.
// Its range, 63600-63699, holds no id of the application or of another family.
#include "platform/WindowMessages.h"

namespace FunDataIds {

constexpr UINT IdRangeFirst = 63600;
constexpr UINT IdRangeLast = 63699;

enum FunDataIdValues : UINT {
    IdrFdMenu = 63600,
    IddFdSymbolBar,
    IdwFdSymbolBar,
    IddFdSettings,
    // the menu's commands
    IdcFdSettingsCmd = 63610,
    IdcFdMenuBar,
    IdcFdSymbolBarShown,
    IdcFdHeaderShown,
    // the symbol bar
    IdcFdSymbol = 63620,
    IdcFdCompany,
    // the settings dialog
    IdcFdBack = 63630,
    IdcFdFieldText,
    IdcFdValueText,
    IdcFdPosText,
    IdcFdNegText,
    IdcFdGrid,
    IdcFdGridLines,
    IdcFdHeaders,
    IdcFdFont,
    IdcFdFontText,
    IdcFdRestore,
};

enum FunDataTexts : UINT {
    IdsFdField = 63650,
    IdsFdValue,
    // the left names, rows 0 to 10
    IdsFd52wkH,
    IdsFd52wkL,
    IdsFdAvgVol,
    IdsFdBeta,
    IdsFdExDivDate,
    IdsFdDivAmt,
    IdsFdDivFreq,
    IdsFdListExch,
    IdsFdCurrency,
    IdsFdIsin,
    IdsFdIpo,
    // the right names, rows 0 to 10
    IdsFdLast,
    IdsFdChange,
    IdsFdBid,
    IdsFdAsk,
    IdsFdSize,
    IdsFdHigh,
    IdsFdLow,
    IdsFdOpen,
    IdsFdClose,
    IdsFdVol,
    IdsFdVwap,
    // dividend frequencies
    IdsFdFreqNone,
    IdsFdFreqAnnually,
    IdsFdFreqSemiAnnually,
    IdsFdFreqTrimesterly,
    IdsFdFreqQuarterly,
    IdsFdFreqBimonthly,
    IdsFdFreqMonthly,
    IdsFdFreqWeekly,
    IdsFdFreqDaily,
    IdsFdThousands,
    IdsFdCaption,
    IdsFdFontText,
    IdsFdFontBold,
    IdsFdFontItalic,
    IdsFdDefault,
};

} // namespace FunDataIds
