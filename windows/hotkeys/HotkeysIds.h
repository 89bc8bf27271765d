#pragma once
// The hot-key and order-entry settings family's ids: dialog templates, controls, commands
// and texts of its pages and editors, each under its name. The family's scripts (*.rc beside
// this file) name them; the resource compiler reads the enumerators of the UINT enums and the
// constexpr UINT constants, and checks that every id the family's code names is in them
// (an id marked [runtime] is one the code makes itself).
#include "platform/WindowMessages.h"

namespace HotkeysIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 29999;

// ---- order defaults pages (Equities, Level I OE, Level II OE, Futures OE, Options OE) and the
// tab-order dialog: texts of their lists, warnings and captions (OeDefaultsPages.rc).
enum OeDefaultsTexts : UINT {
    IDS_OE_ClearAllFields = 29100,
    IDS_OE_InitLocal = 29101,
    IDS_OE_ClearSideQtyPrice = 29102,
    IDS_OE_LeaveUnchanged = 29103,
    IDS_OE_SideField = 29104,
    IDS_OE_PriceField = 29105,
    IDS_OE_SymbolField = 29106,
    IDS_OE_UpdateSideQtyPrice = 29107,
    IDS_OE_UpdateAffected = 29108,
    IDS_OE_ClearQtyPrice = 29109,
    IDS_OE_InitDefaults = 29110,
    IDS_OE_UpdateQty = 29111,
    IDS_OE_JoinsBidAsk = 29112,
    IDS_OE_TakesBidAsk = 29113,
    IDS_OE_DoesNothing = 29114,
    IDS_OE_Nowhere = 29115,
    IDS_OE_AfterLastPrice = 29116,
    IDS_OE_InColumnHeader = 29117,
    IDS_OE_CurrentPos = 29118,
    IDS_OE_RouteToEcn = 29119,
    IDS_OE_CustomRouting = 29120,
    IDS_OE_NoneChoice = 29121,
    IDS_OE_OpenLevelOne = 29122,
    IDS_OE_AllChoice = 29123,
    IDS_OE_SingleChoice = 29124,
    IDS_OE_DefaultColour = 29125,
    IDS_OE_MsgClearAction = 29126,
    IDS_OE_MsgAfterAction = 29127,
    IDS_OE_MsgAfterFocus = 29128,
    IDS_OE_MsgPosChg = 29129,
    IDS_OE_MsgSymAcctChg = 29130,
    IDS_OE_CaptionLevelOne = 29131,
    IDS_OE_CaptionLevelTwo = 29132,
    IDS_OE_MsgDoubleClick = 29133,
    IDS_OE_MsgRouteType = 29134,
    IDS_OE_MsgButtonHilite = 29135,
    IDS_OE_CaptionOptions = 29136,
    IDS_OE_MsgBuyPrice = 29137,
    IDS_OE_MsgSellPrice = 29138,
    IDS_OE_MsgQtyToOpen = 29139,
    IDS_OE_MsgCloseUnit = 29140,
    IDS_OE_MsgClosePercent = 29141,
    IDS_OE_MsgCloseShares = 29142,
    IDS_OE_MsgQtyToInc = 29143,
    IDS_OE_MsgPrefillChoice = 29144,
    IDS_OE_MsgFlatPrice = 29145,
    IDS_OE_MsgAcctRule = 29146,
    IDS_OE_MsgTrailAmt = 29147,
    IDS_OE_MsgTrailInc = 29148,
    IDS_OE_LevelOneTabOrder = 29149,
    IDS_OE_LevelTwoTabOrder = 29150,
    IDS_OE_FieldNames = 29200, // the tab-order field names, one per field code from 0
};
constexpr int IDS_OE_FieldCount = 25;
} // namespace HotkeysIds

// ---- Destinations and Listing Exchanges pages, destination keys, custom routing (oedests)
namespace HotkeysIds {
// Dialog templates.
constexpr UINT IDD_ADD_EDIT_DEST_KEY = 185;
constexpr UINT IDD_CUSTOM_ROUTING = 180;
constexpr UINT IDD_ADD_EDIT_ROUTE = 181;
constexpr UINT IDM_OES_ROUTING = 308;
// Controls shared by the list editors.
constexpr UINT IDC_OES_ADD = 1090;
constexpr UINT IDC_OES_EDIT = 1091;
constexpr UINT IDC_OES_DELETE = 1092;
constexpr UINT IDC_OES_DELETE_ALL = 1093;
// Texts.
constexpr UINT IDS_OES_DEFAULT = 2600;
constexpr UINT IDS_OES_COL_VIEW = 2614;
constexpr UINT IDS_OES_COL_DEST = 2728;
constexpr UINT IDS_OES_COL_TIF = 2739;
constexpr UINT IDS_OES_SELECT_DESTINATION = 2896;
constexpr UINT IDS_OES_ALL_OR_NONE = 2913;
constexpr UINT IDS_OES_COL_MAKER = 3505;
constexpr UINT IDS_OES_DELETE_ALL_ASK = 3508;
constexpr UINT IDS_OES_COL_ACCOUNT = 3552;
constexpr UINT IDS_OES_ANY = 3572;
constexpr UINT IDS_OES_ADD_DEST_KEY = 4439;
constexpr UINT IDS_OES_DEST_HAS_KEY = 4444;
constexpr UINT IDS_OES_ORDER_QTY = 4449;
constexpr UINT IDS_OES_ADD_ROUTE = 4460;
constexpr UINT IDS_OES_EDIT_ROUTE = 4461;
constexpr UINT IDS_OES_SELECT_MAKER = 4462;
constexpr UINT IDS_OES_ROUTE_CAPTION = 4463;
constexpr UINT IDS_OES_SELECT_ROUTE = 4464;
constexpr UINT IDS_OES_MAKER_HAS_ROUTE = 4465;
constexpr UINT IDS_OES_COL_ROUTE_TO = 4467;
constexpr UINT IDS_OES_COL_MINQTY = 4584; // then DisplayQty ... KeepOnBook up to 4592
constexpr UINT IDS_OES_COL_INST = 4593;
constexpr UINT IDS_OES_COL_LISTEXCH = 4595;
constexpr UINT IDS_OES_COL_COVERDEST = 4596;
constexpr UINT IDS_OES_LISTEXCH_CAPTION = 4597;
constexpr UINT IDS_OES_LISTEXCH_DUPLICATE = 4598;
constexpr UINT IDS_OES_EDIT_DEST_KEY = 4639;
constexpr UINT IDS_OES_SELECT_KEY = 4640;
constexpr UINT IDS_OES_DEST_KEY_CAPTION = 4641;
constexpr UINT IDS_OES_KEY_ASSIGNED = 4642;
constexpr UINT IDS_OES_OTHER_LISTED = 5708;
constexpr UINT IDS_OES_OTHER_OTC = 5709;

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


// ---- hot keys: the order hot-key editor (dialog 178)
enum OrderHotkeyControls : UINT {
    IddHkAddEdit = 178,
    IdcHkSide = 1306,
    IdcHkQuantity = 1529,
    IdcHkSymbol = 1008,
    IdcHkPriceLabel = 1224,
    IdcHkPrice = 1178, // the price spin list
    IdcHkPriceTypeLabel = 1227,
    IdcHkPriceType = 1282,
    IdcHkStopLabel = 1228,
    IdcHkStopPrice = 502, // the stop price spin list
    IdcHkAccount = 1160,
    IdcHkDestination = 1162,
    IdcHkTif = 1217,
    IdcHkCurrencyLabel = 1054,
    IdcHkCurrency = 1161,
    IdcHkDisplayQty = 1530,
    IdcHkPriceIncLabel = 1229,
    IdcHkPriceInc = 1449,
    IdcHkPreferenceLabel = 1028,
    IdcHkPreference = 1524,
    IdcHkSendMode = 1418,
    IdcHkRepeatCount = 2164,
    IdcHkKey = 1377
};
// Texts of the order hot-key editor.
enum OrderHotkeyTexts : UINT {
    IdsHkAddCaption = 15180, // "Add Hot Key"
    IdsHkEditCaption,        // "Edit Hot Key"
    IdsHkAddButton,          // "Add"
    IdsHkCloseButton,        // "Close"
    IdsHkOkButton,           // "OK"
    IdsHkCancelButton,       // "Cancel"
    IdsHkAddEditCaption,     // "Add/Edit Hot Key": the caption of its warnings
    IdsHkNoDeltaOnlySwipe,
    IdsHkBestNoPreference,
    IdsHkBestNoDefaultAccount,
    IdsHkStrategyRequired,
    IdsHkRepeatRange,
    IdsHkEnterKey,
    IdsHkLabelPrice, // the labels that follow the chosen values
    IdsHkLabelThruDelta,
    IdsHkLabelTrailAmount,
    IdsHkLabelStopLimit,
    IdsHkLabelPegLimit,
    IdsHkLabelTrailInc,
    IdsHkLabelPegType,
    IdsHkLabelPriceType,
    IdsHkLabelStrategy,
    IdsHkLabelPreference
};
} // namespace HotkeysIds

// ---- order defaults pages: the options prefill dialog's own entries (oeaudit)
namespace HotkeysIds {
enum OptionsPrefillTexts : UINT {
    IDS_OE_UnderlyingField = 29151,
    IDS_OE_UpdateQtyOpenClose = 29152,
};
} // namespace HotkeysIds
