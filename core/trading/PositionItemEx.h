#pragma once
// CPositionItemEx: the cached position of one account in one symbol: the position
// item as the data server reports it, its totals (current position, day's net, tickets,
// averages), the values that the account aggregate and the position windows derive and
// store here, and a copy of the nine money values last reported by the server.
//
// The live money fields are what the aggregate converted into the account's currency
// (and per contract); the saved server values (m_Native...) stay as received.
#include "protocol/accounts/PositionMsgs.h"

class CItemInfo;

// What a position record derives and keeps beside its wire fields: the totals, the values
// the account aggregate writes, and the money values the server last reported.
struct CPositionDerived {
    // The values the aggregate's pass writes, back to 0 (the fees stay: CalcPositionFees sets them).
    void ClearWrittenValues();

    // Totals.
    bool m_totalsComputed = false;
    qint32 m_dayNet = 0; // SharesBot - SharesSld
    qint32 m_tickets = 0;
    qint32 m_totalShares = 0;
    double m_avgPrice = 0;
    double m_avgBot = 0;
    double m_avgSld = 0;
    double m_avgSldLong = 0;
    double m_avgSldShort = 0;

    // Values the account aggregate writes (CItemInfo::Recalculate, CalcPositionFees, ComputeWeights).
    double m_RealNative = 0;
    double m_Unreal = 0;
    double m_UnrealNative = 0;
    double m_TotalPnl = 0;
    double m_TotalPnlNative = 0;
    double m_NetPnl = 0;
    double m_NetPnlNative = 0;
    double m_Fees = 0;
    double m_CostValue = 0;
    double m_DayCostValue = 0;
    double m_BpUsed = 0;
    double m_BpUsedNative = 0;
    double m_GainPerShare = 0;
    double m_OffBestPerShare = 0;
    double m_DayPnl = 0;
    double m_BuyVsVwap = 0;
    double m_SellVsVwap = 0;
    double m_ChangeFromAvgPct = 0;
    double m_Delta = 0;
    double m_Gamma = 0;
    double m_Theta = 0;
    double m_DeltaDollars = 0;
    double m_DeltaQty = 0;
    double m_CostWeight = 0;
    double m_DeltaDollarsWeight = 0;

    // The money values as the server last reported them, in the symbol's currency.
    double m_NativeReal = 0;
    double m_NativeDollarsBot = 0;
    double m_NativeDollarsSld = 0;
    double m_NativeDollarsSldLong = 0;
    double m_NativeDollarsSldShort = 0;
    double m_NativePositionCost = 0;
    double m_NativeDayPositionCost = 0;
    double m_NativeMarginReq = 0;
    double m_NativeMarginRelease = 0;
};

class CPositionItemEx : public CPositionItem, public CPositionDerived {
public:
    // Bits of m_exFlags.
    static constexpr quint32 SpreadLeg = 0x1;
    // A futures contract whose point value nothing gives: its money is per point, not dollars,
    // and the windows leave it out (written by the account aggregate's pass).
    static constexpr quint32 Unvalued = 0x2;

    CPositionItemEx() = default;
    // Reset, the wire fields, the server values saved, the totals.
    explicit CPositionItemEx(const CPositionItem& item);
    // A full copy of the record; the cache's filing (aggregates, valuation, change mark) is not copied.
    CPositionItemEx(const CPositionItemEx& other);
    CPositionItemEx& operator=(const CPositionItemEx&) = delete;
    ~CPositionItemEx() override = default;

    // Every added field 0, then the wire reset (texts empty, numbers 0, instrument 'E').
    void Reset();
    // All wire fields; totals, derived and saved values stay.
    void CopyWireFields(const CPositionItem& item);
    // The nine money values of an entry or an update, as the server reported them.
    void SaveServerValues(const CPositionItem& item);
    void SaveServerValues(const CPositionMsg& msg);
    // The saved values back into the live money fields.
    void RestoreServerValues();
    // The update message of this position: the money values live, or the saved server values.
    void ToPositionMsg(CPositionMsg& msg, bool useSaved) const;
    // The wire item with the server's own money values (what local clients are given).
    CPositionItem ServerItem() const;

    // The server's values of another record (what the workstation derives stays).
    void CopyValues(const CPositionItemEx& other);
    // Wire fields and saved server values of an entry or an update (the instrument is the
    // update's routing part's).
    void UpdateFrom(const CPositionItem& item);
    void UpdateFrom(const CPositionMsg& msg);
    // Current position, day's net, tickets, shares and averages; sets the changed mark.
    void RecalcTotals();
    // Brings the totals up to date before the record is copied out, from the server's
    // values (the converted live values stay).
    void Refresh();

    // The update message of a position item (the automation events, the snapshot).
    static void ToMsg(const CPositionItem& item, CPositionMsg& msg);

    // Counts the changed marks set by any position (RecalcTotals, CopyValues): the marks
    // to clear are known while it stays unchanged.
    static quint64 MarkCount();

    // The average cost (PositionCost / -current position); 0 when flat.
    double AvgPrice() const { return m_avgPrice; }

    // What the cache's totals read of a position, in one cache line: the current position and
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

    quint32 m_exFlags = 0;
};
