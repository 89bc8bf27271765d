/*
 * Gives numbers to the dialogs, controls and strings in three unscoped enums based on UINT, so a
 * value passes as a plain id without a cast.
 */
#pragma once
// The Mini order entry window's two settings dialogs: the local order entry settings and the
// colours. MiniOeSettingsDlg.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace MiniOeSettingsIds {

// The ids below keep inside 51800 to 51899: dialogs from 51800, controls from 51810, strings from
// 51850.
constexpr UINT IdRangeFirst = 51800;
constexpr UINT IdRangeLast = 51899;

enum MosResources : UINT {
    IddMosOeSettings = 51800,
    IddMosColours = 51801,
};

enum MosControls : UINT {
    IdcMosOpenQty = 51810,
    IdcMosFlatSide = 51811,
    IdcMosIncQty = 51812,
    IdcMosCloseQty = 51813,
    IdcMosPrefill = 51814,
    IdcMosIncLabel = 51815,
    IdcMosCloseLabel = 51816,
    IdcMosCloseUnit = 51819,
    IdcMosPriceDef = 51820,
    IdcMosBuyPrice = 51821,
    IdcMosSellPrice = 51822,
    IdcMosRestoreGlobal = 51823,
    // The six colour ids run on in the order of CMoeSettingsDlg::m_colours, so id minus
    // IdcMosSymBack is the index: IdcMosQuotesBack, 51834, gives 4.
    IdcMosSymBack = 51830,
    IdcMosSymText = 51831,
    IdcMosAcctBack = 51832,
    IdcMosAcctText = 51833,
    IdcMosQuotesBack = 51834,
    IdcMosQuotesText = 51835,
    IdcMosCommas = 51836,
    IdcMosRestoreDefaults = 51837,
};

enum MosStrings : UINT {
    IdsMosCaption = 51850,
    IdsMosLong = 51851,
    IdsMosShort = 51852,
    IdsMosBalance = 51853,
    IdsMosPercent = 51854,
    IdsMosShares = 51855,
    IdsMosIncPos = 51856,
    IdsMosClosePos = 51857,
    IdsMosOpenQty = 51858,
    IdsMosClosePercent = 51859,
    IdsMosCloseQty = 51860,
    IdsMosIncQty = 51861,
    IdsMosSelectPrefill = 51862,
    IdsMosSelectFlatSide = 51863,
    IdsMosSelectBuy = 51864,
    IdsMosSelectSell = 51865,
    IdsMosDefault = 51866,
};

} // namespace MiniOeSettingsIds
