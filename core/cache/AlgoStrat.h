#pragma once
// CAlgoStrat: the definition of one broker's algorithmic strategy whose values pre-fill
// the strategy's parameters in the algorithmic order windows. Its text is the record
// form ("21=093000~22=160000~63=Medium~"): 21 and 22 start and end times "HHMMSS";
// 8 and 38 integers; 80, 85 and 93 flags; 44, 104 and 105 reals; the rest texts.
#include <QMap>
#include <QString>
#include <QTime>

class CAlgoStrat {
public:
    // Fills the definition from a text in the record form; a malformed field ends the
    // read and keeps the fields before it. False when it stopped at a fault.
    bool ParseText(const QString& text);
    // The text in the record form, fields in tag order.
    QString ToText() const;

    bool Has(int tag) const { return m_fields.contains(tag); }
    QString Text(int tag) const { return m_fields.value(tag); }
    qint32 Int(int tag) const;
    double Real(int tag) const;
    bool Flag(int tag) const { return Int(tag) != 0; }
    // A time of today from "HHMMSS"; invalid when absent or malformed.
    QTime Time(int tag) const;
    QTime StartTime() const { return Time(21); }
    QTime EndTime() const { return Time(22); }
    void Set(int tag, const QString& value) { m_fields.insert(tag, value); }

    QMap<int, QString> m_fields;
};
