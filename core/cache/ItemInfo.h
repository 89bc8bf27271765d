#pragma once
// CItemInfo: an aggregate of cached positions: one per account, per account group, per
// symbol ("SYM-E") and per underlying and account (a hedge aggregate, "IBM-ACC1"). Its
// sums are in the account's currency; Recalculate rebuilds them from its positions.
//
// Positions are shared: the same record stands in its account's aggregate, its group's,
// a hedge aggregate and a symbol aggregate at once, and goes with the last of them.
#include <QString>
#include <memory>
#include <vector>

#include "core/cache/PositionItemEx.h"

class CAcctItem;
class CBaseCache;
class CQuoteInfo;

class CItemInfo {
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
    CAcctItem* m_acct; // not owned; null when the cache does not hold the account
    QString m_key1;
    QString m_key2;
    std::vector<PositionPtr> m_positions;
    bool m_autoHedge = false;
    bool m_symbolAggregate = false; // its positions point back at it

    // Sums, in the account's currency.
    double m_hedgeQty = 0; // shares of the underlying that the positions amount to
    double m_marketValue = 0;
    double m_longValue = 0;
    double m_shortValue = 0;
    double m_exposure = 0; // sum of |market value|
    double m_unrealized = 0;
    double m_realized = 0;
    double m_dollarsBot = 0;
    double m_dollarsSld = 0;
    qint64 m_netQty = 0;
    qint64 m_sharesBot = 0;
    qint64 m_sharesSld = 0;
    int m_openPositions = 0; // positions whose current position is not 0
    // Three option values of each position's quote record, times its quantity, contract
    // multiplier and currency rate (equity and option positions).
    double m_optionTotals[3] = {0, 0, 0};

private:
    void Add(const CPositionItemEx& position, double value, double unrealized, double rate);
};
