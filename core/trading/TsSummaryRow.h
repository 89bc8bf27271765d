#pragma once
// CTsSummaryRow: one line of the trade summary: the bought ("B"), sold long ("S") or sold short
// ("SS") part of one account's position in one symbol and instrument, with its quantity,
// average price, cost, commission, SEC fee and net amount, and the executions and orders folded
// into it. Other windows reuse it, default-constructed, as an accumulator of executions.
//
// The commission rules read the cache's executions, orders, accounts and commission schedules
// through CTsCommSource, so that the row needs no cache header.
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>
#include <memory>

#include "core/trading/PositionItemEx.h"

class CTradeUpdateItem;
class COrderUpdateItem;
class CAcctItem;
class CCommItem;

namespace TsSummary {

// The side groups, language-free (the list shows them as they are).
inline constexpr QStringView BuyGroup = u"B";
inline constexpr QStringView SellGroup = u"S";
inline constexpr QStringView ShortGroup = u"SS";

// 'B', 'C', 'M' -> "B"; 'S', 'P' -> "S"; 'T', 'E' -> "SS"; any other side has no group (empty).
QString SideGroup(char side);
// account "_" symbol "_" side group "_" instrument: "ACC1_IBM_SS_E".
QString GroupKey(const QString& acct, const QString& sym, QStringView sideGroup, char16_t instrument);

// The shares and dollars of a side group in a position (or a position message).
struct CSideFigures {
    qint32 shares = 0;
    double dollars = 0;
};
CSideFigures SideFigures(const CPositionItem& position, QStringView sideGroup);

} // namespace TsSummary

// What the commission rules read; a lookup that is not set finds nothing.
struct CTsCommSource {
    std::function<const CTradeUpdateItem*(qint32 recordId)> findTrade;
    std::function<const COrderUpdateItem*(qint32 recordId)> findOrder;
    std::function<const CAcctItem*(QStringView acct)> findAccount;
    std::function<const CCommItem*(QStringView name)> findCommission;
};

// The order-level terms of one execution's rule.
struct CCommTerms {
    double min = 0;
    double max = 0;
    double addition = 0;
    double perOrder = 0; // unit 'D': a flat amount per order
};

// The commission of one execution: its own schedule name, its own type and rate, its order's
// schedule name, then its account's (options) rule or schedule; units C (per share), E (per
// execution), N (percent of the money), D (per order, in terms.perOrder). 0 without a rule.
double CalcExecutionCommission(const CTradeUpdateItem* trade, const CTsCommSource& source, CCommTerms& terms);

class CTsSummaryRow {
public:
    CTsSummaryRow() = default;
    CTsSummaryRow(const CTsSummaryRow&) = default;
    CTsSummaryRow& operator=(const CTsSummaryRow&) = default;
    virtual ~CTsSummaryRow() = default;

    // Appends the execution and gives its order a commission entry of 0.
    void AddExecution(qint32 recordId, qint32 orderRecordId);
    // Commission and every order's entry from the executions still cached: per order the sum of
    // its executions (or its per-order amount), held at the minimum and maximum, plus the
    // addition; then the net amount.
    void RecalcCommission(const CTsCommSource& source);
    // Cost plus fees for "B", cost minus fees for the sales.
    void CalcNetAmount();
    // TtlCost from the position by side group; 0 when the position is gone.
    void RefreshCost();
    // Shares, average price and (for sales) SEC fee of the side: the average is dollars per
    // share over the contract multiplier and the account's exchange rate (each 1 when not
    // above 0), 0 without shares; the one rule for rows built from the cache and from updates.
    void SetSideFigures(qint32 shares, double dollars, double multiplier, double fxRate, double secRate);

    int OrderCount() const { return int(OrderCommissions.size()); }

    std::weak_ptr<CPositionItemEx> Position; // the cached position; never keeps it alive
    qint32 Shares = 0;
    bool Visible = false;
    double TtlCost = 0;
    double AvgPrice = 0;
    double Commission = 0;
    double SecFee = 0;
    double NetAmt = 0;
    QString Acct;
    QString Side; // the side group
    QString Sym;
    QString Cusip;
    QString BoAcct;
    QString AcctDesc;
    QString Cur;
    QString SettleDate; // "YYYYMMDD"
    QString TradeDate;
    QString Spare;
    char16_t Instrument = 0;
    qint16 SpareCode = 0;
    QList<qint32> TradeIds;                    // executions folded in, in order
    std::map<qint32, double> OrderCommissions; // order record id -> its commission
};
