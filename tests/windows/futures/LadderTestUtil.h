#pragma once
// A futures ladder model with a contract, its quote record and working orders the tests own.
#include <deque>

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/futures/DomeLadder.h"

struct LadderFixture {
    CDomeLadder ladder;
    CQuoteItem quote;
    std::deque<COrderUpdateItem> orders; // stable addresses, as the data cache's records are

    explicit LadderFixture(int decimals = 2, double tick = 0.25, const char* symbol = "ESZ6")
    {
        ladder.SetSymbol(QString::fromLatin1(symbol));
        ladder.SetScale(decimals, tick);
    }
    void SetLast(double price, int size = 1, char tick = 'U')
    {
        quote.m_LastPrice = price;
        quote.m_LastSize = size;
        quote.m_LastTick = tick;
        ladder.SetQuote(&quote);
    }
    COrderUpdateItem& Order(qint32 id, char side, int leaves, double limit, double stop = 0, int priceType = 2)
    {
        COrderUpdateItem& o = orders.emplace_back();
        o.m_RecordId = id;
        o.m_Sym = ladder.Symbol();
        o.m_Side = side;
        o.m_Qty = leaves;
        o.m_LvsQty = leaves;
        o.m_LmtPrice = limit;
        o.m_StpPrice = stop;
        o.m_PriceType = priceType;
        return o;
    }
    // The row prices from row 1 down, in the contract's scale.
    std::vector<qint32> Prices() const
    {
        std::vector<qint32> prices;
        for (int r = 1; r < ladder.RowCount(); ++r) prices.push_back(ladder.RowPrice(r));
        return prices;
    }
};
