#include "sim/ExchangeRules.h"

#include "protocol/orders/OrderMsgs.h"

namespace SimExchangeRules {

int ConfirmationNeeded(const COrderMsg& order, QString& text)
{
    const bool shortSale = order.m_Side == 'T' || order.m_Side == 'E';
    if (order.m_Dest == QLatin1String("NYSE+") && shortSale && order.m_LocateBroker.isEmpty()) {
        text = QStringLiteral("Locate required under the exchange rules");
        return MsgRejectReasons::NxRules;
    }
    return 0;
}

} // namespace SimExchangeRules
