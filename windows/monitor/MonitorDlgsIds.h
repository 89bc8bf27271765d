/*
 * Sets out one block of numbers shared by dialog templates, their controls and their texts. Every
 * value is written out, so adding a name in the middle does not shift the ones after it. No number
 * is used twice across the enums, and most groups end with a few free numbers for additions. The
 * enums are unscoped, so code uses the names through the namespace and they convert to UINT
 * without a cast.
 */
#pragma once
// The trading monitor's dialogs: order change, change selected orders and trades, attribute
// legends, the Columns and General pages, Set Prior Date, the IOI dialog and the quick action bar.
// MonitorDlgs.rc names them; the resource compiler checks every id against the range.
#include "platform/WindowMessages.h"

namespace MonitorDlgsIds {

// Both ends count, which gives 200 ids. They fit an unsigned 16-bit word but not a signed one:
// 50800 held in a short becomes -14736, so keep ids unsigned when taking them from a message.
constexpr UINT IdRangeFirst = 50800;
constexpr UINT IdRangeLast = 50999;

// Only 50809 is free before the first control id.
enum Templates : UINT {
    IddTmOrderChange = 50800,
    IddTmChangeSelected = 50801,
    IddTmChgSelectedTrades = 50802,
    IddTmAttribLegend = 50803,
    IddTmColumnPage = 50804,
    IddTmGeneralPage = 50805,
    IddTmPriorDate = 50806,
    IddTmIoi = 50807,
    IddTmActionBar = 50808,
};

enum OrderChangeControls : UINT {
    IdcOcSide = 50810,
    IdcOcQty = 50811,
    IdcOcQtySpin = 50812,
    IdcOcSymbol = 50813,
    IdcOcPrice = 50814,
    IdcOcPriceLabel = 50815,
    IdcOcAccount = 50816,
    IdcOcDest = 50817,
    IdcOcDisplay = 50818,
    IdcOcLeaves = 50819,
    IdcOcStopType = 50820,
    IdcOcStopTypeLabel = 50821,
    IdcOcStopPrice = 50822,
    IdcOcStopPriceSpin = 50823,
    IdcOcStopPriceLabel = 50824,
    IdcOcTif = 50825,
    IdcOcGtd = 50826,
    IdcOcGtdLabel = 50827,
    IdcOcAon = 50828,
    IdcOcDni = 50829,
    IdcOcDnr = 50830,
    IdcOcAutoTrail = 50831,
    IdcOcTrailAmt = 50832,
    IdcOcTrailAmtSpin = 50833,
    IdcOcTrailInc = 50834,
    IdcOcTrailIncSpin = 50835,
    IdcOcSend = 50836,
};

enum ChangeSelectedControls : UINT {
    IdcCsPrice = 50850,
    IdcCsIncrement = 50851,
    IdcCsIncrementSpin = 50852,
};

// Ids come in pairs, each Use id followed directly by the id of its value: 50864 goes with 50865.
enum ChgSelectedTradesControls : UINT {
    IdcCtUseAcct = 50860,
    IdcCtAcct = 50861,
    IdcCtUseClearable = 50862,
    IdcCtClearable = 50863,
    IdcCtUseComm = 50864,
    IdcCtComm = 50865,
    IdcCtUsePrime = 50866,
    IdcCtPrime = 50867,
    IdcCtUseContra = 50868,
    IdcCtContra = 50869,
};

// The legend texts start at the very next number, so a new legend control has to take a free one
// below, 50870 to 50874.
enum LegendControls : UINT { IdcLegendList = 50875 };

// The legends' descriptions that have a translation; the others are built-in English.
enum LegendTexts : UINT {
    // A to Z run without a gap, so an id is 50876 plus the letter's place counted from 0: D is
    // 50876 + 3 = 50879. Keep the order if any code computes ids this way.
    IdsLgOrderA = 50876,
    IdsLgOrderB = 50877,
    IdsLgOrderC = 50878,
    IdsLgOrderD = 50879,
    IdsLgOrderE = 50880,
    IdsLgOrderF = 50881,
    IdsLgOrderG = 50882,
    IdsLgOrderH = 50883,
    IdsLgOrderI = 50884,
    IdsLgOrderJ = 50885,
    IdsLgOrderK = 50886,
    IdsLgOrderL = 50887,
    IdsLgOrderM = 50888,
    IdsLgOrderN = 50889,
    IdsLgOrderO = 50890,
    IdsLgOrderP = 50891,
    IdsLgOrderQ = 50892,
    IdsLgOrderR = 50893,
    IdsLgOrderS = 50894,
    IdsLgOrderT = 50895,
    IdsLgOrderU = 50896,
    IdsLgOrderV = 50897,
    IdsLgOrderW = 50898,
    IdsLgOrderX = 50899,
    IdsLgOrderY = 50900,
    IdsLgOrderZ = 50901,
    // The Lo run follows straight after Z, at 50876 + 26. Adding a small letter's character
    // distance from 'A' does not work: 'a' is 32 away, giving 50908, which is IdsLgTradeD.
    IdsLgOrderLoA = 50902,
    IdsLgOrderLoB = 50903,
    IdsLgOrderLoC = 50904,
    IdsLgTradeA = 50905,
    IdsLgTradeB = 50906,
    IdsLgTradeC = 50907,
    IdsLgTradeD = 50908,
    IdsLgTradeE = 50909,
    IdsLgTradeF = 50910,
    IdsLgTradeG = 50911,
    IdsLgTradeH = 50912,
    IdsLgTradeI = 50913,
    IdsLgTradeJ = 50914,
    IdsLgTradeK = 50915,
    IdsLgTradeL = 50916,
    IdsLgTradeM = 50917,
    IdsLgTradeN = 50918,
    IdsLgTradeO = 50919,
    IdsLgTradeP = 50920,
    IdsLgTradeQ = 50921,
    IdsLgTradeR = 50922,
    IdsLgTradeS = 50923,
    // There is no T id, so U takes the number after S. Counting from IdsLgTradeA gives 50905 + 20
    // = 50925 for U, one too many; the plain offset holds only from A to S.
    IdsLgTradeU = 50924,
};

enum PriorDateControls : UINT {
    IdcPdPriorDay = 50930,
    IdcPdPicked = 50931,
    IdcPdDate = 50932,
};

enum IoiControls : UINT {
    IdcIoiOrder = 50934,
};

enum ActionBarControls : UINT {
    IdcAbPlus1 = 50937,
    IdcAbPlus2 = 50938,
    IdcAbPlus5 = 50939,
    IdcAbMinus1 = 50940,
    IdcAbMinus2 = 50941,
    IdcAbMinus5 = 50942,
    IdcAbBid = 50943,
    IdcAbAsk = 50944,
    IdcAbMkt = 50945,
    IdcAbCancel = 50946,
};

// The texts are numbered without gaps, so a new one goes at the end, from 50991, whichever dialog
// it belongs to. Nine numbers are left there before the range ends.
enum Texts : UINT {
    IdsOcCaption = 50950,
    IdsOcQtyPositive = 50951,
    IdsOcQtyOverFilled = 50952,
    IdsOcDisplayNegative = 50953,
    IdsOcInvalidPrice = 50954,
    IdsOcSelectTif = 50955,
    IdsOcGtdDest = 50956,
    IdsOcInvalidStopLimit = 50957,
    IdsOcTrailAmtPositive = 50958,
    IdsOcTrailIncNegative = 50959,
    IdsOcNoChange = 50960,
    IdsOcOrdrQty = 50961,
    IdsOcPriceLabel = 50962,
    IdsOcTrailAmtLabel = 50963,
    IdsOcStopPriceLabel = 50964,
    IdsOcTrailIncLabel = 50965,
    IdsOcTipAon = 50966,
    IdsOcTipDni = 50967,
    IdsOcTipDnr = 50968,
    IdsOcGtd = 50969,
    IdsCsCaption = 50970,
    IdsCsSelectPrice = 50971,
    IdsCsNoChange = 50972,
    IdsCsCurrent = 50973,
    IdsCtCaption = 50974,
    IdsCtSelectAcct = 50975,
    IdsCtEnableValue = 50976,
    IdsCtSelectClearable = 50977,
    IdsCtSelectPrime = 50978,
    IdsCtMarkClearable = 50979,
    IdsCtMarkNonClearable = 50980,
    IdsCtMarkPrime = 50981,
    IdsCtMarkNonPrime = 50982,
    IdsCtDefault = 50983,
    IdsLgOrderTitle = 50984,
    IdsLgTradeTitle = 50985,
    IdsLgKey = 50986,
    IdsLgDescription = 50987,
    IdsPdCaption = 50988,
    IdsPdNotBeforeToday = 50989,
    IdsIoiOrderLine = 50990,
};

} // namespace MonitorDlgsIds
