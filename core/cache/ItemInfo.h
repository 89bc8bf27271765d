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
class CLocalAcctInfo;
class CSymItem;

// The station's pricing and monitor settings that the account sums read (the settings set them).
struct CItemPricing {
    int m_equityMarkMode = 0;     // 2: the last price values equities
    int m_optionMarkMode = 0;     // 1: the option mark price values options
    int m_optionCloseSource = 0;  // the close of an option's day: 0 the quote's, 1 the position's
    bool m_valueWithoutPrice = false; // an open position without a price is valued at its cost
    bool m_riskMonitors = true;   // the limits the server sends are enforced: the three account monitors
                                  // and the profit-and-loss order rules
    bool m_daySession = true;     // day, else night, buying power governs (CGlobal::UpdateDaySession: the
                                  // login's market hours)
};

// The account sums that the order checks read, with their reset values.
struct CItemValues {
    qint32 m_SharesBot = 0;
    qint32 m_SharesSld = 0;
    qint32 m_SharesTraded = 0;
    qint32 m_SharesSldLong = 0;
    qint32 m_SharesSldShort = 0;
    qint32 m_AbsPosition = 0;
    qint32 m_NetPosition = 0;
    qint32 m_TicketsBot = 0;
    qint32 m_TicketsSld = 0;
    qint32 m_TicketsSldLong = 0;
    qint32 m_TicketsSldShort = 0;
    qint32 m_AbsOpeningPosition = 0;
    qint32 m_LongShares = 0;
    qint32 m_ShortShares = 0;
    // Positions of the last pass whose money is not valued (CPositionItemEx::Unvalued): the
    // aggregate's money leaves them out, so it is no whole account's figure.
    qint32 m_UnvaluedPositions = 0;
    double m_DollarsBot = 0;
    double m_DollarsSld = 0;
    double m_DollarsSldLong = 0;
    double m_DollarsSldShort = 0;
    double m_Real = 0;
    double m_Unreal = 0;
    double m_TotalPnl = 0;
    double m_LongValue = 0; // cost of the long positions
    double m_ShortValue = 0; // cost of the short positions
    double m_GrossValue = 0;
    double m_NetValue = 0;
    double m_Leverage = 0;
    double m_AvgGainPerShare = 0;
    double m_AvgValuePerShare = 0;
    double m_AccountValue = 0;
    double m_BpUsed = 0;
    double m_BpUsedRatio = 0;
    double m_PeakBpUsed = 0;
    double m_BpRemaining = -1; // -1: not computed
    double m_DayBp = -1;
    double m_NightBp = -1;
    double m_FloatBp = -1;
    double m_ExposureRemaining = -1;
    double m_DayPnl = 0;
    double m_Delta = 0;
    double m_Gamma = 0;
    double m_Theta = 0;
    double m_MarginBp = -1;
    double m_MarginRelease = 0;
    double m_DeltaDollars = 0;
    double m_DeltaDollarsRatio = 0;
    double m_DeltaQty = 0;
    double m_EquityRatio = 0;
    double m_RealNative = 0;
    double m_UnrealNative = 0;
    double m_TotalPnlNative = 0;
    double m_BpUsedNative = 0;
};

// What a rebuild checks of an aggregate when it first meets it, in the cache line of its sums.
struct CItemHead {
    // The generation of the valuations whose rebuild summed this aggregate (symbol and hedge aggregates).
    quint32 m_sumGeneration = 0;
    bool m_autoHedge = false;
    double m_hedgeQtyBefore = 0; // the hedge quantity before the pass that summed it last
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
class alignas(128) CItemInfo : public CItemHead, public CItemSums, public CItemValues {
public:
    using PositionPtr = std::shared_ptr<CPositionItemEx>;

    // key1: the symbol, the hedge symbol or the account; key2: the account (or empty).
    CItemInfo(CBaseCache* cache, CAcctItem* acct, const QString& key1, const QString& key2 = QString());
    ~CItemInfo();
    CItemInfo(const CItemInfo&) = delete;
    CItemInfo& operator=(const CItemInfo&) = delete;

    // writeValues (recompute): each position's market value is written, and an account
    // aggregate re-prices its positions and rebuilds its account sums, buying power and risk
    // monitors; fileSymbols (add to symbol totals): each position is filed in its symbol
    // aggregate (which takes its values) and its |market value| added to the cache total. A
    // marked hedge aggregate then sends its hedge order; an account aggregate's automatic
    // hedge is checked whatever the flags say, forced by the third argument.
    void Recalculate(int writeValues, int fileSymbols, int hedgeArg);
    // Every sum and flag to its reset value, the account forgotten, the monitors armed, the
    // list emptied (a position goes with its last holder).
    void Reset();
    // One position's stored values into this aggregate's account sums (symbol aggregates).
    void AddPosition(const CPositionItemEx& position, const CSymItem* futures, const CQuoteInfo* quote, double rate);
    // The position's fees from the cached executions, then its net profit and loss.
    void CalcPositionFees(CPositionItemEx& position);
    // Cancels the account's opening equity orders once the buying power is used up.
    void CheckBuyingPowerUsed();
    void ComputeWeights();
    void CheckMaxLoss();
    void CheckMinBalance();
    void CheckLossFromMaxProfit();
    // The account's base value: MaintExcess with Flags3 0x8000000, else NetLiq.
    static double BaseValue(const CAcctItem& account);
    // Bid of a long position, ask of a flat or short one when positive, else ClosePrice when positive, else 0.
    static double GetMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position);
    // The mid when bid and ask are positive, else the ask of a flat or short position and the bid of a long one.
    static double GetOptionMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position);
    static CItemPricing& Pricing();
    // The per-position step (nothing of its own yet) and the exposure check after a
    // position update: the account's opening orders go once its buying power is used up.
    void RecalcPosition(CPositionItemEx& position) {}
    void CheckExposure() { CheckBuyingPowerUsed(); }
    // A marked aggregate hedges when the station offers it, no hedge of it runs, its account trades
    // equities, its hedge symbol has a quote, and its quantity moved by more than one share in the
    // pass (forced: the trader has just switched its hedging on).
    bool HedgeDue(bool force, const CQuoteInfo* quote) const;

    // Sums of a symbol aggregate (the account sums too) are reset by the cache before the rebuild; its list stays.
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
    qint32 m_maxSeqNo = 0;           // an account aggregate's highest order sequence number

    quint8 m_BelowMinBalance = 0;
    // The monitors that may still warn; each is cleared when it warns, re-armed by Reset.
    quint8 m_MaxLossArmed = 1;
    quint8 m_MinBalanceArmed = 1;
    quint8 m_LossFromMaxProfitArmed = 1;
    quint8 m_ValuesComplete = 0; // every position priced and every rate known in the last pass
    quint8 m_HedgeInProgress = 0;
    double m_PeakPnl = 0; // the day's highest profit the loss-from-maximum-profit monitor measures from
    QString m_HedgeSymbol;
    QString m_HedgeAccount;

private:
    // Empties the list, unfiling the positions from this aggregate.
    void ReleasePositions();
    // The account pass of Recalculate (the aggregate's account is set).
    void SumAccount(bool recompute, bool addToSymbolTotals);
    void SumBuyingPower(double base);
    // Raises a monitor's warning when armed and the account's action changes its status.
    void RaiseMonitor(quint8& armed, char action, const QString& text, const QString& title, int kind);
    bool MonitorsOpen() const;
    // The account's record of the day's highs (created on first use).
    CLocalAcctInfo& DayRecord();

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
    // A futures contract whose point value nothing gives (CBaseCache::FuturesPointValueUnknown):
    // its money is not valued (multiplier 0) and its account's values are not complete.
    bool unvalued = false;
    char instrument = 'E';
    // The marks of a long and of a short position for the unrealised profit and loss, as the
    // account sums take them (0: none from the quote record; a share's close price then).
    double longMark = 0, shortMark = 0;
    QString sym;
    // The quote record as found at the generation of the cache's quote records, and the
    // versions of the records and the symbols' currencies that the currency was read at.
    const CQuoteInfo* quote = nullptr;
    quint64 quoteGeneration = 0;
    quint64 currencyQuotes = 0;
    quint64 currencyVersion = 0;
    QString quoteCurrency; // the quote record's currency text that was read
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
    // known is cleared when the pair has no quote (the rate then reads 1.0).
    double Rate(int currency, int accountCurrency, bool* known = nullptr)
    {
        return currency == accountCurrency ? 1.0 : CrossRate(currency, accountCurrency, known);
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
    double CrossRate(int currency, int accountCurrency, bool* known);
    int CurrencyId(const QString& code);

    CBaseCache& m_cache;
    std::vector<CPositionValuation> m_entries;
    CTextMap<int> m_index;
    QStringList m_currencies;
    double m_rates[RateSlots * RateSlots];
    bool m_ratesKnown[RateSlots * RateSlots];
    quint32 m_generation = 1;
    bool m_inRebuild = false;
};
