#pragma once
// CStagedOrder: a prepared order kept as numbered fields (tags 1 to 70) that windows stage
// before they send, and its one-line text form: each field as tag, "=", value and "~". Integer
// fields are always written, other numbers only when not 0, texts only when not empty.
#include <QString>
#include <array>

class CStagedOrder {
public:
    // The tags the order windows read by name.
    enum Tag : int {
        SendFlag = 1,
        Qty = 2,
        PriceText = 13,
        Acct = 14,
        Sym = 17,
        Dest = 18,
        PriceKind = 24,
        Offset = 25,
        StopPrice = 26,
        TypeText = 27,
        TifText = 28,
    };
    static constexpr int MaxTag = 70;
    // The longest value a field of the text form may have.
    static constexpr int MaxValueLength = 1024;

    enum class Kind { None, Int, Long, Double, Text, DateTime };
    static Kind KindOf(int tag);

    CStagedOrder() { Reset(); }

    // Every number 0, every text empty, the time in force "DAY".
    void Reset();
    QString FormatText() const;
    // Reads the fields of a text form into their places (unknown tags are skipped). False when
    // the walk stopped at a malformed field; the fields read before it stay.
    bool ParseText(QStringView text);

    qint64 Int(int tag) const { return Valid(tag) ? m_ints[size_t(tag)] : 0; }
    double Double(int tag) const { return Valid(tag) ? m_doubles[size_t(tag)] : 0; }
    QString Text(int tag) const { return Valid(tag) ? m_texts[size_t(tag)] : QString(); }
    void SetInt(int tag, qint64 value);
    void SetDouble(int tag, double value);
    void SetText(int tag, const QString& value);

    bool operator==(const CStagedOrder&) const = default;

private:
    static bool Valid(int tag) { return tag >= 1 && tag <= MaxTag; }
    std::array<qint64, MaxTag + 1> m_ints{};
    std::array<double, MaxTag + 1> m_doubles{};
    std::array<QString, MaxTag + 1> m_texts;
};
