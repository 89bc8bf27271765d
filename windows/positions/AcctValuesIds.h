#pragma once
// The Account Values window: its menu, form, settings dialog, commands and texts. The scripts
// beside this file name them; the resource compiler checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace AcctValuesIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 50300;
constexpr UINT IdRangeLast = 50449;

// ---- the window's menu (AcctValues.rc)
enum AvMenuIds : UINT {
    IdrAvMenu = 50300,
    IdcAvMenuBar = 50301,
    IdcAvTitleBar = 50302,
    IdcAvSettings = 50303,
    IdcAvExit = 50304,
};

// ---- the form
enum AvFormIds : UINT {
    IddAvForm = 50310,
    IdcAvAccount = 50311,
    IdcAvAcctList = 50312,
    IdcAvPosList = 50313,
    IdcAvLimitLabel = 50314,
    IdcAvBar = 50315,
    IdcAvUsed = 50316,
    IdcAvLeft = 50317,
    IdcAvAccountLabel = 50318,
};

// ---- "Account Values Settings"
enum AvSettingsDlgIds : UINT {
    IddAvSettings = 50330,
    IdcAvsAcctColumns = 50331,
    IdcAvsPosColumns = 50332,
    IdcAvsAcctSelectAll = 50333,
    IdcAvsAcctClearAll = 50334,
    IdcAvsPosSelectAll = 50335,
    IdcAvsPosClearAll = 50336,
};

enum AvTexts : UINT {
    IdsAvTitle = 50350,
    IdsAvNa = 50351,
    IdsAvMargin = 50352,
    IdsAvBuyingPower = 50353,
    IdsAvNone = 50354,
    IdsAvUsed = 50355,
    IdsAvLeft = 50356,
    IdsAvActions = 50357,
    IdsAvView = 50358,
    IdsAvSystem = 50359,
    IdsAvRestore = 50360,
    IdsAvMove = 50361,
    IdsAvSize = 50362,
    IdsAvMinimize = 50363,
    IdsAvMaximize = 50364,
    IdsAvClose = 50365,
    IdsAvExit = 50366,
    IdsAvExitAll = 50367,
    // The column headers, account values then position values, in creation order.
    IdsAvColNetLiq = 50380,
    IdsAvColMaintExcess = 50381,
    IdsAvColMarginEquity = 50382,
    IdsAvColExchSurplus = 50383,
    IdsAvColSma = 50384,
    IdsAvColCash = 50385,
    IdsAvColMargin = 50386,
    IdsAvColDayBp = 50387,
    IdsAvColNightBp = 50388,
    IdsAvColReal = 50390,
    IdsAvColUnreal = 50391,
    IdsAvColDaily = 50392,
    IdsAvColTotal = 50393,
    IdsAvColLong = 50394,
    IdsAvColShort = 50395,
    IdsAvColTotalValue = 50396,
};

} // namespace AcctValuesIds
