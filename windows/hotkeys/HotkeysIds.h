#pragma once
// The hot-key and order-entry settings family's ids: dialog templates, controls, commands
// and texts of its pages and editors, each under its name.
#include "platform/WindowMessages.h"

namespace HotkeysIds {

// ---- hot keys: the Hot Keys page (dialog 177) and its list menu
enum HotkeysPageControls : UINT {
    IdcHkEnable = 1303,
    IdcHkLevelOne = 2314,
    IdcHkMode = 1418,
    IdcHkOverride = 1420,
    IdcHkList = 1368,
    IdcHkAdd = 1090,
    IdcHkEdit = 1091,
    IdcHkDelete = 1092,
    IdcHkDeleteAll = 1093,
    IdcHkPrint = 1467,
    IdcHkDefaults = 1041,
    IdmHkListMenu = 304,       // "Add...", "Edit...", "Delete", "Delete All", "Restore Columns"
    IdcHkRestoreColumns = 1469 // the list menu's "Restore Columns"
};
// Texts of the hot keys' string table.
enum HotkeysPageTexts : UINT {
    IdsHkMarkerConverted = 15130, // the hot-key file's marker lines (written after a "*")
    IdsHkMarkerCxlLast,
    IdsHkMarkerQuickChange,
    IdsHkColHotKey, // the list's column captions, in column order ("Pref/Strat" is fixed)
    IdsHkColName,
    IdsHkColAction,
    IdsHkColQty,
    IdsHkColSym,
    IdsHkColPrice,
    IdsHkColType,
    IdsHkColStopPrice,
    IdsHkColAcct,
    IdsHkColDest,
    IdsHkColTif,
    IdsHkColCur,
    IdsHkColDisplayQty,
    IdsHkColPriceInc,
    IdsHkColMode,
    IdsHkColRepeat,
    IdsHkModeLoad, // the send modes
    IdsHkModeLoadAndGo,
    IdsHkModeLoadOnly,
    IdsHkOverrideCtrl, // the override keys
    IdsHkOverrideShift,
    IdsHkOverrideAlt,
    IdsHkDefault, // the field token "Default" ("Current" is the action name 65)
    IdsHkQtyOpenPos, // the quantity codes
    IdsHkQtyHalfPos,
    IdsHkQtyQuarterPos,
    IdsHkDisplayOrderQty,
    IdsHkCaption, // "Order Entry Settings - Hot Keys"
    IdsHkSettingsCaption, // "Order Entry Settings"
    IdsHkSelectMode,
    IdsHkSelectOverride,
    IdsHkUnableToOpen,
    IdsHkMissingKeys,
    IdsHkDeleteAllQuestion,
    IdsHkDeleteAllCaption,
    IdsHkEditSpecialCaption, // the special hot-key editors
    IdsHkKeyExists,
    IdsHkNameExists,
    IdsHkSelectCxlSequence,
    IdsHkNone
};

// ---- hot keys: the special hot-key editors (dialogs 179 and 186)
enum SpecialHotkeyControls : UINT {
    IddHkEditSpecial = 179,
    IddHkEditSpecialEx = 186, // "Cxl Last", with its cancel sequence
    IdcHkFunction = 1382,
    IdcHkDescription = 1527,
    IdcHkNotes = 1528,
    IdcHkCurrentKey = 1383,
    IdcHkNewKey = 1377,
    IdcHkName = 1670,
    IdcHkCxlSequence = 1351
};

} // namespace HotkeysIds
