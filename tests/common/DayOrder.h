#pragma once
// A new day order as the order windows send it to the server.
#include <QString>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"

// Of the account: the symbol, side and quantity; a limit order at the limit, a market order when the
// limit is 0; tempId the order's temporary id (none when empty).
inline void FillDayOrder(COrderMsg& o, const QString& acct, const QString& sym, char side, int qty, double limit = 0,
                         const QString& tempId = {})
{
    o.m_Acct = acct;
    o.m_Sym = sym;
    o.m_Side = side;
    o.m_Qty = qty;
    o.m_PriceType = limit > 0 ? PriceTypes::Lmt : PriceTypes::Mkt;
    o.m_LmtPrice = limit;
    o.m_Tif = 'D';
    o.m_TempId = tempId;
    o.AddMsgReason(MsgReasons::Create);
}
