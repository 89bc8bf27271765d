/*
 * Numbers the menus, forms, dialogs, commands and texts of the order desk window as plain
 * constants. The enums are unscoped with a UINT base, so an id passes without a cast to calls that
 * take a UINT or an int. Ids are grouped by the form or dialog they belong to, with gaps between
 * the groups, and the texts have the highest numbers. A new id must be unique over all the enums,
 * not only within its own.
 */
#pragma once
// The order desk window: its menu, its two forms, its dialogs, commands and texts. The scripts
// beside this file name them; the resource compiler checks that every id the code names is in them.
#include "platform/WindowMessages.h"

namespace DeskIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 51900;
// Both ends belong to the range. The highest number used below is 52181, which leaves 52182 to
// 52299 for new ids.
constexpr UINT IdRangeLast = 52299;

// ---- the window's menu (Desk.rc) and the commands of its lists
enum DeskMenuIds : UINT {
    IdrDeskMenu = 51900,
    IdcDeskMenuBar = 51901,
    IdcDeskTitleBar = 51902,
    IdcDeskSettings = 51903,
    IdcDeskExit = 51904,
    // The row popup of CDeskOrderView greys its commands through CanRun, where an id without a
    // case counts as enabled. A new row command that depends on the focused order needs a case
    // there.
    IdcDeskRouteSplit = 51910,
    IdcDeskLevelOne = 51912,
    IdcDeskLevelTwo = 51913,
    IdcDeskValumo = 51914,
    IdcDeskHistory = 51915,
    IdcDeskAddFilter = 51916,
    IdcDeskSetLinkSymbol = 51917,
    IdcDeskSendSelected = 51920,
    IdcDeskCancelSelected = 51921,
    IdcDeskDeleteSelected = 51922,
    IdrDeskStageMenu = 51923,
    IdcDeskDeleteAll = 51924,
    IdcDeskSelectAll = 51925,
    IdcDeskClearAll = 51926,
    IdcDeskEditSelected = 51927,
    IdcDeskStageAddFilter = 51928,
    IdcDeskFilterAddEdit = 51929,
    IdcDeskFilterRemove = 51930,
    IdcDeskFilterRemoveAll = 51931,
    IdcDeskFilterLoad = 51932,
    IdcDeskFilterSave = 51933,
    IdcDeskFilterSaveAs = 51934,
    IdrDeskFilterMenu = 51935,
};

// ---- the desk order list's form
enum DeskOrderFormIds : UINT {
    IddDeskOrderForm = 51940,
    // The box has two entries in a fixed order: index 0 shows the open orders, index 1 all of
    // them. CDeskOrderView reads and sets the index, not the text.
    IdcDeskOrderView = 51941,
    // CDeskOrderView::OnNotify compares the sender with this id to recognise a moved column of its
    // own grid.
    IdcDeskOrderGrid = 51942,
    IdcDeskOrderViewLabel = 51943,
};

// ---- the staging list's form
enum DeskStageFormIds : UINT {
    IddDeskStageForm = 51960,
    IdcDeskBuyTotal = 51961,
    IdcDeskSellTotal = 51962,
    IdcDeskShowStaged = 51963,
    IdcDeskShowOpen = 51964,
    IdcDeskShowClosed = 51965,
    IdcDeskCancel = 51966,
    IdcDeskSend = 51967,
    IdcDeskStageGrid = 51968,
};

// ---- "Route/Split"
enum DeskSplitDlgIds : UINT {
    IddDeskSplit = 51980,
    IdcDeskSplitByNumber = 51981,
    IdcDeskSplitByPct = 51982,
    IdcDeskSplits = 51983,
    IdcDeskSplitsSpin = 51984,
    IdcDeskPct = 51985,
    IdcDeskPctSpin = 51986,
    IdcDeskRoundUp = 51987,
    IdcDeskBatchId = 51988,
};

// ---- "Settings"
enum DeskDisplayDlgIds : UINT {
    IddDeskDisplay = 52000,
    IdcDeskOrderColumns = 52001,
    IdcDeskOrderColsSelect = 52002,
    IdcDeskOrderColsClear = 52003,
    IdcDeskStageColumns = 52004,
    IdcDeskStageColsSelect = 52005,
    IdcDeskStageColsClear = 52006,
    IdcDeskDefAccount = 52007,
    IdcDeskDefTif = 52008,
    IdcDeskDefPrice = 52009,
    IdcDeskDefDest = 52010,
    IdcDeskDefForward = 52011,
    IdcDeskDoubleClick = 52012,
    IdcDeskEnforceQty = 52013,
    IdcDeskEnforcePrice = 52014,
    IdcDeskShowInMonitor = 52015,
    IdcDeskShowInLevelTwo = 52016,
    IdcDeskDragQty = 52017,
};

// ---- "Quick Fill"
enum DeskQuickFillDlgIds : UINT {
    IddDeskQuickFill = 52030,
    IdcDeskFillQty = 52031,
    IdcDeskFillQtySpin = 52032,
    IdcDeskFillPrice = 52033,
    IdcDeskFillPriceSpin = 52034,
    IdcDeskFillContra = 52035,
    IdcDeskFillTime = 52036,
    IdcDeskFillDest = 52037,
    IdcDeskFillExecBroker = 52038,
    IdcDeskFillClearable = 52039,
    IdcDeskFillBillable = 52040,
    // The order list's row popup uses this id as a command too, although it stands among the
    // dialog's ids.
    IdcDeskQuickFill = 52041,
};

// The entries are not in numeric order. Look through the whole enum before taking a number,
// because C++ accepts two enumerators with the same value without an error.
enum DeskTexts : UINT {
    IdsDeskTitle = 52100,
    IdsDeskOpenOrders = 52101,
    IdsDeskAllOrders = 52102,
    IdsDeskActions = 52103,
    IdsDeskView = 52104,
    IdsDeskExit = 52110,
    IdsDeskMnuRouteSplit = 52111,
    IdsDeskMnuLevelOne = 52112,
    IdsDeskMnuLevelTwo = 52113,
    IdsDeskMnuValumo = 52114,
    IdsDeskMnuHistory = 52115,
    IdsDeskMnuAddFilter = 52116,
    IdsDeskMnuSetLinkSymbol = 52117,
    IdsDeskSplitCaption = 52105,
    IdsDeskFillOutOfRange = 52118,
    IdsDeskDeleteAllAsk = 52099,
    IdsDeskFilterFiles = 52080,
    IdsDeskFilterSaveChanges = 52082,
    IdsDeskFilterSaveCurrent = 52083,
    IdsDeskFilterCaption = 52084,
    IdsDeskFilter = 52085,
    IdsDeskMnuQuickFill = 52119,
    // Nine texts for the double-click actions 0 to 8, in the order of the cases in
    // CDeskOrderView::RunDoubleClickAction: action n has the text 52090 + n. Action 5, for
    // instance, has 52095 and opens the level one window.
    IdsDeskDblNone = 52090,
    IdsDeskDblRouteSplit = 52091,
    IdsDeskDblQuickFill = 52092,
    IdsDeskDblLinkSymbol = 52093,
    IdsDeskDblFocusWindow = 52094,
    IdsDeskDblLevelOne = 52095,
    IdsDeskDblLevelTwo = 52096,
    IdsDeskDblClassicChart = 52097,
    IdsDeskDblChart = 52098,
    IdsDeskSplitsZero = 52106,
    IdsDeskPctRange = 52107,
    IdsDeskBatchExists = 52108,
    // The order list's headings in column-type order (26), then the staging list's (22).
    IdsDeskOrdSide = 52120,
    IdsDeskOrdQty = 52121,
    IdsDeskOrdLvsQty = 52122,
    IdsDeskOrdSym = 52123,
    IdsDeskOrdPrice = 52124,
    IdsDeskOrdAcct = 52125,
    IdsDeskOrdDest = 52126,
    IdsDeskOrdExeQty = 52127,
    IdsDeskOrdAvgExePrc = 52128,
    IdsDeskOrdStatus = 52129,
    IdsDeskOrdTif = 52130,
    IdsDeskOrdPref = 52131,
    IdsDeskOrdLocateBrkr = 52132,
    IdsDeskOrdUser = 52133,
    IdsDeskOrdStagedQty = 52134,
    IdsDeskOrdWorkingQty = 52135,
    IdsDeskOrdDate = 52136,
    IdsDeskOrdTime = 52137,
    IdsDeskOrdRecId = 52138,
    IdsDeskOrdInst = 52139,
    IdsDeskOrdLast = 52140,
    IdsDeskOrdBid = 52141,
    IdsDeskOrdAsk = 52142,
    IdsDeskOrdVol = 52143,
    IdsDeskOrdChg = 52144,
    // The id of an order heading is 52120 plus its column type, so type 25 ends the block at
    // 52145. The table deskOrderHeadings repeats this sequence and has to change with it.
    IdsDeskOrdVwap = 52145,
    // The staging headings start at 52160, so 52146 to 52159 stay unused between the two blocks.
    IdsDeskStgS = 52160,
    IdsDeskStgSide = 52161,
    IdsDeskStgQty = 52162,
    IdsDeskStgSym = 52163,
    IdsDeskStgPrice = 52164,
    IdsDeskStgAcct = 52165,
    IdsDeskStgDest = 52166,
    IdsDeskStgPriceType = 52167,
    IdsDeskStgStpLmtPrice = 52168,
    IdsDeskStgTif = 52169,
    IdsDeskStgPref = 52170,
    IdsDeskStgFwdDesk = 52171,
    IdsDeskStgBatchId = 52172,
    IdsDeskStgStatus = 52173,
    IdsDeskStgLvsQty = 52174,
    IdsDeskStgExeQty = 52175,
    IdsDeskStgAvgExePrc = 52176,
    IdsDeskStgLocateBrkr = 52177,
    IdsDeskStgDisplay = 52178,
    IdsDeskStgLocateQty = 52179,
    IdsDeskStgLocateTime = 52180,
    IdsDeskStgInst = 52181,
};

} // namespace DeskIds
