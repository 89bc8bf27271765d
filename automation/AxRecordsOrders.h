#pragma once
// The order-side records built from received messages for the order events: a record field is
// filled from the message field whose tag name is the field's name without its type prefix
// (nSeqNo from SeqNo), but for the renamed fields and these rules: a buy to cover ('B' with
// OrderFlags 0x10000, or TradeFlags 0x400 for a trade) is given as "C"; an order update's price
// type 7 or 8 of a server-held stop (OrderFlags 0x4) is 100 or 101, and any price type of a
// trailing stop (OrderFlags 0x20000) is 102; ExecBroker (and a trade's Contra) only for a station
// that may see brokers; the settlement text for bstrSettleDate; the message's instrument.
// A one-character field becomes a one-character text (an unset character an empty one).
#include "automation/AxRecords.h"

class COrderUpdateMsg;
class CTradeUpdateMsg;
class COrderMsg;
class COrderIdMsg;

namespace AxOrderRecords {
CAxRecord FromOrderUpdate(const COrderUpdateMsg& msg, bool showBrokers);
CAxRecord FromTradeUpdate(const CTradeUpdateMsg& msg, bool showBrokers);
// The order as the server returned it rejected; nRejectReason is its first reject reason, 0 without.
CAxRecord FromOrderReject(const COrderMsg& msg, bool showBrokers);
CAxRecord FromOrderConfirm(const COrderIdMsg& msg);
// structJUXLinkSymbol or structJUXWindowSymbol.
CAxRecord SymbolEvent(AxRecordKind kind, int linkGroup, const QString& symbol, const QString& text);

// The message tag of a tag name (SeqNo, LmtPrice, ...); -1 for none.
int TagByName(const QString& name);
// The price type an order update reports to automation clients.
int AutomationPriceType(int priceType, qint32 orderFlags);
} // namespace AxOrderRecords
