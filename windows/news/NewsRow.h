#pragma once
// CNewsRow and the headline list's filters: one listed headline, the service patterns, the
// symbol tests and the set of headlines already listed. A headline is known by its service and
// sequence number together (two services number their stories independently); the set is
// bounded and forgets its oldest entries first.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>

class CNewsRow {
public:
    virtual ~CNewsRow() = default;
    // Every non-empty key followed by ", ", the last ", " removed, cut to 250 characters.
    static QString BuildSymbolText(const QStringList& keys);

    bool m_hot = false;
    QString m_service;
    QString m_date;
    QString m_seqNo;
    QString m_time; // 14 digits
    QString m_text;
    QStringList m_keys;
    QString m_symbolsText;
};

namespace NewsFilters {
// One pattern: "*" first matches everything; "AB*" the services that begin with AB; else the
// whole service; letter case ignored.
bool PatternMatches(const QString& pattern, const QString& service);
// Off: every service. Otherwise with hide, the services no pattern matches; without, those one does.
bool ServiceAllowed(const QString& service, bool filterOn, const QStringList& patterns, bool hide);
// Multiple-symbol mode: some non-empty key in the set. Single: the symbol among the keys, or no
// symbol at all.
bool SymbolPasses(const QStringList& keys, bool multi, const QSet<QString>& symbols, const QString& symbol);
} // namespace NewsFilters

class CNewsSeen {
public:
    static constexpr int MaxEntries = 10000;
    // False when the headline is already known; otherwise it is entered.
    bool Insert(const QString& service, const QString& seqNo);
    bool Contains(const QString& service, const QString& seqNo) const { return m_keys.contains(Key(service, seqNo)); }
    void Remove(const QString& service, const QString& seqNo) { m_keys.remove(Key(service, seqNo)); }
    void Clear();
    int Size() const { return int(m_keys.size()); }

private:
    static QString Key(const QString& service, const QString& seqNo) { return service + QChar(0x1F) + seqNo; }
    QSet<QString> m_keys;
    std::deque<QString> m_order; // oldest first; may name keys already removed
};
