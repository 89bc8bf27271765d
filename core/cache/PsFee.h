#pragma once
// CPsFee: one named fee schedule of five amounts: a destination's commission rates ("*"
// the default) or one of the reserved fee values of ".\$JuxFees.dat" ("SecFee",
// "SecRate", "EquityComm", "FutureComm", "OptionsComm"). Kept one a line in the record
// form of core/cache/RecordForm.h.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <map>
#include <memory>
#include <vector>

class CPsFee {
public:
    static constexpr int MaxName = 50;
    static constexpr int MaxRecord = 1023;

    CPsFee() = default;
    CPsFee(const CPsFee& other) = default;
    CPsFee& operator=(const CPsFee& other) = default;
    virtual ~CPsFee() = default;

    // Empty name, every amount 0.
    void Clear();
    // Tag 1 the name, tags 2 to 6 the amounts, in any order; false when the line stopped
    // at a malformed field.
    bool ParseText(QStringView text);
    // "1=name~" when there is a name, then the five amounts with six decimals.
    QString FormatText() const;

    QString m_Name;
    // Of a commission-rate record, in dollars per share: billable, non-billable,
    // add-liquidity rebate, remove-liquidity charge, routed-out charge.
    double m_Amount[5] = {0, 0, 0, 0, 0};
};

// The fee values and the commission rates of ".\$JuxFees.dat" as the program holds them.
struct CFeeSettings {
    bool m_SecFee = false;     // the SEC fee is included
    double m_SecRate = 0;      // dollars per million dollars
    double m_EquityComm = 0;   // equity commission amount
    int m_EquityCommKind = 0;  // its kind: the choice of the fee dialog's list
    double m_FutureComm = 0;   // dollars per side per contract
    double m_OptionsComm = 0;  // dollars per side per contract
    // Commission-rate records by name ("*" the default).
    std::map<QString, std::unique_ptr<CPsFee>> m_commRates;

    void ClearCommRates() { m_commRates.clear(); }
    // The record of the name, else the "*" record, else null.
    CPsFee* FindCommRate(const QString& name) const;

    // A fee file's lines: the reserved records set the values above, the others are the
    // commission-rate records in file order (empty lines skipped).
    void ReadFeeLines(const QStringList& lines, std::vector<CPsFee>& rates);
    // The rates' lines, then the five reserved records.
    QStringList FeeLines(const std::vector<const CPsFee*>& rates) const;
};
