#pragma once
// The Algo Order Entry window (kind 163): its menu, its form and the form's controls. The script
// AlgoOeWindow.rc beside this file names them; the texts are AlgoOeIds.h's.
#include "platform/WindowMessages.h"

namespace AlgoOeWindowIds {

constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum AlgoOeWindowResources : UINT {
    IddAlgoOeView = 645,
    IdrAlgoOeMenu = 646,
    IddAlgoOeSettings = 661,
    IdwAlgoOeQuoteBar = 501,
    IdwAlgoOeHotButtonBar = 504,
    IddAlgoOeQuoteBar = 6698,
    IdiAlgoOrders = 1883, // the icon of both algo windows (the window-kind table's)
};

enum AlgoOeViewControls : UINT {
    IdcAlgoOeDeskList = 503,
    IdcAlgoOeSend = 1002,
    IdcAlgoOeSymbol = 1008,
    IdcAlgoOePanelArea = 1022,
    IdcAlgoOeAccount = 1160,
    IdcAlgoOeDest = 1162,
    IdcAlgoOeStrategy = 1163,
    IdcAlgoOeTif = 1217,
    IdcAlgoOeStatusLine = 1265,
    IdcAlgoOeSide = 1306,
    IdcAlgoOeQty = 1307,
    IdcAlgoOeQtySpin = 1320,
    IdcAlgoOePrice = 1310,
    IdcAlgoOeSaveDefault = 1596,
    IdcAlgoOeRestoreDefaults = 1793,
    IdcAlgoOeSettingsPrice = 1178,
    IdcAlgoOeStatusPosition = 61291,
    IdcAlgoOeStatusMessage = 61292,
    IdcAlgoOeStatusEtb = 61293,
    IdcAlgoOeStatusSsr = 61294,
    IdcAlgoOeStatusTpp = 61295,
    IdcAlgoOeStatusMail = 61296,
};

enum AlgoOeQuoteBarControls : UINT {
    IdcAlgoOeQuoteList = 1179,
};

enum AlgoOeSettingsControls : UINT {
    IdcAlgoOeSettingsColumns = 1650,
};

enum AlgoOeWindowCommands : UINT {
    CmdAlgoOeHotButtonFirst = 1868, // one per button slot, to 1891
    CmdAlgoOeHotButtonLast = 1891,
    CmdAlgoOeHotButtonSetup = 33218,
    CmdAlgoOeHotButtonBar = 33220,
    CmdAlgoOeQuoteBar = 33101,
    CmdAlgoOeRestoreColumns = 33102,
    CmdAlgoOeStatusBar = 33104,
    CmdAlgoOeSettings = 33113,
    CmdAlgoOeMenuBar = 32804,
    CmdAlgoOeDeskBar = 33170,
};

} // namespace AlgoOeWindowIds
