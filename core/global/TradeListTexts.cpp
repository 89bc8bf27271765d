#include "core/global/TradeListTexts.h"

#include "core/global/Global.h"

namespace TradeListTexts {

QString OrderStatusText(const COrderUpdateItem& order) { return CGlobal::GetOrderStatusText(order); }
QString OrderPriceText(const COrderUpdateItem& order, int decimals) { return CGlobal::FormatOrderPrice(order, decimals); }
QString TradePriceText(const CTradeUpdateItem& trade, int decimals)
{
    return CGlobal::FormatItemPriceText(trade, decimals);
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
    return Global().GetAcctFxRate(symbol, nullptr, account, currency);
}

} // namespace TradeListTexts
