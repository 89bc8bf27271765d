/*
 * Sets aside one block of numbers for a group of related dialogs: templates first, then a run of
 * control ids for each dialog, then the texts. Dialog classes alias the control ids in enums of
 * their own, and texts are loaded by number at run time, so resources and code must be built from
 * the same values. The enums are unscoped and share a namespace, so each name must be unique
 * across all of them, which the prefixes ensure.
 */
#pragma once
// The Allocate dialog, its line and settings dialogs, the allocation template editor, its entry
// dialog and the template chooser: templates, controls and texts. Allocation.rc names them.
#include "platform/WindowMessages.h"

namespace AllocationIds {

constexpr UINT IdRangeFirst = 53500;
// The texts end at 53713, so 53714 to 53799 is free. Control ids travel in the low 16 bits of a
// command message, so any move of the block must stay below 65536.
constexpr UINT IdRangeLast = 53799;

enum Templates : UINT {
    IddNewAllocation = 53500,
    IddAddAlloc = 53501,
    IddAllocSettings = 53502,
    IddAllocTemplate = 53503,
    IddAllocTemplateEntry = 53504,
    IddLoadAllocTemplate = 53505,
};

enum NewAllocationControls : UINT {
    IdcAllocOriginalList = 53510,
    IdcAllocNewList = 53511,
    IdcAllocOriginalTotal = 53512,
    IdcAllocAllocatedTotal = 53513,
    IdcAllocSettings = 53514,
    IdcAllocAdd = 53515,
    IdcAllocEdit = 53516,
    IdcAllocDelete = 53517,
    IdcAllocDeleteAll = 53518,
    IdcAllocEditTemplate = 53519,
    IdcAllocLoadTemplate = 53520,
    IdcAllocOriginalLabel = 53521,
    IdcAllocNewLabel = 53522,
    IdcAllocOriginalTotalLabel = 53523,
    IdcAllocAllocatedTotalLabel = 53524,
};

enum AddAllocControls : UINT {
    IdcAddAllocSide = 53530,
    IdcAddAllocSymbol = 53531,
    IdcAddAllocAccount = 53532,
    IdcAddAllocOpenClose = 53533,
    IdcAddAllocQty = 53534,
    IdcAddAllocQtySpin = 53535,
    IdcAddAllocQtyCalc = 53536,
    IdcAddAllocPrice = 53537,
    IdcAddAllocPriceSpin = 53538,
    IdcAddAllocPriceCalc = 53539,
    IdcAddAllocDest = 53540,
    IdcAddAllocBoAcct = 53541,
    IdcAddAllocBySchedule = 53542,
    IdcAddAllocByRate = 53543,
    IdcAddAllocSchedule = 53544,
    IdcAddAllocRate = 53545,
    IdcAddAllocRateSpin = 53546,
    IdcAddAllocType = 53547,
    IdcAddAllocSolicited = 53548,
    IdcAddAllocAdd = 53549,
    IdcAddAllocClose = 53550,
};

enum AllocSettingsControls : UINT {
    IdcAllocSetOldClear = 53560,
    IdcAllocSetNewClear = 53561,
    IdcAllocSetNonClear = 53562,
    IdcAllocSetEnforceTotal = 53563,
    IdcAllocSetAutoBuyToCvr = 53564,
};

// Numbers 53580 to 53589 are free for further controls of this dialog before the next group
// begins.
enum AllocTemplateControls : UINT {
    IdcAtUnit = 53570,
    IdcAtTotalLabel = 53571,
    IdcAtTotal = 53572,
    IdcAtList = 53573,
    IdcAtAdd = 53574,
    IdcAtEdit = 53575,
    IdcAtDelete = 53576,
    IdcAtDeleteAll = 53577,
    IdcAtLoad = 53578,
    IdcAtApplyOnExit = 53579,
};

enum AllocTemplateEntryControls : UINT {
    IdcAteAccount = 53590,
    IdcAteQtyLabel = 53591,
    IdcAteQty = 53592,
    IdcAteBoAcct = 53593,
    IdcAteBySchedule = 53594,
    IdcAteByRate = 53595,
    IdcAteSchedule = 53596,
    IdcAteRate = 53597,
    IdcAteRateSpin = 53598,
    IdcAteType = 53599,
    IdcAteSolicited = 53600,
    IdcAteAdd = 53601,
    IdcAteClose = 53602,
};

enum LoadAllocTemplateControls : UINT {
    IdcLatFileName = 53610,
    IdcLatBrowse = 53611,
    IdcLatDest = 53612,
};

enum Texts : UINT {
    // Only the first text has an explicit number and the rest count up from it. Inserting one in
    // the middle shifts all that follow: a new text after IdsAllocCaption (53670) would move
    // IdsAllocNoLines from 53671 to 53672. Appending at the end keeps the existing numbers.
    IdsAllocColSide = 53650,
    IdsAllocColSym,
    IdsAllocColAcct,
    IdsAllocColOpenClose,
    IdsAllocColQty,
    IdsAllocColAvgPrice,
    IdsAllocColDest,
    IdsAllocColPrice,
    IdsAllocColBoAcct,
    IdsAllocColCommission,
    IdsAllocColCommRate,
    IdsAllocColCommType,
    IdsAllocColSol,
    IdsAllocMultiple,
    // Three pairs of long and short type texts. CommTypeFromText compares against them to find the
    // type, so texts of different types must differ.
    IdsAllocPerOrder,
    IdsAllocPerOrderShort,
    IdsAllocPerShare,
    IdsAllocPerShareShort,
    IdsAllocGross,
    IdsAllocGrossShort,
    IdsAllocCaption,
    IdsAllocNoLines,
    IdsAllocTotalsDiffer,
    IdsAllocNotConnected,
    IdsAllocDeleteAllText,
    IdsAllocDeleteAllCaption,
    IdsAddAllocTitle,
    IdsEditAllocTitle,
    IdsAddAllocCaption,
    IdsAllocChange,
    IdsAllocCancel,
    IdsAllocOpen,
    IdsAllocClose,
    IdsAllocSelectSide,
    IdsAllocSelectSymbol,
    IdsAllocSelectAccount,
    IdsAllocSelectDest,
    IdsAllocEnterQty,
    IdsAllocEnterPrice,
    IdsAllocSelectType,
    IdsAllocEnterRate,
    IdsAllocChooseSchedule,
    IdsAllocSame,
    IdsAtColAccount,
    IdsAtColQtyPercent,
    IdsAtColQty,
    IdsAtColBoAccount,
    IdsAtUnitPercent,
    IdsAtUnitShares,
    IdsAtTotalPercent,
    IdsAtTotalShares,
    IdsAtCaption,
    // This text and the next need a "%s" where the path is to appear; the editor replaces it.
    IdsAtReadFailed,
    IdsAtWriteFailed,
    IdsAtTextFilter,
    IdsAtDeleteAllText,
    IdsAtDeleteAllCaption,
    IdsAteAddTitle,
    IdsAteEditTitle,
    IdsAteQtyPercent,
    IdsAteQtyShares,
    IdsLatCaption,
    IdsLatSelectTemplate,
    IdsAllocRejected,
};

} // namespace AllocationIds
