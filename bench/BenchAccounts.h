#pragma once
// The accounts a benchmark's orders are for, stored as the server's account reply stores them.
#include <QString>

#include "core/cache/BaseCache.h"
#include "protocol/accounts/AcctMsgs.h"

// The cache's accounts as a reply naming the one account leaves them.
inline void StoreOneAccount(CBaseCache& cache, const QString& account)
{
    CAcctRplyMsg accounts;
    auto* acct = new CAcctItem;
    acct->m_Acct = account;
    accounts.m_items.append(acct);
    cache.StoreAccounts(accounts);
}
