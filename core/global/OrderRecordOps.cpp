/*
 * Forwards the order-record services to CGlobal, so callers need only a header of forward
 * declarations. Conversions, flag letters, colours and status tests go to static CGlobal members,
 * while route lookup, relative prices, server time and window opening go through the Global()
 * instance. FormatOrderPrice is the exception, assembling its text here from the order's own
 * fields. Nothing is stored between calls.
 */
#include "core/global/OrderRecordOps.h"

#include "core/global/Global.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace OrderRecordOps {

void OrderItemToMsg(COrderMsg& msg, const COrderUpdateItem& item)
{
    // Taking the address of the two references means the pointer-based function cannot receive
    // null by this path.
    CGlobal::OrderItemToMsg(&msg, &item);
}

void FillOrderFromLeg(COrderMsg& order, const COrderLegItem& leg, const COrderMsg& parent)
{
    CGlobal::FillOrderFromLeg(&order, &leg, &parent);
}

void SetFlagLetter(QString& text, QChar letter, bool add)
{
    CGlobal::SetFlagLetter(text, letter, add);
}

// The lambda turns one number into text, first plain through FormatPrice and then through
// UserNumber::FromPlain; FormatPriceTypeText calls it for the prices it includes in the
// description.
QString FormatOrderPrice(const COrderUpdateItem& order)
{
    // As the library form writes it, each price in the user's decimal separator.
    return FormatPriceTypeText([](double v) { return UserNumber::FromPlain(FormatPrice(v, 0, 10)); }, order.m_PriceType,
                               order.m_LmtPrice, order.m_StpPrice, order.m_Discretion, order.m_PegDiff,
                               order.m_ExecInst, quint32(order.m_OrderFlags), order.m_TrailAmt, order.m_TrailInc, 0);
}

void OrderPriceTypeParts(const COrderMsg& order, QString& priceText, double& priceValue, QString& typeText)
{
    CGlobal::GetOrderPriceTypeText(order, priceText, priceValue, typeText);
}

QString FormatMsgPrice(const COrderMsg& order, int decimals)
{
    return CGlobal::FormatMsgPrice(order, decimals);
}

QString GetRealDest(const QString& route, char instrument)
{
    return Global().GetRealDest(route, instrument);
}

bool IsOpenOrderStatus(int status)
{
    return CGlobal::IsOpenOrderStatus(status);
}

double ComputeRelativePrice(const QString& base, double offset, const CQuoteItem* quote)
{
    return Global().ComputeRelativePrice(base, offset, quote);
}

void OrderItemToMaintRqst(COrderMaintRqstMsg& rqst, const COrderUpdateItem& item)
{
    CGlobal::OrderItemToMaintRqst(&rqst, &item);
}

void TradeItemToMaintRqst(CTradeMaintRqstMsg& rqst, const CTradeUpdateItem& item)
{
    CGlobal::TradeItemToMaintRqst(&rqst, &item);
}

qint64 ServerTime()
{
    return Global().GetServerTime();
}

COLORREF OrderColour(const COrderUpdateItem& order, int theme)
{
    return CGlobal::GetOrderColour(&order, theme);
}

void OpenOrderMaintWindow(int record, const QString& acct, int instrument)
{
    Global().OpenOrderMaintWindow(record, acct, instrument);
}

void OpenTradeMaintWindow(int record, const QString& acct, int instrument)
{
    Global().OpenTradeMaintWindow(record, acct, instrument);
}

void OpenAlgoOrderEntry(const COrderUpdateItem& order)
{
    // The order goes on by address, so it must stay alive as long as the callee uses it; the
    // leading false is fixed for callers of this wrapper.
    Global().OpenAlgoOrderEntry(false, &order);
}

} // namespace OrderRecordOps
