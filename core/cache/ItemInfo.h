#pragma once
// CItemInfo: an aggregate of cached positions: one per account, per account group, per
// symbol ("SYM-E") and per underlying and account (a hedge aggregate, "IBM-ACC1"). Its
// sums are in the account's currency; Recalculate rebuilds them from its positions.
//
// Positions are shared: the same record stands in its account's aggregate, its group's,
// a hedge aggregate and a symbol aggregate at once, and goes with the last of them.
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "core/cache/CacheContainers.h"
#include "core/cache/PositionItemEx.h"

class CAcctItem;
class CBaseCache;
class CQuoteInfo;

// What a rebuild checks of an aggregate when it first meets it, in the cache line of its sums.
struct CItemHead {
    // The generation of the valuations whose rebuild summed this aggregate (symbol and hedge aggregates).
    quint32 m_sumGeneration = 0;
    bool m_autoHedge = false;
};

// The sums of an aggregate, in the account's currency.
struct CItemSums {
    double m_hedgeQty = 0; // shares of the underlying that the positions amount to
    double m_marketValue = 0;
    double m_longValue = 0;
    double m_shortValue = 0;
    double m_exposure = 0; // sum of |market value|
    double m_unrealized = 0;
    double m_realized = 0;
    qint64 m_netQty = 0;
    int m_openPositions = 0; // positions whose current position is not 0
    // Three option values of each position's quote record, times its quantity, contract
    // multiplier and currency rate (equity and option positions).
    double m_optionTotals[3] = {0, 0, 0};

    // One position's values into the sums.
    void Add(const CPositionItemEx& p, const struct CPositionValuation& v, double value, double unrealized,
             double rate);
};

// Aligned to a pair of cache lines: its head and sums are read and written together.
class alignas(128) CItemInfo : public CItemHead, public CItemSums {
public:
    using PositionPtr = std::shared_ptr<CPositionItemEx>;

    // key1: the symbol, the hedge symbol or the account; key2: the account (or empty).
    CItemInfo(CBaseCache* cache, CAcctItem* acct, const QString& key1, const QString& key2 = QString());
    ~CItemInfo();
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;

    // writeValues: each position's market value is written; fileSymbols: each position is
    // filed in its symbol aggregate (which takes its values) and its |market value| added
    // to the cache total. A marked hedge aggregate then sends its hedge order. The third
    // argument is the timer's (passed on unchanged, unused by the sums).
    void Recalculate(int writeValues, int fileSymbols, int hedgeArg);
    // The per-position step and the exposure check: the places where the risk rules of
    // the order checks cancel opening orders of the account; nothing of their own yet.
    void RecalcPosition(CPositionItemEx& position) {}
    void CheckExposure() {}

    // Sums of a symbol aggregate are reset by the cache before the rebuild; its list stays.
    void ResetSums();
    void AddPosition(const PositionPtr& position) { m_positions.push_back(position); }
    // The first position of the list with that symbol and instrument (and account when not empty).
    CPositionItemEx* Find(QStringView sym, char instrument, QStringView acct = {}) const;
    bool Contains(const CPositionItemEx* position) const;

    CBaseCache* m_cache;
    CAcctItem* m_acct; // not owned; null when the cache does not hold the account (an account
                       // aggregate takes it afresh at each recalculation)
    QString m_key1;
    QString m_key2;
    std::vector<PositionPtr> m_positions;
    bool m_symbolAggregate = false;  // its positions point back at it
    bool m_accountAggregate = false; // the aggregate of the account m_key1

private:
    // An account aggregate's record as found at the accounts' version, and its currency's id.
    quint64 m_acctVersion = 0;
    QString m_currencyText;
    int m_currencyId = -1;
};

// What the positions of one symbol and instrument share when they are valued: the price,
// the contract multiplier, the option values and the currency, read from the cache once
// per rebuild (or per recalculation outside a rebuild) however many accounts hold it.
struct alignas(64) CPositionValuation {
    // What the sums read, in the first cache line.
    quint32 generation = 0;
    int currency = 0;
    double price = 0; // 0: no price from the quote record (the position's close price then)
    double multiplier = 1;
    double hedgeMultiplier = 1; // of the hedge quantity: the multiplier of an option, 1 for shares
    double optionValues[3] = {0, 0, 0};
    bool hedged = false; // an equity or option: in the option totals and the hedge quantity
    char instrument = 'E';
    QString sym;
    // The quote record as found at the generation of the cache's quote records, and the
    // versions of the records and the symbols' currencies that the currency was read at.
    const CQuoteInfo* quote = nullptr;
    quint64 quoteGeneration = 0;
    quint64 currencyQuotes = 0;
    quint64 currencyVersion = 0;
};

class CPositionValuations {
public:
    explicit CPositionValuations(CBaseCache& cache) : m_cache(cache) {}
    // The entry of a position (its index is kept on the position), read afresh once per generation.
    const CPositionValuation& Of(CPositionItemEx& position)
    {
        const int at = position.m_valuation;
        if (at >= 0 && at < int(m_entries.size()) && m_entries[size_t(at)].generation == m_generation)
            return m_entries[size_t(at)];
        return Refresh(position);
    }
    void Prefetch(const CPositionItemEx& position) const
    {
        const int at = position.m_valuation;
        if (at >= 0 && at < int(m_entries.size())) __builtin_prefetch(&m_entries[size_t(at)]);
    }
    // An account's currency ("USD" without an account), and the rate from an entry's currency into it.
    int AccountCurrency(const CAcctItem* acct);
    double Rate(int currency, int accountCurrency)
    {
        return currency == accountCurrency ? 1.0 : CrossRate(currency, accountCurrency);
    }
    // The values and rates are read again from here on.
    void NextGeneration();
    void BeginRebuild()
    {
        NextGeneration();
        m_autoHedgesMet.clear();
        m_values.clear();
        m_marked.clear();
        m_hedgeOrderInPass = false;
        m_inRebuild = true;
    }
    void EndRebuild() { m_inRebuild = false; }
    // Starts fetching the quote records that the entries will read again.
    void PrefetchQuotes() const;
    bool InRebuild() const { return m_inRebuild; }
    quint32 Generation() const { return m_generation; }
    // The hedge aggregates summed in the rebuild under way, in the order first met, and
    // those of them marked for an automatic hedge when met.
    std::vector<CItemInfo*> m_hedgesSummed;
    std::vector<CItemInfo*> m_autoHedgesMet;
    // What the pass over the accounts' positions leaves for the rest of the rebuild: each
    // position's |market value|, the positions marked changed, and whether an aggregate sent
    // an automatic hedge order in the pass (which may run other work: the lists may be stale).
    std::vector<std::pair<CPositionItemEx*, double>> m_values;
    std::vector<std::shared_ptr<CPositionItemEx>> m_marked;
    bool m_hedgeOrderInPass = false;
    // The account aggregates in the order of the cache's map, as at the map's version.
    std::vector<CItemInfo*> m_accountsInPass;
    quint64 m_accountsVersion = 0;

private:
    static constexpr int RateSlots = 16; // currencies with cached rates
    const CPositionValuation& Refresh(CPositionItemEx& position);
    double CrossRate(int currency, int accountCurrency);
    int CurrencyId(const QString& code);

    CBaseCache& m_cache;
    std::vector<CPositionValuation> m_entries;
    CTextMap<int> m_index;
    QStringList m_currencies;
    double m_rates[RateSlots * RateSlots];
    quint32 m_generation = 1;
    bool m_inRebuild = false;
};
