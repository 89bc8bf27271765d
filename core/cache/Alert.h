#pragma once
// CAlert: one price-alert or market-alert rule, its record text (a line of
// ".\$JuxAlerts.dat"), its older comma-separated form and its tests.
//
// A condition compares one quote field (selector 0 last, 1 bid, 2 ask) with a value
// (operator 0 ">=", 1 "<=", 2 ">", 3 "<", 4 "="). The second condition is there when its
// marker is not negative: marker 0 joins the two with AND, 1 with OR. A spread alert
// compares the spread's value instead of the quote field. A market-alert rule fires on a
// market alert of its symbol whose status bits meet the first value's bits (any alert
// when that value is 0).
#include <QString>
#include <QStringView>

class CAlert2Msg;
class CQuoteInfo;
class CSpreadInfo;

// The quote values of the last price-alert test (the record step reads them).
struct COldAlertValues {
    double m_last = 0;
    double m_bid = 0;
    double m_ask = 0;
};

struct CAlertCondition {
    qint32 m_field = 0;
    qint32 m_op = 0;
    double m_value = 0;
    qint32 m_extra = 0;
};

class CAlert {
public:
    enum Actions : quint8 { ActionMessage = 1, ActionSound = 2, ActionBeep = 4 };
    enum Watched : quint8 { WatchLast = 1, WatchBid = 2, WatchAsk = 4 };
    enum Fields : qint32 { FieldLast = 0, FieldBid = 1, FieldAsk = 2 };
    enum Ops : qint32 { OpGreaterEqual = 0, OpLessEqual = 1, OpGreater = 2, OpLess = 3, OpEqual = 4 };

    // The longest texts that a record and a comma line carry.
    static constexpr int MaxSymbol = 50;
    static constexpr int MaxCondition = 255;
    static constexpr int MaxSoundFile = 259;

    CAlert() = default; // the reset state
    CAlert(const CAlert&) = default;
    CAlert& operator=(const CAlert&) = default;
    ~CAlert() = default;

    void Reset();
    // One record; the run-time texts are not stored.
    QString FormatText() const;
    // Reads a record over the alert's current values; false when a field is malformed
    // (the fields before it are kept).
    bool ParseText(QStringView text);

    // The older comma-separated line (18 fields), and its reader: false (the alert
    // unchanged) unless all 18 fields scan. The reader takes the display texts, the
    // action flags and the watched bits from the fields.
    QString FormatCommaLine() const;
    bool ParseCommaLine(const QString& line);

    QString GetConditionText() const;
    QString GetActionText() const;
    // The display texts, computed again.
    void UpdateDisplayTexts();

    bool HasSecondCondition() const { return m_secondMarker >= 0; }
    // The tests: whether the alert fires. The quote test stores the values it compared in old.
    bool TestQuote(const CQuoteInfo& quote, COldAlertValues& old) const;
    bool TestSpread(const CSpreadInfo* spread) const;
    bool TestMarketAlert(const CAlert2Msg& msg) const;
    // After a trigger: the trigger-values text from what fired it.
    void RecordQuote(const COldAlertValues& values);
    void RecordSpread(const CSpreadInfo* spread);
    void RecordMarketAlert(const CAlert2Msg& msg);
    // The text of a market alert message as the triggered line and the popup show it.
    static QString MarketAlertText(const CAlert2Msg& msg);
    static bool Compare(double value, qint32 op, double limit);

    qint32 m_id = 0;
    quint8 m_enabled = 1;
    quint8 m_oneShot = 0;
    quint8 m_marketAlert = 0;
    quint8 m_spread = 0;
    quint8 m_status = 0;
    QString m_symbol;
    QString m_leg1;
    QString m_leg2;
    QString m_conditionText;
    CAlertCondition m_cond1;
    qint32 m_secondMarker = -1;
    CAlertCondition m_cond2;
    quint8 m_actions = 0;
    quint8 m_watched = 0;
    QString m_soundFile;

    // Run-time texts.
    QString m_conditionDisplay;
    QString m_actionDisplay;
    QString m_lastTrigger;
    QString m_triggerValues;
};

// The value of a user-defined spread that the spread test compares: the spread record
// installs its reader here. Without one, or for no spread, a spread has no value and its
// alerts do not fire.
using SpreadValueReader = bool (*)(const CSpreadInfo* spread, double& value);
void SetSpreadValueReader(SpreadValueReader reader);
