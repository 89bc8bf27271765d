#pragma once
// A trader's account put in the cache as the account list would, for a window test without a server
// (the test clears the cache's accounts when it ends).
#include <QString>
#include <memory>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

inline CAcctItem& AddCacheAccount(const QString& id)
{
    auto account = std::make_unique<CAcctItem>();
    account->m_Acct = id;
    CAcctItem& added = *account;
    Global().GetCache().m_accounts[id] = std::move(account);
    return added;
}
