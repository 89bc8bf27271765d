#pragma once
// The colour scheme, colours and font of Position Summary's General settings page, and the font
// of the Options Risk settings.
#include "platform/WindowMessages.h"

namespace PsGeneralIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 54000;
constexpr UINT IdRangeLast = 54049;

enum PsGeneralControlIds : UINT {
    IdcPsgScheme = 54000,
    IdcPsgBack1,
    IdcPsgBack2,
    IdcPsgGrid,
    IdcPsgText,
    IdcPsgPositive,
    IdcPsgNegative,
    IdcPsgLong,
    IdcPsgShort,
    IdcPsgTotal,
    IdcPsgFont,
    IdcPsgFontText,
    IdcOrsFont = 54020,
    IdcOrsFontText,
};

} // namespace PsGeneralIds
