/*
 * Gives the filter dialogs' code the numbers by which it finds its templates, controls and texts.
 * The dialog classes take their TemplateId from here and load their words by text id, so a number
 * has to agree with the resource script.
 */
#pragma once
// The column filter dialogs' ids: their templates, controls and texts (FilterDlgs.rc).
#include "platform/WindowMessages.h"

namespace FilterDlgsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 100;
// 65535 is the largest 16-bit value, and WM_COMMAND carries a control's id in the 16 low bits of
// wParam.
constexpr UINT IdRangeLast = 65535;

constexpr UINT IDD_FILTER_COLUMN = 145;
constexpr UINT IDD_FILTER_COL_SYM = 297;
constexpr UINT IDD_TM_FILTER_COLUMN = 216;

enum FilterDlgsControls : UINT {
    IdcFilterGroup = 1332,
    IdcFilterOperator = 1333,
    IdcFilterNumber = 1334,
    IdcFilterText = 1335,
    IdcFilterValues = 1336,
    IdcFilterHint = 1338,
    IdcFilterByValue = 1339,
    IdcFilterByText = 1340,
    IdcFilterByList = 1341,
    IdcFilterSelectAll = 1120,
    IdcFilterClearAll = 1119,
    IdcFilterYesNo = 1065,
    IdcFilterDate = 1063,
    IdcFilterTime = 1064,
    IdcFilterSecondRow = 1067,
    IdcFilterSymbols = 1653,
    IdcFilterAdd = 1090,
    IdcFilterDelete = 1092,
    IdcFilterDeleteAll = 1562,
};

enum FilterDlgsTexts : UINT {
    IDS_FILTER_ENTER_SYMBOL = 2664,
    // The column's name is appended directly, so a separating blank has to be part of this text.
    IDS_FILTER_CAPTION = 3770,
    IDS_FILTER_CONDITION_GROUP = 3771,
    IDS_FILTER_CONDITION_HINT = 3772,
    IDS_FILTER_ITEMS_GROUP = 3773,
    IDS_FILTER_TEXT_GROUP = 3774,
    IDS_FILTER_TEXT_HINT = 3775,
    IDS_FILTER_ENTER_TEXT = 3776,
    IDS_FILTER_COLUMN_CAPTION = 3777,
    IDS_FILTER_SELECT_ITEMS = 3778,
    IDS_FILTER_SUBSTRING_GROUP = 3972,
    IDS_FILTER_SUBSTRING_HINT = 3973,
    IDS_FILTER_CASE_SENSITIVE = 6409,
    // CFilterColSymDlg joins this straight onto IDS_FILTER_CASE_SENSITIVE to make one hint.
    IDS_FILTER_WILDCARD_HINT = 6410,
    IDS_FILTER_SYMBOL_IN_LIST = 6411,
    IDS_FILTER_DELETE_ALL_ASK = 6412,
    IDS_FILTER_DELETE_ALL_CAPTION = 6413,
    IDS_FILTER_ADD_ITEMS = 6414,
};

} // namespace FilterDlgsIds
