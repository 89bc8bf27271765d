/*
 * Sets the numbers shared by the monitor's copy, export and header filter code and its resource
 * script: one popup menu, the commands and the texts, each group an enum of UINT values inside a
 * single reserved range.
 */
#pragma once
// The trading monitor's copy, export and header filter commands and their texts (TmExport.rc).
#include "platform/WindowMessages.h"

namespace TmExportIds {

// The range takes in both ends, 100 ids in all: commands start at 54550, the popup sits at 54560
// and texts start at 54600.
constexpr UINT IdRangeFirst = 54550;
constexpr UINT IdRangeLast = 54649;

// ---- the header menu's Filter popup
enum TmExportMenus : UINT {
    IdrTmHeaderFilter = 54560,
};

// ---- commands
enum TmExportCommands : UINT {
    IdcTmCopy = 54550,
    IdcTmExportAll = 54551,
    IdcTmExportSelected = 54552,
    IdcTmAddEditFilter = 54553,
    IdcTmRemoveFilter = 54554,
    IdcTmLoadFilters = 54555,
    IdcTmSaveFilters = 54556,
    IdcTmSaveFiltersAs = 54557,
    IdcTmAddReplaceFilter = 54558,
};

// ---- texts
enum TmExportTexts : UINT {
    IdsTmExportDone = 54600,
    IdsTmExportExt = 54601,
    IdsTmExportFilter = 54602,
    IdsTmExportInitial = 54603,
    IdsTmMenuActions = 54604,
    IdsTmMenuFilter = 54605,
    IdsTmMenuEdit = 54606,
    IdsTmMenuView = 54607,
    IdsTmMenuSystem = 54608,
    IdsTmMenuRestore = 54609,
    IdsTmMenuMove = 54610,
    IdsTmMenuSize = 54611,
    IdsTmMenuMinimize = 54612,
    IdsTmMenuMaximize = 54613,
    IdsTmMenuClose = 54614,
    IdsTmMenuExit = 54615,
    IdsTmMenuExitAll = 54616,
    IdsTmFilterOpenFilter = 54619,
};

} // namespace TmExportIds
