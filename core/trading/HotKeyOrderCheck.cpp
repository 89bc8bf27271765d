/*
 * Reports the first fault found in an order, so the sequence of the tests decides which one the
 * caller sees. The order is changed even when it is refused, because trimming comes first.
 */
#include "core/trading/HotKeyOrderCheck.h"

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace HotKeyOrderCheck {

Fault Check(COrderMsg& order, const std::function<bool(const QString& account)>& knownAccount)
{
    order.m_Sym = order.m_Sym.trimmed();
    order.m_Dest = order.m_Dest.trimmed();
    order.m_Acct = order.m_Acct.trimmed();
    if (order.m_Qty <= 0) return Fault::Quantity;
    if (order.m_Sym.isEmpty()) return Fault::Symbol;
    if (order.m_Dest.isEmpty()) return Fault::Destination;
    if (order.m_Acct.isEmpty()) return Fault::Account;
    // Without a callback every account counts as foreign.
    if (!knownAccount || !knownAccount(order.m_Acct)) return Fault::ForeignAccount;
    // A letter without a name is no TIF or side.
    const QString unknown = QStringLiteral("???");
    // Going through quint8 keeps a negative char from becoming a large character code.
    if (GetTifText(char16_t(quint8(order.m_Tif))) == unknown) return Fault::Tif;
    if (GetSideName(char16_t(quint8(order.m_Side))) == unknown) return Fault::Side;
    if (order.m_Dest == QLatin1String("SWIPE")) return Fault::None;
    switch (order.m_PriceType) {
    // Zero, a negative price and anything below 1e-10 count as no price.
    case PriceTypes::Lmt: return order.m_LmtPrice >= 1e-10 ? Fault::None : Fault::LimitPrice;
    case PriceTypes::LmtStp: return order.m_StpPrice >= 1e-10 ? Fault::None : Fault::StopPrice;
    case 0: return Fault::UnknownPrice;
    default: return Fault::None;
    }
}

} // namespace HotKeyOrderCheck
