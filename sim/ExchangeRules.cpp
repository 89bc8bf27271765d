/*
 * Two independent checks on a new order, each returning a reject reason and filling text only when
 * it stops the order.
 */
#include "sim/ExchangeRules.h"

#include "protocol/orders/OrderMsgs.h"

namespace SimExchangeRules {

namespace {
// Both checks use this test, so a side code added here comes under both rules.
bool IsShortSale(const COrderMsg& order)
{
    return order.m_Side == 'T' || order.m_Side == 'E';
}
} // namespace

int ConfirmationNeeded(const COrderMsg& order, QString& text)
{
    const bool shortSale = IsShortSale(order);
    if (order.m_Dest == QLatin1String("NYSE+") && shortSale && order.m_LocateBroker.isEmpty()) {
        text = QStringLiteral("Locate required under the exchange rules");
        return MsgRejectReasons::NxRules;
    }
    return 0;
}

int ShortSaleRefused(const COrderMsg& order, bool restricted, bool located, QString& text)
{
    // Any one of these conditions lets the order pass, with text left untouched.
    if (!restricted || !IsShortSale(order) || located || !order.m_LocateBroker.isEmpty()) return 0;
    text = QStringLiteral("%1 is hard to borrow: a short sale needs located shares").arg(order.m_Sym);
    return MsgRejectReasons::HardToBorrow;
}

} // namespace SimExchangeRules
