#pragma once
// The trading monitor's commands on the selected rows, without the window: when each command is
// available, which rows the cancels of the visible orders take, and the messages that the
// commands send (price actions, quick fill, maintenance, one-cancels-other groups). The frame
// (TmCommandsFrame.cpp) asks the questions and sends what these build.
#include <QString>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"

class COcoMaintRqstMsg;
class COrderMaintRqstMsg;
class COrderMsg;
class COrderUpdateItem;
class CQuoteItem;
class CTmOrderRow;
class CTradeMaintRqstMsg;
class CTradeUpdateItem;

namespace TmCommands {

// ---- order qualifiers
bool IsWorking(const COrderUpdateItem* order);
bool IsComplexOrder(const COrderUpdateItem& order);
bool IsPending(const COrderUpdateItem& order);
bool IsReleased(const COrderUpdateItem& order);
bool HasChangeablePriceType(const COrderUpdateItem& order);
// Seconds of the order's update time ("yyyyMMddHHmmss", local) since the epoch; 0 when unreadable.
qint64 UpdateSeconds(const COrderUpdateItem& order);
// Working, not a leg, and not pending cancel for less than 10 seconds by the server clock.
bool MayCancel(const COrderUpdateItem* order, qint64 serverTime);
// The "Cxl" cell of a working order that is not a leg: its fill, the bottom-right edge (the
// top-left one is 0xffff for the orange cell) and whether its "x" is black; false for no cell.
struct CancelLook {
    COLORREF fill = 0xff;
    COLORREF edge = 0x4848ff;
    bool orange = false;
    bool blackX = false;
};
// hovered: the mouse is over the cell, which takes the hover colours first.
bool CancelCellLook(const COrderUpdateItem* order, qint64 serverTime, bool orangeCxl, COLORREF cxlColor,
                    CancelLook& look, bool hovered = false);

// ---- what the station allows
struct Rights {
    bool change = false;   // word 4 bit 30
    bool allocate = false; // word 1 bit 14
    bool maintain = false; // word 1 bit 3
    bool group = false;    // word 3 bit 19
    bool manager = false;  // manager mode (the "Mgr" switch)
    char stationType = 0;
};
Rights StationRightsNow();

// What the availability rules read of the window.
struct State {
    int tab = 0;
    int rowCount = 0;
    int selectedCount = 0;
    bool hasMark = false;
    bool markedRow = false;                   // the row at the mark exists
    const COrderUpdateItem* marked = nullptr; // its order (order tabs)
    std::vector<const COrderUpdateItem*> selected; // the selected rows' orders in list order (null: none)
    bool changePending = false;               // a change of selected orders still waits for quotes
    bool filterHasConditions = false;
    qint64 serverTime = 0;
    Rights rights;
};
// Whether the command (TmCommandIds / TmWindowIds) is available; unknown commands are.
bool Enabled(UINT command, const State& s);

// ---- the cancels of the visible orders
struct CancelKind {
    UINT command;
    UINT noneText;  // nothing to cancel
    UINT askText;   // the question
    UINT caption;   // its caption
    bool needsKey;  // account or back-office group: the marked row's value fills the texts' %s
};
const CancelKind* FindCancelKind(UINT command);
// Whether a row is taken: working, not a leg, the trader rule, and the kind's own test.
bool CancelVisibleTakes(UINT command, const CTmOrderRow& row, const QString& key, bool byTrader,
                        const QString& traderId);

// ---- questions
// "Cancel this order?\n\n%s %d %s%s%s %s %s" and its twins filled with the order's side, quantity,
// symbol, option part, price, destination and executing broker.
QString OrderQuestion(const QString& format, const COrderUpdateItem& order);
// The %d (and then %s) of a text filled in turn.
QString FillCount(QString format, qint64 count, const QString& text = {});

// ---- messages
enum PriceMode { ModeOwnPrice = 0, ModeLast = 1, ModeBid = 2, ModeAsk = 3, ModeMarket = 4 };
// The replace of a price action (mode and offset) on the order against its cached quote (may be
// null); false when the action cannot apply to it.
bool MakePriceAction(const COrderUpdateItem& order, int mode, double offset, const CQuoteItem* quote, COrderMsg& out);
// The order sent again unchanged under a new client order id.
void MakeInPlaceReplace(const COrderUpdateItem& order, COrderMsg& out);
// The execution that a quick fill adds.
struct QuickFill {
    int qty = 0;
    QString price;
    QString contra;
    QString time; // "HHmmss"
    bool clearable = true;
};
void MakeQuickFill(const COrderUpdateItem& order, const QuickFill& fill, const QString& today, const QString& originPid,
                   CTradeMaintRqstMsg& out);
// Maintain Selected: the chosen values (enabled ones only) against an execution; false when it
// already has them all.
struct TradeChange {
    bool useAcct = false, useClear = false, useComm = false, usePrime = false, useContra = false;
    QString acct;
    bool clear = false;
    QString comm;
    bool prime = false;
    QString contraShown; // compared with the execution's contra
    QString contraSent;  // sent (the contra file's code of the name)
};
bool MakeTradeChange(const CTradeUpdateItem& trade, const TradeChange& change, bool manager, const QString& originPid,
                     CTradeMaintRqstMsg& out);
// Close Selected: false for an order that is not closed (not working, a leg, or a stopped stop).
bool MakeCloseOrder(const COrderUpdateItem& order, const QString& originPid, COrderMaintRqstMsg& out);
enum class OcoResult { Ok, Invalid, TooFew };
OcoResult MakeOcoCreate(const std::vector<const COrderUpdateItem*>& selected, bool partFill, const QString& originPid,
                        COcoMaintRqstMsg& out);
bool MakeOcoRemove(const std::vector<const COrderUpdateItem*>& selected, const QString& originPid, COcoMaintRqstMsg& out);

} // namespace TmCommands
