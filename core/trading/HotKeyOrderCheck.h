#pragma once
// What an order that a hot key built in a list window lacks before it goes to the order checks,
// tested in the windows' order: a quantity, a symbol, a destination, an account the trader has, a
// time in force, a side, then (not for "SWIPE") a limit or stop price its type needs, a known
// price type. The text fields it tests are trimmed in the order first.
#include <QString>
#include <functional>

class COrderMsg;

namespace HotKeyOrderCheck {

enum class Fault {
    None,
    Quantity,
    Symbol,
    Destination,
    Account,
    ForeignAccount,
    Tif,
    Side,
    LimitPrice,
    StopPrice,
    UnknownPrice,
};

Fault Check(COrderMsg& order, const std::function<bool(const QString& account)>& knownAccount);

} // namespace HotKeyOrderCheck
