#pragma once
// Data server: orders (sim/OrderHandlers.cpp).
#include <QString>

class SimServer;

namespace SimOrders {
// The symbol's quote was set from the command line: the book's resting limits of the symbol that
// it crosses fill, and their reports go to every connection of their account.
void TradeResting(SimServer& data, const QString& symbol);
} // namespace SimOrders
