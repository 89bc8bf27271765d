#pragma once
// CAlert: one price alert rule on a symbol, a user spread or a scanner, with the actions
// it takes when it comes true: its record (a line of ".\$JuxAlerts.dat"), the line of an
// alert list file, its readable texts and the checks that decide whether it fires.
//
// A condition takes a price (source 0 last, 1 bid, 2 ask) and an operator: 0 at or above,
// 1 at or below, 2 gains, 3 loses (the day's change in points, units 0), 4 hits a new
// (value a code: 0 high, -1 low, -2 52-week high, -3 52-week low). A second condition is
// there when join is 0 (AND) or 1 (OR); from 2 up only the first counts.
#include <QString>
#include <QStringView>

class CAlert2Msg;
class CQuoteItem;
class CSpreadInfo;

// The quote values before the update being evaluated, which the hits-a-new checks compare
// against: day high, day low, 52-week high, 52-week low.
class COldAlertValues {
public:
    virtual ~COldAlertValues() = default;
    void Take(const CQuoteItem& quote);

    double m_high = 0;
    double m_low = 0;
    double m_high52 = 0;
    double m_low52 = 0;
};

class CAlert {
public:
    enum Actions : qint32 { ActionMessage = 1, ActionSound = 2, ActionBeep = 4 };
    enum Watched : qint32 { WatchLast = 1, WatchBid = 2, WatchAsk = 4 };
    enum Sources : qint32 { SourceLast = 0, SourceBid = 1, SourceAsk = 2 };
    enum Operators : qint32 { OpAtOrAbove = 0, OpAtOrBelow = 1, OpGains = 2, OpLoses = 3, OpHitsNew = 4 };
    enum NewCodes : qint32 { NewHigh = 0, NewLow = -1, New52High = -2, New52Low = -3 };
    enum Joins : qint32 { JoinNone = -1, JoinAnd = 0, JoinOr = 1 };

    // A record is built in 4096 characters; the list file's texts have these bounds.
    static constexpr int MaxRecord = 4095;
    static constexpr int MaxSymbol = 50;
    static constexpr int MaxComment = 255;
    static constexpr int MaxSoundFile = 259;

    CAlert() = default; // the reset state
    CAlert(const CAlert&) = default;
    CAlert& operator=(const CAlert&) = default;
    virtual ~CAlert() = default;

    void Reset();

    // The characters a comment never holds: they would split a record, a log line or a list line.
    static bool IsRefusedCommentChar(QChar c) { return c == u'~' || c == u'|' || c == u',' || c < u' '; }
    static QString CleanComment(QStringView comment);

    QString FormatText() const;
    // Reads a record over the current values; false at the first malformed field (the fields
    // before it are kept). Without tag 22 a rule fires once unless it is a scanner rule.
    bool ParseText(QStringView text);

    // A line of an alert list file (Save List, Load List): 18 comma-separated fields; the
    // reader takes a line only when every field scans, and fills the watched bits from the sources.
    QString FormatListLine() const;
    bool ParseListLine(const QString& line);

    QString GetConditionText() const;
    QString GetActionText() const;
    static QString GetValueText(qint32 op, double value);
    // conditionText and actionText, computed again.
    void UpdateDisplayTexts();

    bool HasSecondCondition() const { return m_join >= 0; }
    static qint32 WatchedBit(qint32 source);

    bool CheckQuote(const CQuoteItem& quote, const COldAlertValues& old) const;
    bool CheckSpread(const CSpreadInfo* spread) const;
    bool CheckScanner(const CAlert2Msg& msg) const;
    void SetQuoteTriggerText(const CQuoteItem& quote);
    void SetSpreadTriggerText(const CSpreadInfo* spread);
    void SetScannerTriggerText(const CAlert2Msg& msg);

    qint32 m_id = 0;
    bool m_enabled = false;
    bool m_separateLog = false;
    bool m_scannerAlert = false;
    bool m_spreadAlert = false;
    QString m_symbol;
    QString m_leg1Symbol;
    QString m_leg2Symbol;
    QString m_comment;
    qint32 m_source1 = SourceLast;
    qint32 m_operator1 = OpAtOrAbove;
    double m_value1 = 0;
    qint32 m_units1 = -1;
    qint32 m_join = JoinNone;
    qint32 m_source2 = SourceLast;
    qint32 m_operator2 = OpAtOrAbove;
    double m_value2 = 0;
    qint32 m_units2 = -1;
    qint32 m_actions = 0;
    qint32 m_watchedFields = WatchLast;
    QString m_soundFile;
    bool m_disableAfterTrigger = false;

    // Not stored.
    QString m_conditionText;
    QString m_actionText;
    QString m_triggerTime;
    QString m_triggerValues;
    QString m_scannerSymbol;
};
