#pragma once
// The ids of the dialogs on the order road (the order confirmation, the order-check warnings,
// the order attributes and the exchange-rules dialogs): templates, controls and texts, each
// under its name. OrderDialogs.rc names them; the resource compiler reads the enumerators of
// the UINT enums and the constexpr UINT constants.
#include "platform/WindowMessages.h"

namespace OrderDialogsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum Templates : UINT {
    IddOrderConfirm = 146,
    IddNysePlusCfrm = 161,
    IddNysePlus30Sec = 162,
    IddExposureLmt = 165,
    IddOrderAttrib = 191,
    IddPosRulesStrict = 220,
    IddPosRulesConfirm = 221,
    IddOpenSellConfirm = 229,
};

// The controls the dialogs share: the order line, the icon and the header.
enum CommonControls : UINT {
    IdcOrderLine = 1051,
    IdcWarnIcon = 1088,
    IdcWarnHeader = 1265,
};

enum OrderConfirmControls : UINT { IdcConfirmAmount = 1210 };

enum ExposureControls : UINT {
    IdcExposureHeader = 1075,
    IdcExposureUsed = 2076,
    IdcExposureLimit = 2077,
    IdcExposureLimitLabel = 2078,
    IdcExposureUsedLabel = 2082,
};

enum OpenSellControls : UINT { IdcOpenSellHeader = 1083 };

enum OrderAttribControls : UINT {
    IdcAttrDisplaySpin = 1155,
    IdcAttrLocateQtySpin = 1256,
    IdcAttrLimitLabel = 1293,
    IdcAttrDisplay = 1307,
    IdcAttrPegTypeLabel = 1353,
    IdcAttrDiscretionLabel = 1354,
    IdcAttrDiscretion = 1355,
    IdcAttrPegDiffLabel = 1356,
    IdcAttrLimit = 1357,
    IdcAttrTrailIncLabel = 1358,
    IdcAttrTrailAmt = 1359,
    IdcAttrTrailInc = 1360,
    IdcAttrTrailAmtLabel = 1361,
    IdcAttrDiscretionSpin = 1362,
    IdcAttrLimitSpin = 1363,
    IdcAttrTrailAmtSpin = 1364,
    IdcAttrTrailIncSpin = 1365,
    IdcAttrPegDiff = 1366,
    IdcAttrPegDiffSpin = 1367,
    IdcAttrMinQty = 1387,
    IdcAttrDiscretionDollar = 1432,
    IdcAttrPegDiffDollar = 1433,
    IdcAttrLimitDollar = 1436,
    IdcAttrTrailAmtDollar = 1437,
    IdcAttrTrailIncDollar = 1438,
    IdcAttrPegType = 1457,
    IdcAttrLocateBroker = 1458,
    IdcAttrLocateQty = 1608,
    IdcAttrLocateBrokerLabel = 1687,
    IdcAttrRcvdTimeOn = 1752,
    IdcAttrAutoTstp = 1842,
    IdcAttrRcvdTime = 2093,
    IdcAttrLocateTime = 2094,
    IdcAttrLocateQtyLabel = 2239,
    IdcAttrLocateTimeLabel = 2240,
};

// The exchange-rules dialogs; the locate fields keep the attribute dialog's ids.
enum NysePlusControls : UINT {
    IdcNyseFirstChoice = 1054,
    IdcNyseCountdown = 1055,
    IdcNyseSendAsIs = 1052,
    IdcNyseSendAsNyse = 1053,
};

enum Texts : UINT {
    IdsPosRulesHeader = 3314,
    IdsPosRulesCaption = 3315,
    IdsDestBrutTses = 3407,
    IdsDisplayMultiple = 3512,
    IdsAttribCaption = 3513,
    IdsDiscretionNegative = 3515,
    IdsLimitNegative = 3516,
    IdsTrailAmtPositive = 3517,
    IdsTrailIncNegative = 3518,
    IdsKindMargin = 3599,
    IdsKindFloatingBp = 3600,
    IdsKindBuyingPower = 3601,
    IdsExposureWould = 3602,
    IdsOwnerSymbol = 3603,
    IdsOwnerAccount = 3604,
    IdsExposureHas = 3605,
    IdsMarginUsedWith = 3606,
    IdsMarginUsed = 3607,
    IdsFloatingUsedWith = 3608,
    IdsFloatingUsed = 3609,
    IdsBpUsedWith = 3610,
    IdsBpUsed = 3611,
    IdsExceeded = 3612,
    IdsLocatedCaption = 3674,
    IdsLocatedHeader = 3675,
    IdsLocatedFirstChoice = 3676,
    IdsSendWithInfo = 3677,
    IdsEnterLocateBroker = 3680,
    IdsInvalidLocateBroker = 3681,
    IdsOpenSellCaption = 3682,
    IdsOpenSellHeader = 3683,
    IdsSelectPegType = 3684,
    IdsEstimatedAmount = 3685,
    IdsLocateQtyLabel = 6095,
    IdsLocateTimeLabel = 6097,
};

// Texts the order-entry settings' script already gives the bundles, loaded by number.
constexpr UINT IdsAllOrNone = 2913;      // [runtime]
constexpr UINT IdsLocateBrokerLabel = 6100; // [runtime]

} // namespace OrderDialogsIds
