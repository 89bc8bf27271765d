#pragma once
// COrderFix: the broker-algorithm parameters of an equity order that travel as
// tag=value| pairs in its Fix1 and Fix2 texts; the cache keeps one per order record id.
#include <QString>

class COrderFix {
public:
    COrderFix() = default;

    // Flag off, every number 0, every text empty.
    void Reset();
    // Reads the pairs of Fix1 followed by Fix2 into the record; fields not named keep
    // their values, unknown tags are skipped, a malformed pair ends the reading. Numbers read
    // as atoi and atof read them (a number that is not finite as 0); only the first 1023
    // characters are read.
    bool ParseTags(const QString& text);
    // The record as tag=value| pairs in the fixed tag order (numbers when non-zero, texts when
    // not empty, the IAL offset whenever the flag is set): up to 250 characters into first, the
    // rest into second (second is left alone when all fits into first).
    void FormatTags(QString& first, QString& second) const;

    bool m_sendZeroOffset = false;
    qint32 m_minQtyFirst = 0; // 6019
    qint32 m_openQty = 0;     // 9310
    qint32 m_closeQty = 0;    // 9311
    qint32 m_cleanupQty = 0;  // 9313
    qint32 m_postQty = 0;     // 9144
    qint32 m_refillQty = 0;   // 9116
    qint32 m_blockLimit = 0;  // 9117
    double m_iWouldPct = 0;   // 6035
    double m_ialOffset = 0;   // 6028
    double m_itgValueA = 0;   // 6040
    double m_itgValueB = 0;   // 6039
    double m_refPrice = 0;    // 9146
    QString m_iWouldUnit;     // 6033
    QString m_ialIndex;       // 6022
    QString m_ialStart;       // 6027
    QString m_ialOffsetUnit;  // 6029
    QString m_dayChoice;      // 6021
    QString m_riskChoice;     // 6137
    QString m_neutrality;     // 6037
    QString m_cleanupType;    // 9312
    QString m_tracking;       // 9145
};
