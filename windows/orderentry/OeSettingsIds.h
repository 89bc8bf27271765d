#pragma once
// The Level I order entry window's settings dialogs: the local order entry settings (dialog 202)
// and the quote bar's column chooser (dialog 159), with their controls and texts. The scripts
// beside this file name them; the resource compiler checks that every id the code names is in them
// (an id marked [runtime] is one another script of the product holds).
#include "platform/WindowMessages.h"

namespace OeSettingsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

// ---- "Level I Order Entry Settings" (OeSettings.rc)
enum OeSettingsDlgIds : UINT {
    IddOeSettingsDlg = 202,
    IdcOeQtyToOpen = 1243,
    IdcOeFlatPrice = 1244,
    IdcOeQtyToInc = 1245,
    IdcOeQtyToClose = 1246,
    IdcOeQtyChoice = 1247,
    IdcOeIncLabel = 1248,
    IdcOeCloseLabel = 1250,
    IdcOePriceAsNum = 1253,
    IdcOeCloseUnit = 1254,
    IdcOePriceDef = 1255,
    IdcOeBuyStp = 1258,
    IdcOeSellStp = 1259,
    IdcOeUpdatePrice = 1260,
    IdcOeBuyPrice = 501,
    IdcOeSellPrice = 502,
    IdcOeAccount = 1160,
    IdcOeDestination = 1162,
    IdcOeDefListed = 2260,
    IdcOeDefOtc = 2261,
    IdcOeSetToGlobal = 1041,
};

enum OeSettingsTexts : UINT {
    IdsOeMsgQtyToOpen = 2825,
    IdsOeCaption = 2826, // "Level I Order Entry Settings"
    IdsOeMsgClosePercent = 2827,
    IdsOeMsgCloseShares = 2828,
    IdsOeMsgQtyToInc = 2829,
    IdsOeMsgQtyChoice = 2830,
    IdsOeMsgFlatPrice = 2831,
    IdsOeMsgBuyPrice = 2832,
    IdsOeMsgSellPrice = 2833,
    // The order-entry settings pages' words "Balance", "shares" and "%".
    IdsOeBalance = 2819, // [runtime]
    IdsOeShares = 2820,  // [runtime]
    IdsOePercent = 3510, // [runtime]
};

// ---- "Level I Settings": the quote bar's column chooser (OeSettings.rc)
enum L1SettingsIds : UINT {
    IddL1Settings = 159,
    IdcL1Columns = 1650,
    IdcL1ClearAll = 1119,
    IdcL1SelectAll = 1120,
};

} // namespace OeSettingsIds
