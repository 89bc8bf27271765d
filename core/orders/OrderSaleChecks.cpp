// COrderChecker's sale position rules and the options order checks.
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

std::optional<QString> COrderChecker::CheckSaleRules(COrderMsg&, CAcctItem&, CDataSocket*, CRegBase*)
{
    return std::nullopt;
}

std::optional<QString> COrderChecker::CheckOptionsOrder(COrderMsg&, CAcctItem&, CDataSocket*, CRegBase*, bool, qint32)
{
    return std::nullopt;
}
