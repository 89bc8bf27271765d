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
constexpr UINT IdRangeLast = 65535;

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
    IdsHkQtyOpenPos, // the quantity codes ("Default" and "Current" are the hot keys' field words)
    IdsHkQtyHalfPos,
    IdsHkQtyQuarterPos,
    IdsHkDisplayOrderQty,
    IdsHkCaption,         // "Order Entry Settings - Hot Keys"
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
    IdsHkNone,
    IdsHkPrintTitle,  // the printed list's document name
    IdsHkPrintHeading // its heading line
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
    IdcHkCxlSequence = 1351,
    IdcHkCxlSequenceLabel = 1535
};
// Texts of the special hot-key editors: an action's description and notes sit at these bases plus
// the action code (a code without an entry has empty texts); "Cxl Last" has its own pair.
enum SpecialHotkeyTexts : UINT {
    IdsHkActionDescription = 15400, // [runtime] the base of the descriptions
    IdsHkActionNotes = 15500,       // [runtime] the base of the notes
    IdsHkCxlLastDescription = 15600,
    IdsHkCxlLastNotes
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

// ---- the pages' and dialogs' own templates, controls and texts
namespace HotkeysIds {
// The five prefill lists of the Level I page and of the prefill dialogs (OePage::PrefillIds).
enum PrefillControls : UINT {
    IdcPrefillClearAction = 1456,
    IdcPrefillAfterAction = 1451,
    IdcPrefillAfterFocus = 1453,
    IdcPrefillPosChg = 1454,
    IdcPrefillSymAcctChg = 1455,
};

// CAddEditDestKeyDlg
enum AddEditDestKeyDlgIds : UINT {
    IdcAddEditDestKeyDlgKey = 1564,
    IdcAddEditDestKeyDlgDestination = 1162,
};

// CAddEditRouteDlg
enum AddEditRouteDlgIds : UINT {
    IdcAddEditRouteDlgMaker = 1479,
    IdcAddEditRouteDlgRoute = 1480,
};

// CBasketPg
enum BasketPgIds : UINT {
    IddBasketPg = 1719,
    IdcBasketPgSide = 1153,
    IdcBasketPgAcct = 1160,
    IdcBasketPgDest = 1162,
    IdcBasketPgQty = 1747,
    IdcBasketPgPrice = 1178,
    IdcBasketPgPriceType = 1139,
    IdcBasketPgStopPrice = 1027,
    IdcBasketPgStopLabel = 2284,
    IdcBasketPgTif = 1217,
    IdcBasketPgMult = 2125,
    IdcBasketPgDelta = 2135,
    IdcBasketPgRound = 1262,
    IdcBasketPgQuoteBaskets = 2165,
};

// CCustomRoutingDlg
enum CustomRoutingDlgIds : UINT {
    IdcCustomRoutingDlgList = 1478,
    IdcCustomRoutingDlgPrefill = 1483,
};

// CFoePg
enum FoePgIds : UINT {
    IddFoePg = 1718,
    IddFoePgFuturesOe = 172,
    IdcFoePgLeftClick = 1573,
    IdcFoePgLastSzDisplay = 1578,
    IdcFoePgDomeConfirm = 1574,
    IdcFoePgCursorClick = 1577,
    IdcFoePgDisplayOrders = 1575,
    IdcFoePgMineCxl = 1576,
    IdcFoePgPriceRecenter = 1026,
    IdcFoePgRClickCursor = 1022,
    IdcFoePgDefQty = 2262,
    IdcFoePgAfterAction = 1451,
    IdcFoePgAfterFocus = 1453,
    IdcFoePgPosChg = 1454,
    IdcFoePgSymAcctChg = 1455,
};

// CGenOesPage
enum GenOesPageIds : UINT {
    IddGenOesPage = 123,
    IdcGenOesPageQtyToOpen = 1243,
    IdcGenOesPageFlatPrice = 1244,
    IdcGenOesPageQtyToInc = 1245,
    IdcGenOesPageQtyToClose = 1246,
    IdcGenOesPageQtyIsClose = 1247,
    IdcGenOesPagePriceAsNum = 1253,
    IdcGenOesPageCloseUnit = 1254,
    IdcGenOesPagePriceDef = 1255,
    IdcGenOesPageBuyStp = 1258,
    IdcGenOesPageSellStp = 1259,
    IdcGenOesPageBuyStpPre = 1268,
    IdcGenOesPageSellStpPre = 1271,
    IdcGenOesPageAcctByPos = 1276,
    IdcGenOesPageAcctRule = 1277,
    IdcGenOesPageLocateBroker = 1308,
    IdcGenOesPageTrailAmt = 1359,
    IdcGenOesPageTrailInc = 1360,
    IdcGenOesPagePropagate = 1454,
    IdcGenOesPageTakeJoin = 1628,
    IdcGenOesPageLocateLabel = 1687,
    IdcGenOesPageQtyPerSym = 1832,
    IdcGenOesPageAutoTstp = 1842,
    IdcGenOesPageBuyPrice = 501,
    IdcGenOesPageSellPrice = 502,
    IdcGenOesPageBuyPricePre = 503,
    IdcGenOesPageSellPricePre = 504,
    IdsGenOesPageBalance = 2819,
    IdsGenOesPageShares = 2820,
    IdsGenOesPagePercent = 3510,
    IdsGenOesPageActivity = 4530,
    IdsGenOesPageOpgPos = 4531,
    IdsGenOesPageCaption = 4532,
    IdsGenOesPageCaptionMisc = 4535,
    IdsGenOesPageLocateBroker = 6100,
};

// CHotkeysPage
enum HotkeysPageIds : UINT {
    IddHotkeysPage = 177,
};

// CLevelOnePg
enum LevelOnePgIds : UINT {
    IddLevelOnePg = 124,
    IdcLevelOnePgOpenTasChart = 1463,
    IdcLevelOnePgAutoLink = 1464,
    IdcLevelOnePgColorCtrls = 2313,
    IdcLevelOnePgTabOrder = 1569,
};

// CLevelTwoPg
enum LevelTwoPgIds : UINT {
    IddLevelTwoPg = 126,
    IdcLevelTwoPgDoubleClickAct = 1779,
    IdcLevelTwoPgOpenTasChart = 1463,
    IdcLevelTwoPgAutoLink = 1464,
    IdcLevelTwoPgSingleClick = 1481,
    IdcLevelTwoPgRouteType = 1482,
    IdcLevelTwoPgCustomRoutes = 1474,
    IdcLevelTwoPgDisableButtons = 1486,
    IdcLevelTwoPgDisablePrices = 1487,
    IdcLevelTwoPgDisableSides = 1488,
    IdcLevelTwoPgDisableQty = 1019,
    IdcLevelTwoPgL1Click = 1020,
    IdcLevelTwoPgLeftAlignVol = 1283,
    IdcLevelTwoPgPctChange = 1825,
    IdcLevelTwoPgLevelTwoBBO = 1274,
    IdcLevelTwoPgBboWithBooks = 1275,
    IdcLevelTwoPgPriceByDest = 1669,
    IdcLevelTwoPgRoundBidAskPrice = 1289,
    IdcLevelTwoPgDisplayOpenBidAsk = 1290,
    IdcLevelTwoPgRmvWhenOpen = 1671,
    IdcLevelTwoPgRoundMixedLots = 1294,
    IdcLevelTwoPgExemptBtn = 1826,
    IdcLevelTwoPgBuyOnLeft = 1029,
    IdcLevelTwoPgSizeHundreds = 1094,
    IdcLevelTwoPgTraderOrders = 2165,
    IdcLevelTwoPgBookPrefix = 2081,
    IdcLevelTwoPgBookSuffix = 1051,
    IdcLevelTwoPgMdxBack = 1298,
    IdcLevelTwoPgMdxText = 1299,
    IdcLevelTwoPgBestBack = 1300,
    IdcLevelTwoPgBestText = 1301,
    IdcLevelTwoPgPrefill = 2313,
    IdcLevelTwoPgTabOrder = 1569,
};

// CMessagesPage
enum MessagesPageIds : UINT {
    IddMessagesPage = 182,
    IdsMessagesPageCaption = 27127, // not shown yet
    IdcMessagesPagePriceWarnConfirm = 1306,
    IdcMessagesPageBelowBid = 1423,
    IdcMessagesPageBidUnit = 1262,
    IdcMessagesPageAboveAsk = 1424,
    IdcMessagesPageAskUnit = 1263,
    IdcMessagesPageLastPriceConfirm = 1492,
    IdcMessagesPageAwayFromLast = 1432,
    IdcMessagesPageLastUnit = 1264,
    IdcMessagesPagePriceWarnConfirmOpt = 1307,
    IdcMessagesPageBelowBidOpt = 1425,
    IdcMessagesPageBidUnitOpt = 1265,
    IdcMessagesPageAboveAskOpt = 1426,
    IdcMessagesPageAskUnitOpt = 1266,
    IdcMessagesPagePriceWarnSpread = 1021,
    IdcMessagesPageLastPriceConfirmOpt = 1493,
    IdcMessagesPageAwayFromLastOpt = 1435,
    IdcMessagesPageLastUnitOpt = 1267,
    IdcMessagesPageOrderConfirm = 1300,
    IdcMessagesPageStatusConfirm = 1302,
    IdcMessagesPageCxlConfirm = 1301,
    IdcMessagesPageTradeMaintCfrm = 1947,
    IdcMessagesPageMultiCxlConfirm = 1304,
    IdcMessagesPageMultiCoverConfirm = 1303,
    IdcMessagesPageHkRepeatBox = 2165,
    IdcMessagesPageEnableMultOverCfrm = 2167,
    IdcMessagesPageMultOverCfrm = 2268,
    IdcMessagesPageEnableDeltaOverCfrm = 2166,
    IdcMessagesPageDeltaOverCfrm = 2269,
    IdcMessagesPageCxlBox = 1470,
    IdcMessagesPageOpenSellsBox = 1291,
};

// CMiscOesPage
enum MiscOesPageIds : UINT {
    IddMiscOesPage = 176,
    IdcMiscOesPageSwipeLists = 1168,
    IdcMiscOesPageSwipeBox = 1662,
    IdcMiscOesPageSwipeSuppress = 1621,
    IdcMiscOesPageOcoPartFill = 1058,
    IdcMiscOesPagePosDeltaTol = 1363,
    IdcMiscOesPageAhRoundLots = 1613,
    IdcMiscOesPageTextTips = 1947,
    IdcMiscOesPageMultiLists = 2042,
    IdcMiscOesPageAcctInTitle = 1667,
    IdcMiscOesPageRoundUp = 1485,
    IdcMiscOesPageDisableSimLinking = 1523,
    IdcMiscOesPageDayToExt = 1672,
    IdcMiscOesPageTasLinkOptionsSym = 2165,
    IdcMiscOesPageSubPennyAdjust = 2166,
    IdcMiscOesPageCxlAllByTrader = 2247,
    IdcMiscOesPageSoftLmt = 1337,
    IdsMiscOesPageDoNothing = 4579,
    IdsMiscOesPageCancelOrders = 4580,
    IdsMiscOesPageSoftLmt = 4581,
    IdsMiscOesPagePosDeltaTol = 4582,
    IdsMiscOesPageOcoPartFill = 4583,
};

// texts the order-entry pages share (OeMiscPageUtil.h)
enum OeMiscIds : UINT {
    IdsOeMiscNone = 27100,
    IdsOeMiscEnterNumber = 27101,
    IdsOeMiscEnterInteger = 27102,
    IdsOeMiscQtyIncNegative = 27103,
    IdsOeMiscPosition = 27104,
};

// COesDestPg
enum OesDestPgIds : UINT {
    IddOesDestPg = 1721,
    IdcOesDestPgHideDests = 1023,
    IdcOesDestPgGrid = 2249,
    IdcOesDestPgMoveUp = 1191,
    IdcOesDestPgMoveDown = 1192,
};

// COesKeyboardPg
enum OesKeyboardPgIds : UINT {
    IddOesKeyboardPg = 372,
    IdcOesKeyboardPgQtyInc = 1356,
    IdcOesKeyboardPgPriceInc = 1348,
    IdcOesKeyboardPgPriceIncLR = 1349,
    IdcOesKeyboardPgPriceIncShift = 1350,
    IdcOesKeyboardPgPriceIncLRShift = 1352,
    IdcOesKeyboardPgOptQtyInc = 1357,
    IdcOesKeyboardPgOptPriceInc = 1351,
    IdcOesKeyboardPgOptPriceIncLR = 1353,
    IdcOesKeyboardPgOptPriceIncShift = 1354,
    IdcOesKeyboardPgOptPriceIncLRShift = 1355,
    IdcOesKeyboardPgTransmitKey = 1493,
    IdcOesKeyboardPgEnterXmit = 1498,
    IdcOesKeyboardPgEnterXmitSymbol = 1284,
    IdcOesKeyboardPgNumPadQty = 1285,
    IdcOesKeyboardPgQuickOeQty = 1295,
    IdcOesKeyboardPgAlphaSym = 1297,
};

// COesListingExchPg
enum OesListingExchPgIds : UINT {
    IddOesListingExchPg = 1722,
    IdcOesListingExchPgGrid = 2250,
};

// COesQuickKeysPg
enum OesQuickKeysPgIds : UINT {
    IddOesQuickKeysPg = 344,
    IdsOesQuickKeysPgCaption = 27128, // not shown yet
    IdcOesQuickKeysPgPrice = 1348,
    IdcOesQuickKeysPgPriceShift = 1350,
    IdcOesQuickKeysPgPriceCtrl = 1346,
    IdcOesQuickKeysPgPriceAlt = 1347,
    IdcOesQuickKeysPgQty = 1343,
    IdcOesQuickKeysPgQtyShift = 1344,
    IdcOesQuickKeysPgQtyCtrl = 1345,
    IdcOesQuickKeysPgQtyAlt = 1349,
};

// COptionsOePg
enum OptionsOePgIds : UINT {
    IddOptionsOePg = 477,
    IdcOptionsOePgDefQty = 2262,
    IdcOptionsOePgCovered = 1262,
    IdcOptionsOePgPrefillOpenClose = 2169,
    IdcOptionsOePgPriceDef = 1255,
    IdcOptionsOePgBuyStp = 1258,
    IdcOptionsOePgSellStp = 1259,
    IdcOptionsOePgBuyPrice = 501,
    IdcOptionsOePgSellPrice = 502,
    IdcOptionsOePgClickUsePrice = 1835,
    IdcOptionsOePgClickUseQty = 1752,
    IdcOptionsOePgClickUseQtyClicked = 2165,
    IdcOptionsOePgClickUseDest = 1845,
    IdcOptionsOePgRouteType = 1482,
    IdcOptionsOePgCustomRoutes = 1474,
    IdcOptionsOePgJoinTake = 1628,
    IdcOptionsOePgIncludeOrders = 2034,
    IdcOptionsOePgHiliteOrders = 2008,
    IdcOptionsOePgOrderBack = 2014,
    IdcOptionsOePgOrderText = 2015,
    IdcOptionsOePgExchCode = 1621,
    IdcOptionsOePgSortAlphabetical = 2163,
    IdcOptionsOePgHiliteBorder = 2166,
    IdcOptionsOePgHiliteBorderClr = 2016,
    IdcOptionsOePgExchView = 2190,
    IdcOptionsOePgShowZeroBid = 2274,
    IdcOptionsOePgShowZeroAsk = 2275,
    IdcOptionsOePgButtonHilite = 1994,
    IdcOptionsOePgSellOnLeft = 1027,
    IdcOptionsOePgOpenTas = 2168,
    IdcOptionsOePgAutoLink = 1464,
    IdcOptionsOePgPrefill = 2313,
};

// the settings run (OrderSettingsRun.h)
enum SettingsRunIds : UINT {
    IdsSettingsRunCaption = 3427,
    IdsSettingsRunPropagationCaption = 3428,
    IdsSettingsRunSelectSubcategory = 64103,
};

// CLevelTwoMiscDlg
enum LevelTwoMiscDlgIds : UINT {
    IddLevelTwoMiscDlg = 674,
};

// COoeMiscDlg
enum OoeMiscDlgIds : UINT {
    IddOoeMiscDlg = 11101,
};

// CQuickOePage
enum QuickOePageIds : UINT {
    IddQuickOePage = 184,
    IdcQuickOePageAutoEnable = 1538,
    IdcQuickOePageExactQty = 1542,
    IdcQuickOePageShiftThousands = 1543,
    IdcQuickOePageAltDisplayQty = 1544,
    IdcQuickOePageQtyUnits = 1296,
    IdcQuickOePageDestList = 1558,
    IdcQuickOePageHeadCategory = 1381,
    IdcQuickOePageHeadKey = 1546,
    IdcQuickOePageHeadAction = 1547,
    IdcQuickOePageExactLabel = 1565,
    IdcQuickOePageShiftLabel = 1566,
    IdcQuickOePageAltLabel = 1567,
    IdcQuickOePageAdd = 1090,
    IdcQuickOePageEdit = 1091,
    IdcQuickOePageDelete = 1561,
    IdcQuickOePageDeleteAll = 1562,
    IdcQuickOePageUp = 1191,
    IdcQuickOePageDown = 1192,
    IdsQuickOePageHundreds = 27105,
    IdsQuickOePageThousands = 27106,
    IdsQuickOePageTenThousands = 27107,
    IdsQuickOePageExactQty = 27108,
    IdsQuickOePageQtyHundreds = 27109,
    IdsQuickOePageQtyThousands = 27110,
    IdsQuickOePageDisplayHundreds = 27111,
    IdsQuickOePageDisplayThousands = 27112,
    IdsQuickOePageDisplayTenThousands = 27113,
    IdsQuickOePageKey = 27114,
    IdsQuickOePageDest = 27115,
    IdsQuickOePageDeleteAll = 4612,
    IdsQuickOePageDeleteAllCaption = 4613,
};

// CSwipeDestDlg
enum SwipeDestDlgIds : UINT {
    IddSwipeDestDlg = 364,
    IdcSwipeDestDlgName = 1670,
    IdcSwipeDestDlgInstrument = 2072,
    IdcSwipeDestDlgDest = 1162,
    IdcSwipeDestDlgList = 1270,
    IdcSwipeDestDlgAdd = 1090,
    IdcSwipeDestDlgDelete = 1092,
    IdcSwipeDestDlgDeleteAll = 1093,
    IdsSwipeDestDlgAddSwipe = 4619,
    IdsSwipeDestDlgEditSwipe = 4620,
    IdsSwipeDestDlgSwipeCaption = 4621,
    IdsSwipeDestDlgEnterName = 4623,
    IdsSwipeDestDlgSelectInstrument = 4624,
    IdsSwipeDestDlgSelectDest = 4625,
    IdsSwipeDestDlgAddMulti = 27119,
    IdsSwipeDestDlgEditMulti = 27120,
    IdsSwipeDestDlgMultiCaption = 27121,
    IdsSwipeDestDlgNameExists = 27122,
    IdsSwipeDestDlgPleaseSelectDest = 27125,
    IdsSwipeDestDlgDestInList = 27126,
};

// CSwipeListDlg
enum SwipeListDlgIds : UINT {
    IddSwipeListDlg = 390,
    IdmSwipeListDlg = 283,
    IdsSwipeListDlgSwipeTitle = 27118, // not shown yet: the smart swipe mode keeps the template's caption
    IdcSwipeListDlgList = 1671,
    IdcSwipeListDlgAdd = 1090,
    IdcSwipeListDlgEdit = 1091,
    IdcSwipeListDlgDelete = 1092,
    IdcSwipeListDlgDeleteAll = 1093,
    IdcSwipeListDlgSetEquityDefault = 33137,
    IdcSwipeListDlgSetOptionsDefault = 33216,
    IdsSwipeListDlgDef = 4626,
    IdsSwipeListDlgDeleteAll = 4627,
    IdsSwipeListDlgDeleteAllCaption = 4628,
    IdsSwipeListDlgNoEquityDefault = 4629,
    IdsSwipeListDlgNoEquityDefaultCaption = 4630,
    IdsSwipeListDlgNoOptionsDefaultCaption = 4631,
    IdsSwipeListDlgNoOptionsDefault = 4632,
    IdsSwipeListDlgMultiTitle = 27117,
    IdsSwipeListDlgName = 27123,
    IdsSwipeListDlgDestinations = 27124,
};

// CTabOrderDlg
enum TabOrderDlgIds : UINT {
    IddTabOrderDlg = 187,
    IdcTabOrderDlgList = 1271,
    IdcTabOrderDlgMoveUp = 1191,
    IdcTabOrderDlgMoveDown = 1192,
};
} // namespace HotkeysIds
