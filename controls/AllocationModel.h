#pragma once
// The rules of the Allocate dialog without its windows: buy-to-cover splits, the original
// positions that executions sum into, the commission type texts, the Calc values and the two
// trade allocation requests (equities and options) a submit sends.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/AllocMsgs.h"

// One original position of the Allocate dialog: the executions of one symbol, account, side,
// instrument and open/close summed (the trade summary's line is core/trading's CTsSummaryRow).
struct CAllocPositionRow {
    QString m_key;
    QString m_acct;
    QString m_sym;
    QString m_sideText;
    char m_side = 0; // 'C' for a buy to cover
    char m_openClose = 0;
    QString m_dest;
    qint64 m_qty = 0;
    double m_value = 0;
    double m_avgPrice = 0;
};

namespace Allocation {

constexpr qint32 BuyToCoverFlag = 0x400;
constexpr qint32 SolicitedFlag = 0x20000;

// The switches of [Allocation] the dialog works with.
struct CSwitches {
    bool oldClear = false;
    bool newClear = true;
    bool nonClear = false;
    bool enforceTotalQty = true;
    bool autoBuyToCvr = true;
};

// "BUY CVR", "MULTPL", "<Default>" and the commission type texts, as the resources hold them.
QString BuyCoverText();
QString MultipleText();
QString DefaultText();

// A buy that covered a short becomes a "BUY CVR" execution of the cover quantity and, for the
// rest, a plain one; the originals leave trades (not freed) and the copies go to its end and
// into copies.
void SplitBuyToCoverTrades(std::vector<CTradeUpdateItem*>& trades,
                           std::vector<std::unique_ptr<CTradeUpdateItem>>& copies);

bool IsIncluded(const CTradeUpdateItem& trade, bool nonClear);

// The original positions of the included executions, in key order.
std::vector<std::unique_ptr<CAllocPositionRow>> BuildOriginalPositions(const std::vector<CTradeUpdateItem*>& trades,
                                                                   bool nonClear);

// The destination every included execution shares, "MULTPL" when they differ, empty when none.
QString CommonDestination(const std::vector<CTradeUpdateItem*>& trades, bool nonClear);

// 'D', 'C', 'G' from their long or short texts, else 0; and back.
char CommTypeFromText(const QString& text);
QString CommTypeText(char type, bool shortForm);

// The side text a line shows: "BUY CVR" with the buy-to-cover bit, else the side's text.
QString LineSideText(const CTradeAllocItem& line);

// The two Calc buttons: what remains to allocate of a side text and symbol, never below 0, and
// the average price of the matching positions (0 under one share).
int RemainingQuantity(const std::vector<const CAllocPositionRow*>& rows,
                      const std::vector<const CTradeAllocItem*>& lines, const QString& sideText,
                      const QString& symbol);
double AveragePrice(const std::vector<const CAllocPositionRow*>& rows, const QString& sideText, const QString& symbol);

// The values of the Add/Edit Allocation dialog.
struct CLineValues {
    QString sideText{};
    QString sym{};
    QString acct{};
    int qty = 0;
    double price = 0;
    QString dest{};
    QString boAcct{};
    bool useSchedule = true; // the "Commission:" schedule choice, else a rate and type
    QString scheduleName{};
    double rate = 0;
    QString typeText{};
    QString openCloseText{};
    bool solicited = false;
};
// The line of AddAllocation; an edited line keeps its other flags (editing: the solicited and
// buy-to-cover bits follow the values).
void FillLine(CTradeAllocItem& line, const CLineValues& values, bool editing);

// The quantity sums of the two lists.
qint64 OriginalTotal(const std::vector<const CAllocPositionRow*>& rows);
qint64 AllocatedTotal(const std::vector<const CTradeAllocItem*>& lines);

// The requests of a submit: lines go to the options one when the first execution of their
// symbol is an option. Source and origin pid are the caller's.
struct CRequests {
    CTradeAllocRqstMsg equities;
    CTradeAllocRqstMsg options;
};
void BuildRequests(const std::vector<CTradeUpdateItem*>& trades, std::vector<CTradeAllocItem> lines,
                   const CSwitches& switches, char source, const QString& originPid, CRequests& out);

} // namespace Allocation
