/*
 * Builds position rows and their surroundings by hand, so that row calculations can be tested
 * without filling the real cache. One type answers the calculation's lookups from fields a test
 * sets, and the other holds a leg's record, its executions and the window row that points at them.
 */
#pragma once
// Rows, executions and cache lookups made by hand for the position windows' tests.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/cache/PosRow.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/positions/PosSpread.h"
#include "windows/positions/PositionRow.h"

class CPosFakeLookups : public CPosRowLookups {
public:
    double AcctFxRate(const QString&, const CQuoteInfo*, const QString&) override { return m_rate; }
    const CPositionItemEx* FindPosition(const QString&, const QString&, char) override { return m_own; }
    const COrderUpdateItem* FindOrder(qint32 recordId) override
    {
        const auto it = m_orders.find(recordId);
        return it == m_orders.end() ? nullptr : &it->second;
    }

    double m_rate = 1.0;
    const CPositionItemEx* m_own = nullptr;
    std::map<qint32, COrderUpdateItem> m_orders;
};

// A leg of the cache with its executions, and the window's row over it.
struct CPosTestLeg {
    // The row points into this object's own record. A leg must stay where it was built, as a moved
    // one would still point at the old place.
    CPosTestLeg(const QString& sym, char instrument)
    {
        record.m_position->m_Sym = sym;
        record.m_position->m_Acct = QStringLiteral("ACC1");
        record.m_position->m_Instrument = instrument;
        row.m_leg = true;
        row.m_position = record.m_position.get();
        row.m_legRecord = &record;
    }
    void Exec(char side, qint32 qty, double price, qint32 orderRecordId = 0)
    {
        auto t = std::make_unique<CTradeUpdateItem>();
        t->m_Side = side;
        t->m_Qty = qty;
        t->m_ExecPrice = price;
        t->m_OrderRecordId = orderRecordId;
        // The record only borrows the execution and trades owns it, so the bare pointer is taken
        // before the move empties t.
        record.m_trades.push_back(t.get());
        trades.push_back(std::move(t));
    }

    CPosRow record;
    CPositionRow row;
    std::vector<std::unique_ptr<CTradeUpdateItem>> trades;
};
