#pragma once
// Spread rows of the position windows: a leg's values from its executions, and a spread
// group's values from its legs.
#include <QString>
#include <vector>

class COrderUpdateItem;
class CPositionItemEx;
class CPositionRow;
class CQuoteInfo;

// What the spread computations look up in the cache and the global services.
class CPosRowLookups {
public:
    virtual ~CPosRowLookups() = default;
    // The rate from the symbol's currency into the account's base currency; 1.0 when unknown.
    virtual double AcctFxRate(const QString& sym, const CQuoteInfo* quote, const QString& acct) = 0;
    // The account's own position in the symbol and instrument, or null.
    virtual const CPositionItemEx* FindPosition(const QString& acct, const QString& sym, char instrument) = 0;
    // The order of an order record id, or null.
    virtual const COrderUpdateItem* FindOrder(qint32 recordId) = 0;
};

namespace PosSpread {

// A leg row (its record in the cache holds its executions): counts, averages, the Greeks of
// its quote record and its share of the account position's profit and loss. A share needs a
// traded quantity in that position: without one the leg takes none.
void RecalcLeg(CPositionRow& leg, CPosRowLookups& lookups);

// A spread group row from its legs (already recomputed). Its average prices are the legs'
// averages weighted by their shares; its position is the first leg's position divided by
// that leg's order's ratio (a leg whose order has no ratio gives none).
void RecalcGroup(CPositionRow& group, const std::vector<const CPositionRow*>& legs, CPosRowLookups& lookups);

} // namespace PosSpread
