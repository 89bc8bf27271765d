#pragma once
// The ids of the trading dialogs that several windows share (symbol lookup, Add To Group, the
// please-wait box, the alert popup, the number pad and the keypad, the quick change popup, the
// quick fill dialog and the hot button bar set-up): templates, controls and texts, each under its name. TradeDialogs.rc names them; the resource compiler reads the
// enumerators of the UINT enums and the constexpr UINT constants.
#include "platform/WindowMessages.h"

namespace TradeDialogsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum Templates : UINT {
    IddAlertTriggered = 190,
    IddScannerTriggered = 222,
    IddSymLookup = 232,
    IddCancelDialog = 250,
    IddAddToGroup = 255,
    IddQuickFill = 259,
    IddNumpad = 394,
    IddKeypad = 414,
    IddHkButtonBar = 493,
    IddQuickChange = 662,
};

enum SymLookupControls : UINT {
    IdcLookupList = 1126,
    IdcLookupClear = 1127,
    IdcLookupSearchLabel = 1131,
    IdcLookupText = 1132,
    IdcLookupFind = 1133,
    IdcLookupBy = 1141,
};

enum AddToGroupControls : UINT { IdcGroupList = 1089 };

enum CancelDialogControls : UINT { IdcCancelText = 1265 };

enum AlertControls : UINT {
    IdcAlertDismissAll = 1001,
    IdcAlertDisable = 1002,
    IdcAlertIcon = 1006,
    IdcAlertLabel1 = 1094,
    IdcAlertLabel2 = 1095,
    IdcAlertLabel3 = 1096,
    IdcAlertValue1 = 1097,
    IdcAlertValue2 = 1098,
    IdcAlertValue3 = 1099,
};

// The keys both pads share; the number pad's "00", "000" and "." share their ids with the
// keypad's Q, W and E.
enum PadKeys : UINT {
    IdcPadBack = 1022,
    IdcPadClear = 1127,
    IdcPad7 = 1168,
    IdcPad8 = 1169,
    IdcPad9 = 1170,
    IdcPad4 = 1171,
    IdcPad5 = 1172,
    IdcPad6 = 1173,
    IdcPad1 = 1174,
    IdcPad2 = 1175,
    IdcPad3 = 1176,
    IdcPad0 = 1177,
    IdcPad00 = 1178,
    IdcPad000 = 1179,
    IdcPadDot = 1180,
    IdcNumpadEdit = 1677,
    IdcKeyQ = 1178,
    IdcKeyW = 1179,
    IdcKeyE = 1180,
    IdcKeyR = 1181,
    IdcKeyT = 1182,
    IdcKeyY = 1183,
    IdcKeyU = 1184,
    IdcKeyI = 1185,
    IdcKeyO = 1186,
    IdcKeyP = 1187,
    IdcKeyA = 1188,
    IdcKeyS = 1189,
    IdcKeyD = 1190,
    IdcKeyF = 1191,
    IdcKeyG = 1192,
    IdcKeyH = 1193,
    IdcKeyJ = 1194,
    IdcKeyK = 1195,
    IdcKeyL = 1196,
    IdcKeyZ = 1197,
    IdcKeyX = 1198,
    IdcKeyC = 1199,
    IdcKeyV = 1200,
    IdcKeyB = 1201,
    IdcKeyN = 1202,
    IdcKeyM = 1203,
    IdcKeySlash = 1204,
    IdcKeypadEdit = 1991,
};

enum QuickChangeControls : UINT { IdcQuickChangeText = 1083 };

enum QuickFillControls : UINT {
    IdcQuickFillContra = 1027,
    IdcQuickFillQtySpin = 1155,
    IdcQuickFillQty = 1584,
    IdcQuickFillPrice = 1586,
    IdcQuickFillTime = 1590,
    IdcQuickFillPriceSpin = 1597,
    IdcQuickFillClearable = 1827,
};

enum HkBarControls : UINT {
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

enum Texts : UINT {
    IdsQuickQtyPositive = 2893,
    IdsQuickInvalidPrice = 2903,
    IdsLookupBySymbol = 3519,
    IdsQuickChangeNoChange = 3550,
    IdsQuickChangeCaption = 3551,
    IdsNoGroups = 3582,
    IdsSelectGroup = 3583,
    IdsAddToGroupCaption = 3584,
    IdsAlertLastPrice = 3585,
    IdsAlertChange = 3586,
    IdsAlertBidPrice = 3587,
    IdsAlertAskPrice = 3588,
    IdsHkbarButtonColumn = 3643,
    IdsHkbarSelectOne = 3644,
    IdsHkbarCaption = 3645,
    IdsLookupColCompany = 3727,
    IdsQuickChangeText = 3985,
    IdsQuickFillTitle = 3986,
    IdsQuickFillCaption = 3987,
    IdsQuickFillOverOpen = 3988,
    IdsQuickFillFuture = 3989,
    IdsQuickFillBeforeOrder = 3990,
    IdsCancelLastRoundTitle = 5065,
    IdsCancelLastRoundText = 5066,
    IdsLookupByCompany = 5705,
};

} // namespace TradeDialogsIds
