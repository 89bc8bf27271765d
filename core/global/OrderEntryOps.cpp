/*
 * Answers the order entry windows' questions about defaults from cached records and global
 * settings. The symbol record lookups share one helper, which reaches the CGlobal behind the
 * COrderEntryOps base and asks its cache; the symbol getters turn a missing record into an empty
 * text or 0. The quick destination cycle is the only state kept here, and the next and previous
 * steps walk it with wrap-around.
 */
#include "core/global/OrderEntryOps.h"

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/SmallUtils.h"

namespace {

CGlobal& OrderEntryGlobal(const COrderEntryOps& ops)
{
    // The downcast holds only while the object is the base part of a CGlobal; on a standalone
    // COrderEntryOps it would be undefined behaviour. Const is dropped so that const operations
    // can reach the global's cache.
    return const_cast<CGlobal&>(static_cast<const CGlobal&>(ops));
}

const CQuoteInfo* OrderEntrySymbolRecord(const COrderEntryOps& ops, const QString& symbol)
{
    if (symbol.isEmpty()) return nullptr;
    return OrderEntryGlobal(ops).GetCache().FindQuoteInfo(symbol, 0);
}

} // namespace

COrderEntryOps& OrderEntryOps()
{
    return Global();
}

QString COrderEntryOps::GetSymbolAccount(const QString& symbol) const
{
    const CQuoteInfo* record = OrderEntrySymbolRecord(*this, symbol);
    return record ? record->m_defaultAccount : QString();
}

qint32 COrderEntryOps::GetSymbolBoardLot(const QString& symbol) const
{
    const CQuoteInfo* record = OrderEntrySymbolRecord(*this, symbol);
    // A zero or negative board lot gives 0, the same answer as no record, so a caller can use any
    // non-zero result as a lot.
    return record && record->m_roundLot >= 1 ? record->m_roundLot : 0;
}

QString COrderEntryOps::GetSymbolDestination(const QString& symbol) const
{
    const auto destOf = [this](const QString& s) {
        const CQuoteInfo* record = OrderEntrySymbolRecord(*this, s);
        return record ? record->m_defaultDest : QString();
    };
    if (QString dest = destOf(symbol); !dest.isEmpty()) return dest;
    // The option's underlying, then the root without its share class.
    if (const QString root = CGlobal::GetOptionRoot(symbol); root != symbol)
        if (QString dest = destOf(root); !dest.isEmpty()) return dest;
    QString root, shareClass;
    // The share class is split from the symbol as given, not from the option root tried above; the
    // inequality test avoids repeating the first lookup.
    if (CGlobal::SplitShareClass(symbol, root, shareClass) && root != symbol) return destOf(root);
    return {};
}

qint32 COrderEntryOps::GetSymbolOrderQty(const QString& symbol) const
{
    const CQuoteInfo* record = OrderEntrySymbolRecord(*this, symbol);
    return record && record->m_lotUnit > 0 ? record->m_lotUnit : 0;
}

qint32 COrderEntryOps::GetSymbolLastQty(const QString& symbol) const
{
    const auto& table = OrderEntryGlobal(*this).GetCache().m_symInfo;
    const auto it = table.find(QStringView(symbol));
    // Reads the cache's m_symInfo table, not the quote record; an entry may hold a null pointer,
    // hence the second test.
    return it != table.end() && it->second && it->second->m_LastQty > 0 ? it->second->m_LastQty : 0;
}

bool COrderEntryOps::GetAccountCommName(const QString& account, QString& name) const
{
    const auto& accounts = OrderEntryGlobal(*this).GetCache().m_accounts;
    const auto it = accounts.find(QStringView(account));
    if (it == accounts.end() || !it->second) return false;
    name = it->second->m_CommName;
    return true;
}

QString COrderEntryOps::GetDestAccount(const QString& destination, char instrument) const
{
    // A "*" left after the fallback record names no account.
    const QString account = OrderEntryGlobal(*this).GetDestDefaultAccount(destination, instrument);
    return account == u'*' ? QString() : account;
}

QString COrderEntryOps::OnlyAccount() const
{
    const auto& accounts = OrderEntryGlobal(*this).GetCache().m_accounts;
    QString only;
    for (const auto& [id, item] : accounts) {
        if (id.isEmpty() || !item) continue;
        // A second usable account makes the choice ambiguous and ends the search with an empty
        // text. Entries with an empty id or no item are passed over before this and do not count.
        if (!only.isEmpty()) return {};
        only = id;
    }
    return only;
}

QString COrderEntryOps::GetDestinationTif(const QString& route, char instrument) const
{
    // Without a record, or with "*", the day order every window starts from.
    const QString tif = OrderEntryGlobal(*this).GetDestDefaultTif(route, instrument).trimmed();
    return tif.isEmpty() || tif == u'*' ? QStringLiteral("DAY") : tif;
}

QString COrderEntryOps::GetNextCycleDest(const QString& text) const
{
    if (m_quickOeCycle.isEmpty()) return {};
    const qsizetype at = m_quickOeCycle.indexOf(text);
    // An unknown text starts at the first entry and the last one wraps to it: with A, B, C, B
    // gives C, while C and X give A. A repeated destination is found at its first place.
    return at < 0 || at + 1 >= m_quickOeCycle.size() ? m_quickOeCycle.first() : m_quickOeCycle.at(at + 1);
}

QString COrderEntryOps::GetPrevCycleDest(const QString& text) const
{
    if (m_quickOeCycle.isEmpty()) return {};
    const qsizetype at = m_quickOeCycle.indexOf(text);
    // Index 0 and -1 both lead to the last entry: with A, B, C, both A and X give C, and B gives
    // A.
    return at <= 0 ? m_quickOeCycle.last() : m_quickOeCycle.at(at - 1);
}

bool COrderEntryOps::IsListedSymbol(const QString& symbol, const CQuoteItem* record) const
{
    // A record passed in wins over the cached one; the symbol's form decides only when neither
    // exists.
    if (!record) record = OrderEntrySymbolRecord(*this, symbol);
    // 'T': a Nasdaq listing.
    if (record) return record->m_ListingExch != 'T';
    return LooksLikeListedSymbol(symbol);
}

void COrderEntryOps::FillOrderUpdateMsg(COrderUpdateMsg& msg, const COrderUpdateItem& item) const
{
    msg.FillFromItem(item);
}

