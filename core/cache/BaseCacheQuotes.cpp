// The cache's quote records: one CQuoteInfo per quote key, the symbols received in
// quote replies, and the quote connections that serve each subscription key.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
// A market suffix: a '.' and two letters ending the symbol ("VOD.LN").
qsizetype SuffixStart(QStringView symbol)
{
    const qsizetype n = symbol.size();
    if (n < 4 || symbol[n - 3] != QLatin1Char('.')) return -1;
    return symbol[n - 2].isLetter() && symbol[n - 1].isLetter() ? n - 3 : -1;
}

void BuildKey(CKeyBuf& key, QStringView symbol, char16_t classChar)
{
    if (classChar == 0 || classChar == u'*') {
        key.Add(symbol);
        return;
    }
    const qsizetype suffix = SuffixStart(symbol);
    key.Add(suffix < 0 ? symbol : symbol.left(suffix)).Add(u'.').Add(classChar);
    if (suffix >= 0) key.Add(symbol.mid(suffix));
}
} // namespace

QString CBaseCache::QuoteKey(QStringView symbol, char16_t classChar)
{
    CKeyBuf key;
    BuildKey(key, symbol, classChar);
    if (!key.Truncated()) return key.View().toString();
    if (classChar == 0 || classChar == u'*') return symbol.toString();
    const qsizetype suffix = SuffixStart(symbol);
    QString s = (suffix < 0 ? symbol : symbol.left(suffix)).toString() + QChar(classChar);
    s.insert(s.size() - 1, QLatin1Char('.'));
    if (suffix >= 0) s += symbol.mid(suffix);
    return s;
}

CQuoteInfo* CBaseCache::FindQuoteInfoByKey(QStringView key)
{
    std::unique_ptr<CQuoteInfo>* record = m_quotes.Find(key);
    return record ? record->get() : nullptr;
}

CQuoteInfo* CBaseCache::FindQuoteInfo(QStringView symbol, char16_t classChar)
{
    CKeyBuf key;
    BuildKey(key, symbol, classChar);
    if (key.Truncated()) return FindQuoteInfoByKey(QuoteKey(symbol, classChar));
    return FindQuoteInfoByKey(key.View());
}

CQuoteInfo* CBaseCache::AddQuoteInfo(const QString& key, std::unique_ptr<CQuoteInfo> record)
{
    CQuoteInfo* stored = record.get();
    m_quotes[key] = std::move(record); // a record held under the key goes
    return stored;
}

void CBaseCache::ApplyQuoteReply(CQuoteRplyMsg& reply, CSocketThread* link)
{
    const QDateTime now = QDateTime::currentDateTime();
    m_lastQuoteTime = now.toSecsSinceEpoch();
    m_lastQuoteDate = now.toString(QStringLiteral("yyyyMMdd"));
    const bool fromCache = (reply.m_SpecialInst & 0x2) != 0;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        const QString key = QuoteKey(item->m_Symbol, char16_t(quint8(item->m_Exch)));
        CQuoteInfo* record = FindQuoteInfoByKey(key);
        if (record)
            record->ApplyQuoteItem(*item, reply, link);
        else
            AddQuoteInfo(key, std::make_unique<CQuoteInfo>(*item, reply, link));
        if (!fromCache) m_quotedSymbols.insert(item->m_Symbol);
        m_symbolInstruments[item->m_Symbol] = QString(QLatin1Char(item->m_Instrument));
    }
}

void CBaseCache::ResetQuoteConnection(CSocketThread* link)
{
    m_quotes.ForEach([link](const QString&, std::unique_ptr<CQuoteInfo>& record) {
        if (link && record->m_connection != link) return;
        record->m_subscribed = 0;
        // The connection is going: no record may keep pointing at it.
        if (link) record->m_connection = nullptr;
    });
}

void CBaseCache::AddRegisteredConnection(const QString& key, CSocketThread* link)
{
    m_registeredConnections[key].append(link);
}

void CBaseCache::RemoveRegisteredConnection(CSocketThread* link)
{
    for (auto it = m_registeredConnections.begin(); it != m_registeredConnections.end();) {
        it->second.removeAll(link);
        it = it->second.isEmpty() ? m_registeredConnections.erase(it) : std::next(it);
    }
}

const QList<CSocketThread*>* CBaseCache::RegisteredConnections(QStringView key) const
{
    const auto it = m_registeredConnections.find(key);
    return it == m_registeredConnections.end() ? nullptr : &it->second;
}
