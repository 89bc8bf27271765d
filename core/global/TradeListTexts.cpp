/*
 * Turns the fields of order and execution records into the texts and figures of their lists. Most
 * calls go straight to a CGlobal function, while the contract multiplier and the exchange rate
 * need the running Global() object. The "shown" prices take another path: FormatPriceTypeText lays
 * out the text for the price type and calls PriceShown back for the prices in it. Nothing is kept
 * here between calls.
 */
#include "core/global/TradeListTexts.h"

#include <algorithm>

#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace TradeListTexts {

QString OrderStatusText(const COrderUpdateItem& order) { return CGlobal::GetOrderStatusText(order); }
QString OrderPriceText(const COrderUpdateItem& order, int decimals) { return CGlobal::FormatOrderPrice(order, decimals); }
QString TradePriceText(const CTradeUpdateItem& trade, int decimals)
{
    return CGlobal::FormatItemPriceText(trade, decimals);
}
QString PriceShown(double price)
{
    const CNumberFormat& f = NumberFormat();
    // The clamp keeps the configured decimals from going below zero or above the 6 passed as the
    // upper bound in the next call.
    const int decimals = std::clamp(f.m_numberSettings.precision, 0, 6);
    return f.FormatNumber(price, decimals, 6, false);
}
QString OrderPriceShown(const COrderUpdateItem& o)
{
    // PriceShown is handed over as the formatter, so the prices within the text follow the
    // trader's number settings and not a fixed count of decimals.
    return FormatPriceTypeText(PriceShown, o.m_PriceType,
                               o.m_LmtPrice, o.m_StpPrice, o.m_Discretion, o.m_PegDiff, o.m_ExecInst,
                               quint32(o.m_OrderFlags), o.m_TrailAmt, o.m_TrailInc, 0);
}
QString TradePriceShown(const CTradeUpdateItem& t)
{
    // The same layout as for orders, but zeros are passed where the order gives its trailing
    // amount and increment.
    return FormatPriceTypeText(PriceShown, t.m_PriceType,
                               t.m_LmtPrice, t.m_StpPrice, t.m_Discretion, t.m_PegDiff, t.m_ExecInst,
                               quint32(t.m_TradeFlags), 0, 0, 0);
}
QString OrderSideText(char side, bool shortForm) { return CGlobal::GetSideTextForm(side, shortForm); }
QString TradeSideText(char side, bool shortForm) { return CGlobal::GetExecSideTextForm(side, shortForm); }
QString OrderOriginName(char origin) { return CGlobal::OrderOriginName(origin); }
QString SettlementText(const COrderUpdateItem& order) { return CGlobal::GetSettlementText(order); }
QString AlgoParamText(const QString& value, const QString& strategy, const QString& broker)
{
    return CGlobal::AlgoParamText(value, strategy, broker);
}
QString AlgoStyleText(char style) { return CGlobal::GetAlgoStyleText(style); }
QString PriceBaseText(char letter) { return CGlobal::GetPriceBaseText(letter); }
double ContractMultiplier(const QString& symbol, char instrument) { return Global().GetContractMultiplier(symbol, instrument); }
double AcctFxRate(const QString& symbol, const QString& account, const QString& currency)
{
    // No record is passed for the symbol, only its name, the account and the currency.
    return Global().GetAcctFxRate(symbol, nullptr, account, currency);
}

} // namespace TradeListTexts
