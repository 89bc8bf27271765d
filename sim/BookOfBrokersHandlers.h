#pragma once
// The book of brokers of ".BR" stocks at the simulated quote server (sim/BookOfBrokersHandlers.cpp).
#include <QByteArray>
#include <QString>

class CQuoteMsg;

bool SimIsBookOfBrokersSymbol(const QString& symbol);
// A streamed trade of a ".BR" stock gets its buyer and seller and is booked.
void SimBookOfBrokersTrade(CQuoteMsg& msg);
// "bob-trade SYM SIZE PRICE BUYER SELLER", "bob-hold SYM", "bob-release SYM".
bool SimBookOfBrokersCommand(const QByteArray& line);
