#pragma once
// The exchange rules that the simulated data server applies before it takes an order:
// a rule that calls for the trader's confirmation returns the order to its sender, and
// so does a refused short sale.
#include <QString>

class COrderMsg;

namespace SimExchangeRules {

// The reject reason (MsgRejectReasons) with its text when the new order must be
// confirmed first; 0 when it may go on. A short sale to "NYSE+" needs a locate broker.
int ConfirmationNeeded(const COrderMsg& order, QString& text);

// The reject reason (HardToBorrow) with its text when the new order is a short sale of a
// restricted symbol without located shares (neither on the order nor on the account's
// position); 0 when it may go on.
int ShortSaleRefused(const COrderMsg& order, bool restricted, bool located, QString& text);

} // namespace SimExchangeRules
