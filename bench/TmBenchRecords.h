#pragma once
// The records the trading monitor benchmarks stand in for the data cache's.
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

// The order's execution: half its quantity at its limit, at the order's time.
inline void FillHalfAtLimit(const COrderUpdateItem& o, CTradeUpdateItem& t)
{
    t.m_RecordId = o.m_RecordId;
    t.m_Acct = o.m_Acct;
    t.m_Sym = o.m_Sym;
    t.m_Side = o.m_Side;
    t.m_Qty = o.m_Qty / 2;
    t.m_ExecPrice = o.m_LmtPrice;
    t.m_TradeTime = o.m_OrderTime;
}
