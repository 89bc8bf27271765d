#pragma once
// The symbol list dialogs' ids: the list editor (149) and the one that also loads and saves list
// files (521), their controls and texts (SymbolList.rc). A family's own template with these control
// ids (the exchange alerts' 140) runs the same dialog classes.
#include "platform/WindowMessages.h"

namespace SymbolListIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 6299;

enum SymbolListDialogs : UINT {
    IddSymbolList = 149,
    IddSymbolListFiles = 521,
};

enum SymbolListControls : UINT {
    IdcSlEdit = 1308,
    IdcSlList = 1653,
    IdcSlAdd = 1090,
    IdcSlRemove = 1651,
    IdcSlRemoveAll = 1654,
    IdcSlLoad = 1645,
    IdcSlSave = 1647,
};

enum SymbolListTexts : UINT {
    IdsSlUnableToOpen = 2935, // [runtime] "Unable to open %s." (resources/AlertTexts.rc)
    IdsSlCaption = 4912,
    IdsSlOnList = 6198,
    IdsSlRemoveAll = 6199,
    IdsSlRemoveAllCaption = 6200,
    IdsSlStkExt = 6201,
    IdsSlStkName = 6202,
    IdsSlStkFilter = 6203,
};

} // namespace SymbolListIds
