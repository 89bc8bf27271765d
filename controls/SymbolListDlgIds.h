#pragma once
// The ids of the symbol list dialog that list windows of several families open in their
// multiple-symbol mode: template, controls and texts. SymbolListDlg.rc names them.
#include "platform/WindowMessages.h"

namespace SymbolListDlgIds {

constexpr UINT IdRangeFirst = 64200;
constexpr UINT IdRangeLast = 64299;

enum SymbolListDlgIds : UINT {
    IddSymbolList = 64200,
    IdcSlSymbol,
    IdcSlAdd,
    IdcSlList,
    IdcSlRemove,
    IdcSlRemoveAll,
    IdcSlLoad,
    IdcSlSave,
    IdsSlCaption,
    IdsSlOnList,
    IdsSlRemoveAll,
    IdsSlRemoveAllCaption,
    IdsSlUnableToOpen,
    IdsSlFilter,
    IdsSlDefExt,
    IdsSlInitialName,
};

} // namespace SymbolListDlgIds
