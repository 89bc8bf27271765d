#pragma once
// The price alerts window's headless parts: the add/edit form's values and checks (which rule
// they make, or which refusal and control), the summary sentence, the colour schemes, and the
// alert log's row with its reader of the day's triggered-alert lines and its pending queue.
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <memory>

#include "core/cache/Alert.h"
#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"

// The add/edit dialog's values as its controls hold them: -1 where a list has no selection; a
// value's name index (0 high, 1 low, 2 52 week high, 3 52 week low) when a name is chosen, else -1
// and the typed text.
struct CAlertEditForm {
    QString symbol;
    QString comment;
    bool separateLog = false;
    bool disableAfterTrigger = false;
    struct CCondition {
        int source = 0;
        int op = -1;
        QString valueText;
        int valueName = -1;
        int units = 0;
    };
    CCondition first;
    bool second = false;
    int join = 0;
    CCondition next;
    bool message = false;
    bool beep = false;
    bool sound = false;
    QString soundFile;

    // The form of an existing rule (a scanner rule's name in brackets).
    static CAlertEditForm FromRule(const CAlert& rule);
};

struct CAlertEditCheck {
    UINT error = 0; // the refusal's text; 0 when the form makes a rule
    UINT focus = 0; // the control to mend
    CAlert rule;    // id 0 and armed; the caller gives the id and the spread's legs
    bool noActions = false;
};

// The checks of OK in their order; isSpread tells a spread name of the cache.
CAlertEditCheck CheckAlertEditForm(const CAlertEditForm& form, const std::function<bool(const QString&)>& isSpread);

// The rule in one sentence, from the controls' texts ("" where a box shows nothing; a unit's text
// only while its box is enabled).
struct CAlertSummaryParts {
    QString symbol, source1, op1, value1, unit1;
    bool second = false;
    QString join, source2, op2, value2, unit2;
    bool message = false, beep = false, sound = false;
};
QString AlertSummaryText(const CAlertSummaryParts& parts);

// The colour schemes of the alerts list, in the settings dialog's order.
struct CAlertScheme {
    UINT name;
    int number;
    COLORREF odd, even, text, grid;
};
const std::array<CAlertScheme, 13>& AlertSchemes();
// The scheme of a stored number (Dark for a number not in the table).
const CAlertScheme& AlertSchemeOf(int number);
constexpr int AlertSchemeCustom = 10;
constexpr int AlertSchemeDark = 100;

// One row of the alert log.
struct CAlertLogRow {
    qint32 alertId = 0;
    QString time; // HH:MM:SS
    QString symbol;
    QString comment;
    QString values;

    static CAlertLogRow FromAlert(const CAlert& alert);
    // A triggered-alert line "%d,%s,%s, %s, %s"; false when it does not give all five fields.
    // Fields longer than the log keeps (20, 50, 255, 127 characters) are cut.
    static bool Parse(const QString& line, CAlertLogRow& row);
};

// Rows waiting to be shown, newest at the head; taken at most Batch a tick, oldest first when the
// newest go at the bottom, else newest first.
class CAlertLogQueue {
public:
    static constexpr int Batch = 200;
    void PushNewest(CAlertLogRow row) { m_rows.push_front(std::move(row)); }
    // Every line of the triggered-alert list (oldest first) that reads, or only those of one alert.
    void Load(const QStringList& lines, qint32 onlyId = -1);
    void Clear() { m_rows.clear(); }
    bool Empty() const { return m_rows.empty(); }
    int Size() const { return int(m_rows.size()); }
    // Up to Batch rows in the order they are to be appended.
    std::vector<CAlertLogRow> TakeBatch(bool newAtBottom);

private:
    std::deque<CAlertLogRow> m_rows;
};
