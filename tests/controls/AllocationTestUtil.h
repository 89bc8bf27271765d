/*
 * Builds executions from plain literals for the allocation tests and owns them, handing out raw
 * pointers that are valid only while the struct lives.
 */
#pragma once
// Executions for the allocation tests, owned by the test.
#include <memory>
#include <vector>

#include "protocol/orders/TradeUpdateMsgs.h"

struct AllocTestTrades {
    CTradeUpdateItem* Add(const char* acct, const char* sym, char side, int qty, double price, const char* dest,
                          qint32 orderId = 0)
    {
        auto t = std::make_unique<CTradeUpdateItem>();
        t->m_Acct = QString::fromLatin1(acct);
        t->m_Sym = QString::fromLatin1(sym);
        t->m_Side = side;
        t->m_Qty = qty;
        t->m_ExecPrice = price;
        t->m_Dest = QString::fromLatin1(dest);
        t->m_OrderRecordId = orderId;
        owned.push_back(std::move(t));
        return owned.back().get();
    }
    std::vector<CTradeUpdateItem*> All() const
    {
        std::vector<CTradeUpdateItem*> all;
        for (const auto& t : owned)
            all.push_back(t.get());
        return all;
    }
    // Held by unique_ptr so that a growing vector moves only the owners: a pointer returned by an
    // earlier Add stays valid after later ones.
    std::vector<std::unique_ptr<CTradeUpdateItem>> owned;
};
