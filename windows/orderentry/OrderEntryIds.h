#pragma once
// The Level I order entry family's ids: the window's menu, its quick form and its two bars,
// the commands of its menu and its texts, each under its name. The numbers are the window's own
// (the menu and templates of the window kind, the fields' ids the order settings name).
#include "platform/WindowMessages.h"

namespace OrderEntryIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum Resources : UINT {
    IddL1QuoteBar = 198,
    IddL1StatusBar = 199,
    IddLevelOneViewEx = 203,
    IddLevelOneView = 204,
    IdrLevelOneMenu = 376,
};

// The bars' window ids in the frame.
enum Bars : UINT {
    IdwL1QuoteBar = 501,
    IdwL1StatusBar = 502,
};

// The quick form's fields.
enum LevelOneViewControls : UINT {
    IdcL1Send = 1002,
    IdcL1Symbol = 1008,
    IdcL1Clear = 1127,
    IdcL1Account = 1160,
    IdcL1Dest = 1162,
    IdcL1PriceLabel = 1224,
    IdcL1Side = 1306,
    IdcL1Qty = 1307,
    IdcL1Price = 1310,
    IdcL1QtySpin = 1320,
};

// The expanded form's own fields (with the quick form's above).
enum LevelOneViewExControls : UINT {
    IdcL1GtdLabel = 1003,
    IdcL1Solicited = 1004,
    IdcL1TPlusOne = 1005,
    IdcL1CurrencyLabel = 1054,
    IdcL1Pref = 1128,
    IdcL1StopPrice = 1134,
    IdcL1PriceType = 1139,
    IdcL1Aon = 1140,
    IdcL1Dni = 1149,
    IdcL1Dnr = 1150,
    IdcL1StopSpin = 1151,
    IdcL1Currency = 1161,
    IdcL1Tif = 1217,
    IdcL1StopLabel = 1228,
    IdcL1Trader = 1567,
    IdcL1Commission = 1600,
    IdcL1GtdDate = 2298,
};

// The bars' fields: the quote bar's list; the status bar's labels.
enum BarControls : UINT {
    IdcL1QuoteList = 1179,
    IdcL1PositionText = 1181,
    IdcL1FlagEtb = 1001,
    IdcL1FlagSsr = 1002,
    IdcL1FlagTpp = 1006,
    IdcL1InfoText = 1264,
    IdcL1MailText = 1265,
};

// The status bar's position texts.
enum BarStrings : UINT {
    IdsL1Long = 2856,
    IdsL1Short = 2857,
    IdsL1Flat = 2858,
};

// The commands of the window's menu.
enum Commands : UINT {
    IdcL1ColumnSettings = 32776,
    IdcL1Quick = 32785,
    IdcL1Expanded = 32789,
    IdcL1MenuBar = 32804,
    IdcL1LocalSettings = 32920,
    IdcL1QuoteBar = 33101,
    IdcL1RestoreColumns = 33102,
    IdcL1StatusBar = 33104,
};

enum Strings : UINT {
    IdsL1Caption = 2862,
    IdsL1SelectSide = 2892,
    IdsL1AccountNotValid = 2895,
    IdsL1ThruPriceDelta = 2897,
    IdsL1PriceLabel = 2898,
    IdsL1NoDeltaSwipe = 2902,
    IdsL1EnterAccount = 2904,
    IdsL1Position = 47010,
    IdsL1InvalidStopLimit = 2696,
    IdsL1DefaultCommission = 2861,
    IdsL1SelectTif = 2905,
    IdsL1TrailAmount = 2909,
    IdsL1TrailIncrement = 2910,
    IdsL1StopLimitLabel = 2911,
    IdsL1DoNotIncrease = 2914,
    IdsL1DoNotReduce = 2915,
    IdsL1GtdNotValid = 5753,
    IdsL1DeskSymbol = 47011,
    IdsL1DeskSide = 47012,
    IdsL1Restore = 2607,
    IdsL1Move = 2608,
    IdsL1Size = 2609,
    IdsL1Minimize = 2610,
    IdsL1Maximize = 2611,
    IdsL1Actions = 2613,
    IdsL1System = 2615,
    IdsL1Exit = 2616,
    IdsL1ExitAll = 2617,
};

// Hot keys, cancels and order attributes.
enum HotKeyCommands : UINT {
    CmdL1OrderAttributes = 18,
};

enum HotKeyStrings : UINT {
    IdsL1CxlAllText = 2863,
    IdsL1CxlBuysText = 2864,
    IdsL1CxlAllCaption = 2865,
    IdsL1CxlBuysCaption = 2866,
    IdsL1CxlSellsText = 2867,
    IdsL1CxlSellsCaption = 2868,
    IdsL1CxlShortsText = 2869,
    IdsL1CxlShortsCaption = 2870,
    IdsL1CxlSellsShortsText = 2871,
    IdsL1CxlSellsShortsCaption = 2872,
    IdsL1CxlBestText = 2873,
    IdsL1CxlBestCaption = 2874,
    IdsL1CxlBestBuysText = 2875,
    IdsL1CxlBestBuysCaption = 2876,
    IdsL1CxlBestSellsText = 2877,
    IdsL1CxlBestSellsCaption = 2878,
    IdsL1HkBadQty = 2881,
    IdsL1HkNoSymbol = 2882,
    IdsL1HkNoDest = 2883,
    IdsL1HkNoAccount = 2884,
    IdsL1HkBadAccount = 2885,
    IdsL1HkNoTif = 2887,
    IdsL1HkNoSide = 2888,
    IdsL1HkBadLimit = 2889,
    IdsL1HkBadStop = 2890,
    IdsL1HkUnknownPrice = 2891,
    IdsL1HkRepeatText = 2899,
    IdsL1HkRepeatCaption = 2900,
    IdsL1HkAlgoOnly = 29500, // no number of its own
    IdsL1HkAlgoRefused = 29501,
    IdsL1HkInvalidCaption = 29502,
    IdsL1CxlOutsideText = 7451,
    IdsL1CxlOutsideCaption = 7452,
};

// The order settings' text of the same words (its family's script holds it).
constexpr UINT TextL1SelectDestination = 2896;
constexpr UINT TextL1View = 2614;

} // namespace OrderEntryIds
