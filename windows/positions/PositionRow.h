#pragma once
// CPositionRow: one row of the position windows: a cached position, a spread group that the
// window computes from its legs (and whose position record it owns), a spread leg that the
// cache keeps (core/cache's CPosRow), the total row, or a blank row the trader inserted.
#include <QString>
#include <memory>

#include "core/cache/PositionItemEx.h"

class CItemInfo;
class CPosRow;
class CQuoteInfo;

// What one row adds to the totals, kept so that one row's change can replace its share
// without walking every row again.
struct CPosTotalShare {
    enum Field {
        Position, DayPosition, Executions, TotalQty, Unreal, Fees, TotalPnl, NetPnl, Exposure, DayExposure,
        DailyPnl, Value, BpUsed, PctOfPort, PosDelta, PosGamma, PosTheta, DeltaExp, SharesBot, DollarsBot,
        SharesSld, DollarsSld, Real, OpeningPosition, TicketsBot, TicketsSld, SharesSldLong, DollarsSldLong,
        SharesSldShort, DollarsSldShort, Locate, Cost, RealNc, UnrealNc, TotalNc, NetNc, BpUsedNc,
        Weight,       // |position|
        WeightedGain, // |position| x profit per share
        LevExposure,  // |exposure| of a row whose account has a value
        LevDeltaExp,  // |delta exposure| of the same
        Unvalued,     // 1 for a row whose money is not valued (a contract without its point value)
        FieldCount
    };
    double m_value[FieldCount] = {};
    const CItemInfo* m_account = nullptr; // the aggregate whose value the leverage divides by
};

class CPositionRow {
public:
    CPositionRow() = default;
    // Copies flags, texts and pointers; the copy shares the position record and owns none.
    CPositionRow(const CPositionRow& other);
    CPositionRow& operator=(const CPositionRow&) = delete;
    virtual ~CPositionRow() = default;

    // List index -1, flags clear, texts empty; the pointers stay.
    void Reset();
    // A spread group row of the account with a position record of its own (instrument 'O').
    void MakeSpreadGroup(const QString& spreadKey, const QString& acct, const QString& sym);
    // The total row's own record.
    void MakeTotal();

    // A row shows values only with a position record whose symbol is set.
    bool HasPosition() const { return m_position && !m_position->m_Sym.isEmpty(); }
    bool OwnsPosition() const { return m_ownPosition != nullptr; }

    int m_listIndex = -1;
    bool m_shown = false;
    bool m_hidden = false;
    bool m_spreadGroup = false;
    bool m_leg = false;
    bool m_expanded = false;
    bool m_insertMark = false;
    bool m_markBelow = false;

    QString m_qualifiedSymbol;
    QString m_groupId;
    QString m_boGroupId;
    QString m_extraText;
    QString m_currency;
    QString m_acctDescription;
    QString m_spreadKey;

    const CQuoteInfo* m_quote = nullptr;   // not owned
    CPositionItemEx* m_position = nullptr; // owned only by spread group and total rows
    CItemInfo* m_aggregate = nullptr;      // not owned
    CPosRow* m_legRecord = nullptr;        // a leg row's record in the cache (its executions); not owned

    // The share this row last added to the totals (CPosTotals).
    CPosTotalShare m_totalShare;
    qint8 m_totalKind = 0; // 0 not counted; CPosTotals::Counted, CPosTotals::CountedHidden

private:
    std::unique_ptr<CPositionItemEx> m_ownPosition;
};
