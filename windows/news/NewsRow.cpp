/*
 * Builds a row's symbol text, decides by symbols and service patterns whether a headline may be
 * listed, and remembers the headlines listed so far. The filters work on their arguments alone.
 * The memory pairs a hash set for the lookup with a queue that holds the order of entry, and
 * Insert and Clear change both.
 */
#include "windows/news/NewsRow.h"

QString CNewsRow::BuildSymbolText(const QStringList& keys)
{
    QString text;
    for (const QString& key : keys)
        if (!key.isEmpty()) text += key + QStringLiteral(", ");
    text.chop(text.isEmpty() ? 0 : 2);
    return text.left(250);
}

bool NewsFilters::PatternMatches(const QString& pattern, const QString& service)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star == 0) return true;
    if (star > 0)
        return service.size() >= star &&
               QStringView(service).left(star).compare(QStringView(pattern).left(star), Qt::CaseInsensitive) == 0;
    return service.compare(pattern, Qt::CaseInsensitive) == 0;
}

bool NewsFilters::ServiceAllowed(const QString& service, bool filterOn, const QStringList& patterns, bool hide)
{
    if (!filterOn) return true;
    const bool matched =
        std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) { return PatternMatches(p, service); });
    // When no pattern matches, as with an empty list, hiding lets the service through and showing
    // keeps it out.
    return hide ? !matched : matched;
}

bool NewsFilters::SymbolPasses(const QStringList& keys, bool multi, const QSet<QString>& symbols, const QString& symbol)
{
    if (multi)
        return std::any_of(keys.begin(), keys.end(),
                           [&](const QString& k) { return !k.isEmpty() && symbols.contains(k); });
    return symbol.isEmpty() || keys.contains(symbol);
}

bool CNewsSeen::Insert(const QString& service, const QString& seqNo)
{
    QString key = Key(service, seqNo);
    if (m_keys.contains(key)) return false;
    m_keys.insert(key);
    m_order.push_back(std::move(key));
    // Remove leaves the key's queue entry behind, so the queue can outgrow the set; the second
    // bound caps it at 20000 entries.
    while (m_keys.size() > MaxEntries || m_order.size() > size_t(2 * MaxEntries)) {
        m_keys.remove(m_order.front());
        m_order.pop_front();
    }
    return true;
}

void CNewsSeen::Clear()
{
    m_keys.clear();
    m_order.clear();
}
