/*
 * Holds one alert rule: up to two conditions, their join and the actions, with its conversion to
 * and from a tagged record and a comma-separated list line. Three checks test the rule against a
 * quote, a spread or a scanner message; each evaluates its conditions through a helper of its own
 * and combines them in Joined. A shared valid flag runs through both conditions, so that an
 * unusable one keeps the whole rule from firing. The trigger text setters then describe the data a
 * rule was checked against, and the display texts are cached copies derived from the conditions
 * and actions.
 */
#include "core/cache/Alert.h"

#include <QStringList>
#include <cmath>

#include "core/cache/AlertTextIds.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

// Absolute slack for comparing doubles: 0.1 + 0.2 comes out slightly above 0.3, and without the
// slack a price of 0.3 would miss that threshold.
constexpr double kTolerance = 1e-10;

// The "hits new" code a value stands for; 1, no code, for a value that converts to no integer.
qint64 NewCodeOf(double value)
{
    // The bound keeps the cast defined; NaN fails the comparison and also gives 1. The cast drops
    // any fraction, so 4.7 reads as 4.
    return std::fabs(value) < 1e9 ? qint64(value) : 1;
}

// Field numbers of the stored record, written by FormatText and matched by ParseText. Renumbering
// one would make existing records load into the wrong member; a new field needs an unused number.
enum : int {
    TagId = 1,
    TagEnabled = 2,
    TagSymbol = 3,
    TagComment = 4,
    TagSound = 5,
    TagSource1 = 6,
    TagOperator1 = 7,
    TagValue1 = 8,
    TagUnits1 = 9,
    TagJoin = 10,
    TagSource2 = 11,
    TagOperator2 = 12,
    TagValue2 = 13,
    TagUnits2 = 14,
    TagActions = 15,
    TagSeparateLog = 16,
    TagWatched = 17,
    TagScanner = 18,
    TagSpread = 19,
    TagLeg1 = 20,
    TagLeg2 = 21,
    TagDisableAfterTrigger = 22,
};

// A stored double moves up by 1e-15 so that "%.10lg" rounds a price's half up; a value so
// small that the nudge would show in its ten digits is written as it is (else it would
// grow at every rewrite of the file).
double Nudged(double v)
{
    // For example 1e-6 plus 1e-15 is 1.000000001e-6, a change that ten significant digits do show.
    return std::fabs(v) < 1e-5 ? v : v + 1e-15;
}

bool AtOrAbove(double price, double v)
{
    return price + kTolerance >= v;
}

bool AtOrBelow(double price, double v)
{
    // Mirror of AtOrAbove: the slack is taken off the price, so a price a hair above the threshold
    // still counts as at it.
    return v >= price - kTolerance;
}

// One condition of a quote rule; valid is cleared for a source, operator or units out of range.
bool QuoteCondition(const CQuoteItem& q, const COldAlertValues& old, qint32 source, qint32 op, double value,
                    qint32 units, bool& valid)
{
    // Stays 0 until a source is chosen. The valid flag is only ever cleared here, never set, so
    // the caller must start it as true and can pass the same flag to both conditions.
    double price = 0;
    switch (source) {
    case CAlert::SourceLast: price = q.m_LastPrice; break;
    case CAlert::SourceBid: price = q.m_BidPrice; break;
    case CAlert::SourceAsk: price = q.m_AskPrice; break;
    default: valid = false; return false;
    }
    // A quote without the price (or without a close for a change) marks it 0 or -1: no firing.
    const bool priced = price > 0;
    // Gains and losses are measured from the close, so they need both prices; the plain
    // comparisons need only the chosen one.
    const bool changed = priced && q.m_ClosePrice > 0;
    switch (op) {
    case CAlert::OpAtOrAbove: return priced && AtOrAbove(price, value);
    case CAlert::OpAtOrBelow: return priced && AtOrBelow(price, value);
    case CAlert::OpGains:
        // Changes are supported in units 0 only, the unit GetConditionText labels as points. Any
        // other unit leaves the switch and clears valid at the end.
        if (units != 0) break;
        // With a close of 10, a price of 10.5 and a value of 0.5, the change is 0.5 and the
        // condition holds.
        return changed && (price - q.m_ClosePrice) + kTolerance >= value;
    case CAlert::OpLoses:
        if (units != 0) break;
        return changed && (q.m_ClosePrice - price) + kTolerance >= value;
    case CAlert::OpHitsNew:
        // The value is a code here, not a price. A non-finite or unknown code is merely false and
        // leaves valid set, so under an "or" the other condition can still fire.
        if (!std::isfinite(value)) return false;
        switch (NewCodeOf(value)) {
        // Strict comparison with the snapshot: a quote that only equals the earlier high is not a
        // new one. The chosen source plays no part beyond having to be a known one.
        case CAlert::NewHigh: return q.m_HighPrice > old.m_high;
        case CAlert::NewLow: return old.m_low > q.m_LowPrice;
        case CAlert::New52High: return q.m_High52Week > old.m_high52;
        case CAlert::New52Low: return old.m_low52 > q.m_Low52Week;
        default: return false;
        }
    default: break;
    }
    valid = false;
    return false;
}

// Same operators on the spread's value and change, but with no test for a positive value: zero and
// negative spreads are compared as they are. "Hits new" is not supported and clears valid.
bool SpreadCondition(const CSpreadInfo& s, qint32 op, double value, qint32 units, bool& valid)
{
    switch (op) {
    case CAlert::OpAtOrAbove: return AtOrAbove(s.m_value, value);
    case CAlert::OpAtOrBelow: return AtOrBelow(s.m_value, value);
    case CAlert::OpGains:
        if (units != 0) break;
        return s.m_change + kTolerance >= value;
    case CAlert::OpLoses:
        if (units != 0) break;
        // A change of -0.5 against a value of 0.5 gives 0.5 plus the slack, so the condition
        // holds.
        return kTolerance - s.m_change >= value;
    default: break;
    }
    valid = false;
    return false;
}

// A scanner message is tested by its change or its high/low flags; the two price comparisons are
// not supported here and clear valid.
bool ScannerCondition(const CAlert2Msg& m, qint32 op, double value, qint32 units, bool& valid)
{
    switch (op) {
    case CAlert::OpGains:
        if (units != 0) break;
        return m.m_Change + kTolerance >= value;
    case CAlert::OpLoses:
        if (units != 0) break;
        // The loss is compared as a negative change: for a value of 2, a change of -2 or lower
        // holds.
        return -value >= m.m_Change - kTolerance;
    case CAlert::OpHitsNew:
        if (!std::isfinite(value)) return false;
        switch (NewCodeOf(value)) {
        // One flag tells high from low, so a message that is not a new high counts as a new low. A
        // 52-week high satisfies this plain code as well, since m_Week52 is not looked at.
        case CAlert::NewHigh: return m.m_NewHigh;
        case CAlert::NewLow: return !m.m_NewHigh;
        case CAlert::New52High: return m.m_NewHigh && m.m_Week52;
        case CAlert::New52Low: return !m.m_NewHigh && m.m_Week52;
        default: return false;
        }
    default: break;
    }
    valid = false;
    return false;
}

// Validity comes first, so a bad second condition blocks even an "or" whose first condition holds.
// A join code that is neither "and" nor "or" falls back to the first condition alone.
bool Joined(qint32 join, bool first, bool second, bool valid)
{
    if (!valid) return false;
    if (join == CAlert::JoinAnd) return first && second;
    if (join == CAlert::JoinOr) return first || second;
    return first;
}

// Each text brings its own leading space, so the caller appends it directly to the source name; an
// unknown operator adds nothing.
QString OperatorText(qint32 op)
{
    switch (op) {
    case CAlert::OpAtOrAbove: return QStringLiteral(" >=");
    case CAlert::OpAtOrBelow: return QStringLiteral(" <=");
    case CAlert::OpGains: return u' ' + LoadResString(IDS_ALERT_GAINS);
    case CAlert::OpLoses: return u' ' + LoadResString(IDS_ALERT_LOSES);
    case CAlert::OpHitsNew: return u' ' + LoadResString(IDS_ALERT_HITS_NEW);
    default: return QString();
    }
}

QString PriceText(double v)
{
    return NumberFormat().FormatPriceDefault(v);
}

// A change as the station shows changes: negatives in parentheses and zeros trimmed when so set.
QString ChangeText(double v)
{
    const CNumberFormat::CNumberSettings& n = NumberFormat().m_numberSettings;
    return FormatPriceDecimals(v, n.precision, n.parentheses, n.minPrecision);
}

// The list line's texts: no commas (they split the line), no line breaks, within bounds.
QString ListSafe(const QString& s, int bound)
{
    // The cut comes first and the replacements never lengthen the text, so the result stays within
    // the bound that ParseListLine checks.
    QString out = s.left(bound);
    out.replace(u',', u' ').remove(u'\r').remove(u'\n');
    return out;
}

// Reads an optional sign and at least one digit. With whole set, "12x" is refused; without it, the
// leading 12 is taken. On failure out keeps its value.
bool ScanInt(const QString& part, qint32& out, bool whole)
{
    const QString t = part.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    const qsizetype digits = i;
    // isDigit also accepts digits of other scripts, so the code limit keeps the scan to ASCII.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i == digits) return false;
    if (whole && i != t.size()) return false;
    out = Wire::ToInt(t.left(i));
    return true;
}

bool ScanReal(const QString& part, double& out)
{
    bool ok = false;
    out = part.trimmed().toDouble(&ok); // the C locale's form
    return ok;
}

} // namespace

// Snapshot of the highs and lows that CheckQuote compares with. It must be taken before the new
// quote's values arrive: taken afterwards, both sides would be equal and no new high or low would
// be seen.
void COldAlertValues::Take(const CQuoteItem& quote)
{
    m_high = quote.m_HighPrice;
    m_low = quote.m_LowPrice;
    m_high52 = quote.m_High52Week;
    m_low52 = quote.m_Low52Week;
}

// Assigning a fresh object returns every member to its default. ParseText leaves members alone
// when their field is absent, so a reused object keeps earlier values unless it is reset first.
void CAlert::Reset()
{
    *this = CAlert();
}

// Used both when writing and when reading, so refused characters are dropped whichever side they
// enter from.
QString CAlert::CleanComment(QStringView comment)
{
    QString out;
    out.reserve(comment.size());
    for (const QChar c : comment)
        if (!IsRefusedCommentChar(c)) out.append(c);
    return out;
}

// Unknown sources give no bit, so the result can be OR-ed in without a check.
qint32 CAlert::WatchedBit(qint32 source)
{
    switch (source) {
    case SourceLast: return WatchLast;
    case SourceBid: return WatchBid;
    case SourceAsk: return WatchAsk;
    default: return 0;
    }
}

QString CAlert::FormatText() const
{
    using namespace RecordForm;
    QString out;
    out.reserve(200);
    AppendInt(out, TagId, m_id);
    AppendInt(out, TagEnabled, m_enabled ? 1 : 0);
    // The texts are bounded so that every record fits its buffer and a file line.
    AppendText(out, TagSymbol, QStringView(m_symbol), MaxSymbol + 3);
    AppendText(out, TagLeg1, QStringView(m_leg1Symbol), MaxSymbol + 4);
    AppendText(out, TagLeg2, QStringView(m_leg2Symbol), MaxSymbol + 4);
    AppendText(out, TagComment, CleanComment(m_comment), MaxComment + 3);
    AppendText(out, TagSound, QStringView(m_soundFile), MaxSoundFile + 3);
    AppendInt(out, TagSource1, m_source1);
    AppendInt(out, TagOperator1, m_operator1);
    // Only the written number is nudged; the member keeps its exact value.
    AppendReal(out, TagValue1, Nudged(m_value1));
    AppendInt(out, TagUnits1, m_units1);
    AppendInt(out, TagJoin, m_join);
    AppendInt(out, TagSource2, m_source2);
    AppendInt(out, TagOperator2, m_operator2);
    AppendReal(out, TagValue2, Nudged(m_value2));
    AppendInt(out, TagUnits2, m_units2);
    AppendInt(out, TagActions, m_actions);
    AppendInt(out, TagSeparateLog, m_separateLog ? 1 : 0);
    AppendInt(out, TagWatched, m_watchedFields);
    AppendInt(out, TagScanner, m_scannerAlert ? 1 : 0);
    AppendInt(out, TagSpread, m_spreadAlert ? 1 : 0);
    AppendInt(out, TagDisableAfterTrigger, m_disableAfterTrigger ? 1 : 0);
    return out;
}

// Fields are matched by tag, so their order is free and unknown tags are skipped. Members are
// assigned as fields are read, so a false result may leave the rule partly changed. The cached
// display texts are not refreshed here.
bool CAlert::ParseText(QStringView text)
{
    using namespace RecordForm;
    bool sawDisable = false;
    const bool whole = ReadFields(text, [this, &sawDisable](int tag, const QString& v) {
        switch (tag) {
        case TagId: m_id = ToInt(v); break;
        case TagEnabled: m_enabled = ToInt(v) != 0; break;
        case TagSymbol: m_symbol = v; break;
        case TagLeg1: m_leg1Symbol = v; break;
        case TagLeg2: m_leg2Symbol = v; break;
        case TagComment: m_comment = CleanComment(v); break;
        case TagSound: m_soundFile = v; break;
        case TagSource1: m_source1 = ToInt(v); break;
        case TagOperator1: m_operator1 = ToInt(v); break;
        case TagValue1: m_value1 = ToReal(v); break;
        case TagUnits1: m_units1 = ToInt(v); break;
        case TagJoin: m_join = ToInt(v); break;
        case TagSource2: m_source2 = ToInt(v); break;
        case TagOperator2: m_operator2 = ToInt(v); break;
        case TagValue2: m_value2 = ToReal(v); break;
        case TagUnits2: m_units2 = ToInt(v); break;
        case TagActions: m_actions = ToInt(v); break;
        case TagSeparateLog: m_separateLog = ToInt(v) != 0; break;
        case TagWatched: m_watchedFields = ToInt(v); break;
        case TagScanner: m_scannerAlert = ToInt(v) != 0; break;
        case TagSpread: m_spreadAlert = ToInt(v) != 0; break;
        case TagDisableAfterTrigger:
            m_disableAfterTrigger = ToInt(v) != 0;
            sawDisable = true;
            break;
        default: break;
        }
    });
    // Decided after all fields are read, because the default depends on the scanner flag, which
    // may stand anywhere in the record. Without tag 22 a scanner rule stays enabled after it
    // triggers, and any other rule is disabled.
    if (!sawDisable) m_disableAfterTrigger = !m_scannerAlert;
    return whole;
}

// Writes 18 fields in a fixed order that ParseListLine relies on. The id, the spread legs and the
// scanner and spread flags are not part of the line.
QString CAlert::FormatListLine() const
{
    // "%d,%d,%s,%s,%d,%d,%.10lg,%d,%d,%d,%d,%.10lg,%d,%d,%d,%d,%s,%d"
    const auto number = [](double v) { return Wire::FormatDoubleText(v, 10, 'g'); };
    QStringList f;
    f << QString::number(m_enabled ? 1 : 0) << QString::number(m_disableAfterTrigger ? 1 : 0)
      << ListSafe(m_symbol, MaxSymbol) << ListSafe(CleanComment(m_comment), MaxComment) << QString::number(m_source1)
      << QString::number(m_operator1) << number(m_value1) << QString::number(m_units1) << QString::number(m_join)
      << QString::number(m_source2) << QString::number(m_operator2) << number(m_value2) << QString::number(m_units2)
      << QString::number((m_actions & ActionMessage) ? 1 : 0) << QString::number((m_actions & ActionBeep) ? 1 : 0)
      << QString::number((m_actions & ActionSound) ? 1 : 0) << ListSafe(m_soundFile, MaxSoundFile)
      << QString::number(m_separateLog ? 1 : 0);
    return f.join(u',');
}

// Everything is scanned into locals and checked before the first member is assigned, so a refused
// line leaves the rule as it was.
bool CAlert::ParseListLine(const QString& line)
{
    // "%d,%d,%[^,],%[^,],%d,%d,%lf,%d,%d,%d,%d,%lf,%d,%d,%d,%d,%[^,],%d"
    const QStringList p = line.split(u',');
    // Fields after the eighteenth are ignored.
    if (p.size() < 18) return false;
    qint32 i[13] = {};
    double v1 = 0, v2 = 0;
    // Positions of the integer fields, in the order they fill i: i[2] comes from p[4], and i[9] to
    // i[11] from p[13] to p[15]. The loop leaves k at 12, the slot for the last field.
    const int ints[] = {0, 1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};
    int k = 0;
    for (int at : ints)
        if (!ScanInt(p[at], i[k++], true)) return false;
    if (!ScanInt(p[17], i[k], false)) return false;
    if (!ScanReal(p[6], v1) || !ScanReal(p[11], v2)) return false;
    // As with "%[^,]", which must match at least one character, an empty text refuses the line.
    if (p[2].isEmpty() || p[3].isEmpty() || p[16].isEmpty()) return false;
    if (p[2].size() > MaxSymbol || p[3].size() > MaxComment || p[16].size() > MaxSoundFile) return false;

    m_enabled = i[0] != 0;
    m_disableAfterTrigger = i[1] != 0;
    m_symbol = p[2].trimmed();
    m_comment = CleanComment(p[3]);
    m_source1 = i[2];
    m_operator1 = i[3];
    m_value1 = v1;
    m_units1 = i[4];
    m_join = i[5];
    m_source2 = i[6];
    m_operator2 = i[7];
    m_value2 = v2;
    m_units2 = i[8];
    // The three 0 or 1 fields become bits again; any other bit m_actions held is dropped.
    m_actions = (i[9] ? ActionMessage : 0) | (i[10] ? ActionBeep : 0) | (i[11] ? ActionSound : 0);
    m_soundFile = p[16].trimmed();
    m_separateLog = i[12] != 0;
    // The line does not carry the watched fields, so they are derived from the sources. This and
    // the display texts read the members, so they must follow the assignments above.
    m_watchedFields = WatchedBit(m_source1);
    if (HasSecondCondition()) m_watchedFields |= WatchedBit(m_source2);
    UpdateDisplayTexts();
    return true;
}

// For "hits new" the value is a code and becomes a phrase, or an empty text when the code is
// unknown; for other operators it is shown as a number.
QString CAlert::GetValueText(qint32 op, double value)
{
    if (op != OpHitsNew) return FormatDoubleGrouped(value, false);
    if (!std::isfinite(value)) return QString();
    switch (NewCodeOf(value)) {
    case NewHigh: return LoadResString(IDS_ALERT_NEW_HIGH);
    case NewLow: return LoadResString(IDS_ALERT_NEW_LOW);
    case New52High: return LoadResString(IDS_ALERT_NEW_52_HIGH);
    case New52Low: return LoadResString(IDS_ALERT_NEW_52_LOW);
    default: return QString();
    }
}

QString CAlert::GetConditionText() const
{
    QString text;
    switch (m_source1) {
    case SourceLast: text = LoadResString(IDS_ALERT_LAST_PRICE); break;
    case SourceBid: text = LoadResString(IDS_ALERT_BID_PRICE); break;
    case SourceAsk: text = LoadResString(IDS_ALERT_ASK_PRICE); break;
    default: break;
    }
    const QString points = u' ' + LoadResString(IDS_ALERT_POINTS);
    text += OperatorText(m_operator1) + u' ' + GetValueText(m_operator1, m_value1);
    if (m_units1 == 0) text += points;
    // A negative join means there is no second condition, the same rule as in the three checks.
    if (m_join < 0) return text;
    if (m_join == JoinAnd) text += u' ' + LoadResString(IDS_ALERT_AND);
    if (m_join == JoinOr) text += u' ' + LoadResString(IDS_ALERT_OR);
    text += u' ';
    switch (m_source2) {
    case SourceLast: text += LoadResString(IDS_ALERT_LAST_PRICE_LOWER); break;
    case SourceBid: text += LoadResString(IDS_ALERT_BID_PRICE_LOWER); break;
    case SourceAsk: text += LoadResString(IDS_ALERT_ASK_PRICE_LOWER); break;
    default: break;
    }
    text += OperatorText(m_operator2) + u' ' + GetValueText(m_operator2, m_value2);
    if (m_units2 == 0) text += points;
    return text;
}

QString CAlert::GetActionText() const
{
    QStringList parts;
    if (m_actions & ActionMessage) parts << LoadResString(IDS_ALERT_ACTION_MESSAGE);
    if (m_actions & ActionBeep) parts << LoadResString(IDS_ALERT_ACTION_BEEP);
    if (m_actions & ActionSound) parts << LoadResString(IDS_ALERT_ACTION_SOUND);
    return parts.join(QStringLiteral(", "));
}

// These copies do not follow later edits by themselves: after a change to a condition or an action
// this must run again, or the old wording stays.
void CAlert::UpdateDisplayTexts()
{
    m_conditionText = GetConditionText();
    m_actionText = GetActionText();
}

bool CAlert::CheckQuote(const CQuoteItem& quote, const COldAlertValues& old) const
{
    bool valid = true;
    const bool first = QuoteCondition(quote, old, m_source1, m_operator1, m_value1, m_units1, valid);
    if (m_join < 0) return valid && first;
    // Evaluated even when the first condition already settles the join, because it may clear
    // valid: a first condition that holds, joined by "or" to one with an unknown operator, does
    // not fire.
    const bool second = QuoteCondition(quote, old, m_source2, m_operator2, m_value2, m_units2, valid);
    return Joined(m_join, first, second, valid);
}

bool CAlert::CheckSpread(const CSpreadInfo* spread) const
{
    // A spread has one value and no bid or ask of its own here, so only the last-price source
    // applies; a missing spread never fires.
    if (!spread || m_source1 != SourceLast) return false;
    bool valid = true;
    const bool first = SpreadCondition(*spread, m_operator1, m_value1, m_units1, valid);
    if (m_join < 0) return valid && first;
    if (m_source2 != SourceLast) return false;
    const bool second = SpreadCondition(*spread, m_operator2, m_value2, m_units2, valid);
    return Joined(m_join, first, second, valid);
}

bool CAlert::CheckScanner(const CAlert2Msg& msg) const
{
    if (m_source1 != SourceLast) return false;
    bool valid = true;
    const bool first = ScannerCondition(msg, m_operator1, m_value1, m_units1, valid);
    if (m_join < 0) return valid && first;
    // The second source is checked only once a join exists, so a rule with one condition may hold
    // anything there.
    if (m_source2 != SourceLast) return false;
    const bool second = ScannerCondition(msg, m_operator2, m_value2, m_units2, valid);
    return Joined(m_join, first, second, valid);
}

void CAlert::SetQuoteTriggerText(const CQuoteItem& quote)
{
    const auto part = [&quote](qint32 source) -> QString {
        switch (source) {
        case SourceLast: return QStringLiteral("L ") + PriceText(quote.m_LastPrice);
        case SourceBid: return QStringLiteral("B ") + PriceText(quote.m_BidPrice);
        case SourceAsk: return QStringLiteral("A ") + PriceText(quote.m_AskPrice);
        default: return QString();
        }
    };
    m_triggerValues = part(m_source1);
    // A source used by both conditions is shown once. Last joined with bid reads "L price, B
    // price, C change"; last joined with last reads "L price, C change".
    if (m_join >= 0 && m_source2 != m_source1) {
        const QString second = part(m_source2);
        if (!second.isEmpty()) m_triggerValues += QStringLiteral(", ") + second;
    }
    // The change is taken from the last price even when the rule watches the bid or ask.
    m_triggerValues += QStringLiteral(", C ") + ChangeText(quote.m_LastPrice - quote.m_ClosePrice);
}

void CAlert::SetSpreadTriggerText(const CSpreadInfo* spread)
{
    // Cleared first, so that without a spread no values of an earlier trigger remain.
    m_triggerValues.clear();
    if (!spread) return;
    if (m_source1 == SourceLast) m_triggerValues = QStringLiteral("L ") + PriceText(spread->m_value);
    m_triggerValues += QStringLiteral(", C ") + ChangeText(spread->m_change);
}

void CAlert::SetScannerTriggerText(const CAlert2Msg& msg)
{
    m_triggerValues.clear();
    if (m_source1 == SourceLast)
        m_triggerValues = QStringLiteral("L ") + PriceText(msg.m_NewHigh ? msg.m_HighPrice : msg.m_LowPrice);
    m_triggerValues += QStringLiteral(", C ") + ChangeText(msg.m_Change);
}
