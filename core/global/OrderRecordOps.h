#pragma once
// The order-record services of the global object that window families use: an order message
// filled from a cached order, the instruction letters, the order's price description, the real
// destination of a route and the quote-relative price. CGlobal implements them (OrderRecordOps.cpp).
#include <QString>

#include "platform/ColorRef.h"

class COrderMaintRqstMsg;

class COrderLegItem;
class COrderMsg;
class CTradeMaintRqstMsg;
class CTradeUpdateItem;
class COrderUpdateItem;
class CQuoteItem;

namespace OrderRecordOps {
void OrderItemToMsg(COrderMsg& msg, const COrderUpdateItem& item);
// A leg's child order of a spread order (CGlobal::FillOrderFromLeg).
void FillOrderFromLeg(COrderMsg& order, const COrderLegItem& leg, const COrderMsg& parent);
// Adds the letter after a blank when missing, or removes it; the text trimmed.
void SetFlagLetter(QString& text, QChar letter, bool add);
// The price as the order windows describe it ("MKT", "10.5", "STP 9 LMT 9.5", ...), in the user's separator.
QString FormatOrderPrice(const COrderUpdateItem& order);
// An order message's price parts as shown: the price text ("MKT", "MKT CLO", "10.5" ...), the second
// price and the price type text ("CLO", "STP" ...; empty for none) (CGlobal::GetOrderPriceTypeText).
void OrderPriceTypeParts(const COrderMsg& order, QString& priceText, double& priceValue, QString& typeText);
// An order message's price description with the decimals given ("MKT", "5000.25 STP", ...;
// CGlobal::FormatMsgPrice).
QString FormatMsgPrice(const COrderMsg& order, int decimals);
QString GetRealDest(const QString& route, char instrument);
// A status of a live order (CGlobal::IsOpenOrderStatus).
bool IsOpenOrderStatus(int status);
// A quote reference and offset ("(Bid)", 0.01) against the quote (null: none cached).
double ComputeRelativePrice(const QString& base, double offset, const CQuoteItem* quote);
// The maintenance request of a cached order or execution (CGlobal::OrderItemToMaintRqst, ...).
void OrderItemToMaintRqst(COrderMaintRqstMsg& rqst, const COrderUpdateItem& item);
void TradeItemToMaintRqst(CTradeMaintRqstMsg& rqst, const CTradeUpdateItem& item);
// The server's clock in seconds since the epoch.
qint64 ServerTime();
// The colour of an order's status for a colour theme (CGlobal::GetOrderColour).
COLORREF OrderColour(const COrderUpdateItem& order, int theme);
// The maintenance windows of an order or an execution, and the algo order entry of an order.
void OpenOrderMaintWindow(int record, const QString& acct, int instrument);
void OpenTradeMaintWindow(int record, const QString& acct, int instrument);
void OpenAlgoOrderEntry(const COrderUpdateItem& order);
} // namespace OrderRecordOps
