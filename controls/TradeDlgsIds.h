#pragma once
// Ids of the small trading dialogs that several windows share: the quick change popup, the
// quick fill dialog and the hot button bar set-up (TradeDlgs.rc).
#include "platform/WindowMessages.h"

namespace TradeDlgsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

constexpr UINT IDD_TM_QUICK_FILL = 259;
constexpr UINT IDD_HK_BUTTON_BAR = 493;
constexpr UINT IDD_TM_QUICK_CHANGE = 662;

enum TradeDlgsControls : UINT {
    IdcQuickChangeText = 1083,
    IdcQuickFillContra = 1027,
    IdcQuickFillQty = 1584,
    IdcQuickFillPrice = 1586,
    IdcQuickFillTime = 1590,
    IdcQuickFillClearable = 1827,
    IdcHkBarText = 1003,
    IdcHkBarBack = 1022,
    IdcHkBarAdd = 1090,
    IdcHkBarRemove = 1092,
    IdcHkBarUp = 1191,
    IdcHkBarDown = 1192,
    IdcHkBarHotKeys = 2095,
    IdcHkBarButtons = 2098,
    IdcHkBarRows = 2282,
};

enum TradeDlgsTexts : UINT {
    IDS_QUICK_QTY_POSITIVE = 2893,
    IDS_QUICK_INVALID_PRICE = 2903,
    IDS_QUICK_CHANGE_NO_CHANGE = 3550,
    IDS_QUICK_CHANGE_CAPTION = 3551,
    IDS_HKBAR_BUTTON_COLUMN = 3643,
    IDS_HKBAR_SELECT_ONE = 3644,
    IDS_HKBAR_CAPTION = 3645,
    IDS_QUICK_CHANGE_TEXT = 3985,
    IDS_QUICK_FILL_TITLE = 3986,
    IDS_QUICK_FILL_CAPTION = 3987,
    IDS_QUICK_FILL_OVER_OPEN = 3988,
    IDS_QUICK_FILL_FUTURE = 3989,
    IDS_QUICK_FILL_BEFORE_ORDER = 3990,
};

} // namespace TradeDlgsIds
