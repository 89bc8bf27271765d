#pragma once
// CPositionItemEx: the cached position of one account in one symbol: the position
// item as the data server reports it, and what the workstation derives from it (the
// current position, the day's net, averages, the market value and its share).
#include "protocol/accounts/PositionMsgs.h"

class CItemInfo;

class CPositionItemEx : public CPositionItem {
public:
    // Bits of m_exFlags.
    static constexpr quint32 SpreadLeg = 0x1;

    CPositionItemEx() = default;
    explicit CPositionItemEx(const CPositionItem& item);
    CPositionItemEx(const CPositionItemEx&) = delete;
    CPositionItemEx& operator=(const CPositionItemEx&) = delete;
    ~CPositionItemEx() override = default;

    // The server's values of another record (what the workstation derives stays).
    void CopyValues(const CPositionItemEx& other);
    void UpdateFrom(const CPositionItem& item);
    // Every position field that an update carries; the instrument is the update's routing part's.
    void UpdateFrom(const CPositionMsg& msg);
    // Current position, day's net, tickets and averages; sets the changed mark.
    void RecalcTotals();
    // Brings the derived values up to date before the record is copied out.
    void Refresh() { RecalcTotals(); }

    // The update message of a position item (the automation events, the snapshot).
    static void ToMsg(const CPositionItem& item, CPositionMsg& msg);

    // Counts the changed marks set by any position (RecalcTotals, CopyValues): the marks
    // to clear are known while it stays unchanged.
    static quint64 MarkCount();

    // What the totals read of a position, in one cache line: the current position and
    // copies of the server's close price, cost and realised profit (made by RecalcTotals),
    // and what the totals write; the share follows in the line next to it.
    alignas(128) qint32 m_position = 0; // OpeningPosition + SharesBot - SharesSld
    qint16 m_acctCurrency = -1;         // the valuations' id of the account's currency, from its last recalculation
    bool m_changed = false;
    qint32 m_valuation = -1; // the cache's valuation entry of the symbol
    double m_close = 0;
    double m_cost = 0;
    double m_real = 0;
    double m_marketValue = 0; // in the account's currency, written by CItemInfo::Recalculate
    // The symbol and hedge aggregates the position is filed in (kept by those aggregates).
    CItemInfo* m_symbolTotal = nullptr;
    CItemInfo* m_hedgeTotal = nullptr;
    double m_share = 0; // |market value| in percent of the cache total

    qint32 m_dayNet = 0; // SharesBot - SharesSld
    qint32 m_tickets = 0;
    double m_avgBot = 0;
    double m_avgSld = 0;
    quint32 m_exFlags = 0;
};
