// COrderChecker's account limits and rules, buying power and margin, and the desk checks.
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {
const QString kAcctSectionDesk = QStringLiteral("OES-Desk");
} // namespace

std::optional<QString> COrderChecker::RunInstrumentChecks(COrderMsg& msg, CAcctItem& account, CDataSocket* client,
                                                          CRegBase* window, bool closing, qint32 openQty)
{
    if (msg.m_Instrument == 'E' || msg.m_Instrument == 'O') {
        if (msg.m_OrderFlags & FlagDesk) {
            if (m_ui->ReadSettingInt(kAcctSectionDesk, QStringLiteral("EnforceQty"), 0) && !CheckDeskQty(msg)) {
                Refuse(client, window, msg, QStringLiteral("Total desk order quantity would be exceeded with this order."),
                       QStringLiteral("Desk Order Quantity Enforcement"));
                return QString();
            }
            if (m_ui->ReadSettingInt(kAcctSectionDesk, QStringLiteral("EnforcePrice"), 0) && !CheckDeskPrice(msg)) {
                Refuse(client, window, msg, QStringLiteral("Desk order price is outside of the allowable range."),
                       QStringLiteral("Desk Order Price Enforcement"));
                return QString();
            }
        }
    }
    if (msg.m_Instrument == 'E') {
        const char16_t side = char16_t(msg.m_Side);
        if (side == u'E' || side == u'T' || side == u'P' || side == u'S') return CheckSaleRules(msg, account, client, window);
    }
    if (msg.m_Instrument == 'O') return CheckOptionsOrder(msg, account, client, window, closing, openQty);
    return std::nullopt;
}

bool COrderChecker::CheckDeskQty(const COrderMsg&)
{
    return true;
}

bool COrderChecker::CheckDeskPrice(const COrderMsg&)
{
    return true;
}
