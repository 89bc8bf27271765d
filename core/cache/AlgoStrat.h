#pragma once
// CAlgoStrat: the defaults of one broker strategy, kept by the cache under the key
// broker + "_" + strategy and shown by the strategy panels. Its text form is one line of
// "tag=value~" fields; the tags are the record's own, not the wire's.
#include <QString>

#include "protocol/texts/DateTexts.h"

class CAlgoStrat {
public:
    CAlgoStrat() { Reset(); }

    // Start 09:30:00 and end 16:00:00 today, every number and flag 0, every text empty.
    void Reset();
    // Reads the fields one after another until the end or a malformed field; a field
    // absent keeps its value, an unknown tag is skipped. Numbers are read under the C locale.
    bool ParseText(const QString& text);
    // Times as HHMMSS, numbers when not 0, reals with four decimals (one of kRealMax or more
    // is left out), texts when not empty, then the eight flags always. The line fits kTextMax
    // characters: free texts are cut to kFreeTextMax, '~' and line breaks are left out of every text.
    QString FormatText() const;

    static constexpr int kTextMax = 1023;
    static constexpr int kFreeTextMax = 255;
    static constexpr double kRealMax = 1e15;

    enum class Kind { Time, Int, Flag, Real, Text };
    // The kind of a record tag; false for a tag the record does not hold.
    static bool TagKind(int tag, Kind& kind);
    // Access by record tag (for the panels' tables); a tag of another kind gives 0 or empty.
    qint32 Int(int tag) const;
    double Real(int tag) const;
    bool Flag(int tag) const { return Int(tag) != 0; }
    const QString& Text(int tag) const;
    TimeValue Time(int tag) const;
    void SetInt(int tag, qint32 value);
    void SetReal(int tag, double value);
    void SetText(int tag, const QString& value);
    void SetTime(int tag, TimeValue value);

    TimeValue m_startTime = 0; // 21
    TimeValue m_endTime = 0;   // 22

    qint32 m_minPctVolume = 0; // 6
    qint32 m_maxPctVolume = 0; // 7
    qint32 m_display = 0;      // 8 (CLEARPOOL Max Floor: -1 the order's quantity)
    qint32 m_minCrossQty = 0;  // 71
    qint32 m_minQty = 0;       // 67
    qint32 m_minQtyFirst = 0;  // 100
    qint32 m_finishQty = 0;    // 38
    qint32 m_openQty = 0;      // 106
    qint32 m_closeQty = 0;     // 107
    qint32 m_cleanupQty = 0;   // 111
    qint32 m_postQty = 0;      // 112
    qint32 m_refillQty = 0;    // 113
    qint32 m_blockLimit = 0;   // 114

    qint32 m_preOpen = 0;       // 78
    qint32 m_crossOnly = 0;     // 79
    qint32 m_allowPost = 0;     // 80
    qint32 m_buyBack = 0;       // 83
    qint32 m_auctionOnly = 0;   // 92
    qint32 m_mustFinish = 0;    // 93
    qint32 m_singleFill = 0;    // 84
    qint32 m_excludeBlocks = 0; // 85

    double m_targetPctVolume = 0;  // 44
    double m_auctionPct = 0;       // 88
    double m_lowerTargetPct = 0;   // 89
    double m_upperTargetPct = 0;   // 90
    double m_pegOffset = 0;        // 68
    double m_discretion = 0;       // 69
    double m_speedPrice = 0;       // 72
    double m_speedTarget = 0;      // 73
    double m_wouldPrice = 0;       // 74
    double m_wouldPct = 0;         // 95
    double m_lowerPrice = 0;       // 86
    double m_upperPrice = 0;       // 87
    double m_ialOffset = 0;        // 99
    double m_maxBuyImbalance = 0;  // 104
    double m_maxSellImbalance = 0; // 105
    double m_referencePrice = 0;   // 110

    QString m_reserved;      // 23: kept, shown by no panel
    QString m_custom;        // 29: Custom, Strategy Config, SMART's excluded venues
    QString m_urgency;       // 63: urgency or aggression
    QString m_scaling;       // 75
    QString m_crossPrice;    // 76: Cross Limit Price or Peg To
    QString m_mode;          // 24
    QString m_auction;       // 77
    QString m_venue;         // 81
    QString m_settlement;    // 82
    QString m_openPart;      // 53
    QString m_closePart;     // 54
    QString m_positMarket;   // 91
    QString m_wouldUnit;     // 94
    QString m_ialIndex;      // 96
    QString m_ialStart;      // 97
    QString m_ialOffsetUnit; // 98
    QString m_finishDay;     // 101
    QString m_residualRisk;  // 102
    QString m_cashLimit;     // 103
    QString m_cleanupType;   // 108
    QString m_tracking;      // 109
};
