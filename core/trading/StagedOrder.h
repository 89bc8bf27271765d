#pragma once
// CStagedOrder: a prepared parent order kept as numbered fields (tags 1 to 70) that windows
// stage before they send, and its one-line text form: each field as tag, "=", value and "~".
// Every number and flag is written (doubles nudged by 1e-15 so that a value on a rounding
// boundary rounds up), texts only when not empty, times of day as "HHMMSS" only when set. The
// reader takes that form and the older one that left zero doubles out.
#include <QString>
#include <QStringView>
#include <array>

class CDeskStageOrder;

class CStagedOrder {
public:
    enum Tag : int {
        Selected = 1,
        Qty = 2,
        RefreshInterval = 3,
        PingInterval = 4,
        PctPerSlice = 5,
        MinPctVolume = 6,
        MaxPctVolume = 7,
        Display = 8,
        Duration = 9,
        Premium = 10,
        Ratio = 11,
        CashComponent = 12,
        PriceText = 13,
        Acct = 14,
        PairId = 15,
        SideText = 16,
        Sym = 17,
        Dest = 18,
        Strategy = 19,
        AggressionText = 20,
        StartTime = 21,
        EndTime = 22,
        PegText = 23,
        PriceBase = 24,
        PriceOffset = 25,
        QualifierPrice = 26,
        PriceQualifier = 27,
        Tif = 28,
        User = 29,
        TempId = 30,
        SpareNumber = 31,
        QtyPct = 32,
        PriceTolerance = 33,
        IgnorePrintsSize = 34,
        IgnorePrintsPct = 35,
        QtyToleranceSize = 36,
        MarketStructure = 37,
        OrderCompletion = 38,
        Auction = 39,
        QtyTolerancePct = 40,
        SizeLow = 41,
        SizeMax = 42,
        Tilt = 43,
        TargetPctVolume = 44,
        TargetPrice = 45,
        ReactPrice = 46,
        MaxHighPctDeviation = 47,
        MaxLowPctDeviation = 48,
        ExecPriceLmt = 49,
        AvgPriceLmt = 50,
        EspAoePriceType = 51,
        SorPreference = 52,
        Moo = 53,
        Moc = 54,
        OpportunisticTrade = 55,
        TakeLiquidity = 56,
        LocateBroker = 57,
        OrderRcvdTime = 58,
        ParentRecordId = 59,
        OrderFlags100 = 60,
        SecondPrice = 61,
        BatchId = 62,
        RiskFactor = 63,
        LocateTime = 64,
        LocateQty = 65,
        PriceTypeText = 66,
        MinQty = 67,
        PegDiff = 68,
        Discretion = 69,
        OrderFlags1000000 = 70,
    };
    static constexpr int MaxTag = 70;
    // The longest value a field of the text form may have.
    static constexpr int MaxValueLength = 1024;
    // The longest text form: the files and the list order entry section read lines of this size.
    static constexpr int MaxLine = 1023;
    // Doubles beyond this size are refused: they would not fit the line when written.
    static constexpr double MaxMagnitude = 1e15;

    enum class Kind { None, Flag, Int, Long, Double, Text, Time };
    static Kind KindOf(int tag);

    CStagedOrder() { Reset(); }

    // Every number 0, every flag false, every text empty, every time zero, the time in force "DAY".
    void Reset();
    // The text form, within MaxLine characters: texts that would run over are cut.
    QString FormatText() const { return Format(true); }
    // The text form with every text whole, for writers that fit their texts themselves.
    QString FormatWhole() const { return Format(false); }
    // Reads the fields of a text form into their places (absent fields keep their values, unknown
    // tags are skipped, numbers that are not numbers read 0). False when the walk stopped at a
    // malformed field or a double too large to write back; the fields read before it stay.
    bool ParseText(QStringView text);
    // Fills the fields a dropped order-desk row carries (the record is not reset first; in
    // core/global/StagedDeskDrop.cpp).
    void FromDeskStageOrder(const CDeskStageOrder& desk);
    // A time of the text form: "HHMMSS" today, a part out of range read as 0, no time for a text
    // shorter than six characters; a time stamp "YYYYMMDDHHMMSS" (an order message's) by its time of day.
    static qint64 ReadTimeText(QStringView text);

    qint64 Int(int tag) const { return Valid(tag) ? m_ints[size_t(tag)] : 0; }
    bool Flag(int tag) const { return Int(tag) != 0; }
    double Double(int tag) const { return Valid(tag) ? m_doubles[size_t(tag)] : 0; }
    QString Text(int tag) const { return Valid(tag) ? m_texts[size_t(tag)] : QString(); }
    // Seconds since 1970 (DateTexts.h's TimeValue); 0 is no time.
    qint64 Time(int tag) const { return KindOf(tag) == Kind::Time ? m_ints[size_t(tag)] : 0; }
    void SetInt(int tag, qint64 value);
    void SetFlag(int tag, bool on) { SetInt(tag, on ? 1 : 0); }
    void SetDouble(int tag, double value);
    void SetText(int tag, const QString& value);
    void SetTime(int tag, qint64 value);

    // The aggression texts the record and the wire carry, whatever the language: "Passive (1)" to
    // "Aggressive (10)"; empty outside 1-10, and 0 for a text that is none of them.
    static QString AggressionCode(int level);
    static int AggressionLevel(const QString& code);

    bool operator==(const CStagedOrder&) const = default;

private:
    QString Format(bool cut) const;
    static bool Valid(int tag) { return tag >= 1 && tag <= MaxTag; }
    std::array<qint64, MaxTag + 1> m_ints{};
    std::array<double, MaxTag + 1> m_doubles{};
    std::array<QString, MaxTag + 1> m_texts;
};
