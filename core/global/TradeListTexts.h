#pragma once
// What the order and execution lists show of a cached record that needs the global services:
// status, price and side texts, origin, settlement and algorithm names, the contract multiplier
// and the account's exchange rate (core/global/TradeListTexts.cpp forwards to CGlobal).
#include <QString>

class COrderUpdateItem;
class CTradeUpdateItem;

namespace TradeListTexts {

QString OrderStatusText(const COrderUpdateItem& order);
QString OrderPriceText(const COrderUpdateItem& order, int decimals);
QString TradePriceText(const CTradeUpdateItem& trade, int decimals);
// A price in the trader's display form: the decimals of the number settings, more (up to six) when
// the price has them; and the price texts with their prices so written.
QString PriceShown(double price);
QString OrderPriceShown(const COrderUpdateItem& order);
QString TradePriceShown(const CTradeUpdateItem& trade);
// The short form (B, S, SS ...) or the order form (BUY ...) / execution form (BOT ...).
QString OrderSideText(char side, bool shortForm);
QString TradeSideText(char side, bool shortForm);
QString OrderOriginName(char origin);
QString SettlementText(const COrderUpdateItem& order);
QString AlgoParamText(const QString& value, const QString& strategy, const QString& broker);
QString AlgoStyleText(char style);
QString PriceBaseText(char letter);
double ContractMultiplier(const QString& symbol, char instrument);
// From the currency (the symbol's own when empty) into the account's base currency; 1 without
// the account.
double AcctFxRate(const QString& symbol, const QString& account, const QString& currency);

} // namespace TradeListTexts
