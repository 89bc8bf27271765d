// CBaseCache: the lookups of an account's risk entries, aggregate, day record and symbol margin
// records that the order checks make.
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/RecordForm.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"

// Finds an account's records by text key for the order checks. The map lookups return null when
// nothing is held, while the local account record is made on first use, so its caller always gets
// one. What they hand out still belongs to the cache's maps.
const CRiskItem* CBaseCache::FindRiskItem(const COrderMsg& order, const QString& key, bool exactOnly) const
{
    return FindRiskItem(order.m_Acct, key, order.m_Instrument, exactOnly);
}

CItemInfo* CBaseCache::FindAccountItemInfo(QStringView acct) const
{
    const auto it = m_accountTotals.find(acct);
    return it == m_accountTotals.end() ? nullptr : it->second.get();
}

CLocalAcctInfo& CBaseCache::GetLocalAcctInfo(QStringView acct)
{
    // Searches with the view first, so strings are built only for a new account. The new record is
    // given its account name before it is returned.
    auto it = m_localAccounts.find(acct);
    if (it == m_localAccounts.end()) {
        it = m_localAccounts.emplace(acct.toString(), MakeOwned<CLocalAcctInfo>()).first;
        it->second->m_Acct = acct.toString();
    }
    return *it->second;
}

const CSymItem* CBaseCache::FindSymbolMargin(QStringView sym) const
{
    const auto it = m_symbolInfo.find(sym);
    return it == m_symbolInfo.end() ? nullptr : it->second.get();
}

const CSymItem* CBaseCache::FindFuturesSymbol(QStringView root) const
{
    const auto it = m_futuresSymbols.find(root);
    return it == m_futuresSymbols.end() ? nullptr : it->second.get();
}
