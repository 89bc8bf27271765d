#include "core/cache/Alert.h"

#include <QStringList>
#include <cmath>

#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "platform/WireFormat.h"
#include "protocol/marketinfo/AlertMsgs.h"

namespace {

SpreadValueReader g_spreadValue = nullptr;

// Record tags of an alert.
enum : int {
    TagId = 1,
    TagEnabled,
    TagOneShot,
    TagMarketAlert,
    TagSpread,
    TagStatus,
    TagSymbol,
    TagLeg1,
    TagLeg2,
    TagCondition,
    TagField1,
    TagOp1,
    TagValue1,
    TagExtra1,
    TagMarker,
    TagField2,
    TagOp2,
    TagValue2,
    TagExtra2,
    TagActions,
    TagWatched,
    TagSound,
};

const char* FieldName(qint32 field)
{
    switch (field) {
    case CAlert::FieldLast: return "Last";
    case CAlert::FieldBid: return "Bid";
    case CAlert::FieldAsk: return "Ask";
    default: return "?";
    }
}

const char* OpName(qint32 op)
{
    switch (op) {
    case CAlert::OpGreaterEqual: return ">=";
    case CAlert::OpLessEqual: return "<=";
    case CAlert::OpGreater: return ">";
    case CAlert::OpLess: return "<";
    case CAlert::OpEqual: return "=";
    default: return "?";
    }
}

quint8 WatchedBit(qint32 field)
{
    switch (field) {
    case CAlert::FieldLast: return CAlert::WatchLast;
    case CAlert::FieldBid: return CAlert::WatchBid;
    case CAlert::FieldAsk: return CAlert::WatchAsk;
    default: return 0;
    }
}

QString Number(double v)
{
    return Wire::FormatDoubleText(v, 10, 'g');
}

double QuoteField(const COldAlertValues& v, qint32 field)
{
    switch (field) {
    case CAlert::FieldBid: return v.m_bid;
    case CAlert::FieldAsk: return v.m_ask;
    default: return v.m_last;
    }
}

// The comma form's texts carry no commas and no line breaks.
QString CommaSafe(const QString& s)
{
    QString out = s;
    out.replace(u',', u' ').remove(u'\r').remove(u'\n');
    return out;
}

bool ScanInt(const QString& part, qint32& out, bool whole)
{
    const QString t = part.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    const qsizetype digits = i;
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

void SetSpreadValueReader(SpreadValueReader reader)
{
    g_spreadValue = reader;
}

void CAlert::Reset()
{
    *this = CAlert();
}

QString CAlert::FormatText() const
{
    using namespace RecordForm;
    QString out;
    out.reserve(160);
    AppendInt(out, TagId, m_id);
    AppendInt(out, TagEnabled, m_enabled);
    AppendInt(out, TagOneShot, m_oneShot);
    AppendInt(out, TagMarketAlert, m_marketAlert);
    AppendInt(out, TagSpread, m_spread);
    AppendInt(out, TagStatus, m_status);
    // Texts longer than their bounds are cut, so that a record always fits a file line.
    AppendText(out, TagSymbol, QStringView(m_symbol).left(MaxSymbol));
    AppendText(out, TagLeg1, QStringView(m_leg1).left(MaxSymbol));
    AppendText(out, TagLeg2, QStringView(m_leg2).left(MaxSymbol));
    AppendText(out, TagCondition, QStringView(m_conditionText).left(MaxCondition));
    AppendInt(out, TagField1, m_cond1.m_field);
    AppendInt(out, TagOp1, m_cond1.m_op);
    AppendReal(out, TagValue1, m_cond1.m_value);
    AppendInt(out, TagExtra1, m_cond1.m_extra);
    AppendInt(out, TagMarker, m_secondMarker);
    AppendInt(out, TagField2, m_cond2.m_field);
    AppendInt(out, TagOp2, m_cond2.m_op);
    AppendReal(out, TagValue2, m_cond2.m_value);
    AppendInt(out, TagExtra2, m_cond2.m_extra);
    AppendInt(out, TagActions, m_actions);
    AppendInt(out, TagWatched, m_watched);
    AppendText(out, TagSound, QStringView(m_soundFile).left(MaxSoundFile));
    return out;
}

bool CAlert::ParseText(QStringView text)
{
    using namespace RecordForm;
    return ReadFields(text, [this](int tag, const QString& v) {
        switch (tag) {
        case TagId: m_id = ToInt(v); break;
        case TagEnabled: m_enabled = quint8(ToInt(v)); break;
        case TagOneShot: m_oneShot = quint8(ToInt(v)); break;
        case TagMarketAlert: m_marketAlert = quint8(ToInt(v)); break;
        case TagSpread: m_spread = quint8(ToInt(v)); break;
        case TagStatus: m_status = quint8(ToInt(v)); break;
        case TagSymbol: m_symbol = v; break;
        case TagLeg1: m_leg1 = v; break;
        case TagLeg2: m_leg2 = v; break;
        case TagCondition: m_conditionText = v; break;
        case TagField1: m_cond1.m_field = ToInt(v); break;
        case TagOp1: m_cond1.m_op = ToInt(v); break;
        case TagValue1: m_cond1.m_value = ToReal(v); break;
        case TagExtra1: m_cond1.m_extra = ToInt(v); break;
        case TagMarker: m_secondMarker = ToInt(v); break;
        case TagField2: m_cond2.m_field = ToInt(v); break;
        case TagOp2: m_cond2.m_op = ToInt(v); break;
        case TagValue2: m_cond2.m_value = ToReal(v); break;
        case TagExtra2: m_cond2.m_extra = ToInt(v); break;
        case TagActions: m_actions = quint8(ToInt(v)); break;
        case TagWatched: m_watched = quint8(ToInt(v)); break;
        case TagSound: m_soundFile = v; break;
        default: break;
        }
    });
}

QString CAlert::FormatCommaLine() const
{
    // "%d,%d,%s,%s,%d,%d,%.10lg,%d,%d,%d,%d,%.10lg,%d,%d,%d,%d,%s,%d"
    QStringList f;
    f << QString::number(m_enabled) << QString::number(m_oneShot) << CommaSafe(m_symbol)
      << CommaSafe(m_conditionText) << QString::number(m_cond1.m_field) << QString::number(m_cond1.m_op)
      << Number(m_cond1.m_value) << QString::number(m_cond1.m_extra) << QString::number(m_secondMarker)
      << QString::number(m_cond2.m_field) << QString::number(m_cond2.m_op) << Number(m_cond2.m_value)
      << QString::number(m_cond2.m_extra) << QString::number((m_actions & ActionMessage) ? 1 : 0)
      << QString::number((m_actions & ActionBeep) ? 1 : 0) << QString::number((m_actions & ActionSound) ? 1 : 0)
      << CommaSafe(m_soundFile) << QString::number(m_status);
    return f.join(u',');
}

bool CAlert::ParseCommaLine(const QString& line)
{
    // "%d,%d,%[^,],%[^,],%d,%d,%lf,%d,%d,%d,%d,%lf,%d,%d,%d,%d,%[^,],%d"
    const QStringList p = line.split(u',');
    if (p.size() < 18) return false;
    qint32 i[14] = {};
    double v1 = 0, v2 = 0;
    const int ints[] = {0, 1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};
    int k = 0;
    for (int at : ints)
        if (!ScanInt(p[at], i[k++], true)) return false;
    if (!ScanInt(p[17], i[k], false)) return false;
    if (!ScanReal(p[6], v1) || !ScanReal(p[11], v2)) return false;
    if (p[2].isEmpty() || p[3].isEmpty() || p[16].isEmpty()) return false;
    if (p[2].size() > MaxSymbol || p[3].size() > MaxCondition || p[16].size() > MaxSoundFile) return false;

    m_enabled = quint8(i[0]);
    m_oneShot = quint8(i[1]);
    m_symbol = p[2].trimmed();
    m_conditionText = p[3].trimmed();
    m_cond1 = {i[2], i[3], v1, i[4]};
    m_secondMarker = i[5];
    m_cond2 = {i[6], i[7], v2, i[8]};
    m_actions = quint8((i[9] ? ActionMessage : 0) | (i[10] ? ActionBeep : 0) | (i[11] ? ActionSound : 0));
    m_soundFile = p[16].trimmed();
    m_status = quint8(i[12]);
    m_watched = WatchedBit(m_cond1.m_field);
    if (HasSecondCondition()) m_watched |= WatchedBit(m_cond2.m_field);
    UpdateDisplayTexts();
    return true;
}

QString CAlert::GetConditionText() const
{
    const auto one = [this](const CAlertCondition& c) {
        const QString field = m_spread ? QStringLiteral("Spread") : QLatin1String(FieldName(c.m_field));
        return field + u' ' + QLatin1String(OpName(c.m_op)) + u' ' + Number(c.m_value);
    };
    if (m_marketAlert) return m_conditionText;
    QString text = one(m_cond1);
    if (HasSecondCondition()) text += (m_secondMarker == 1 ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) + one(m_cond2);
    return text;
}

QString CAlert::GetActionText() const
{
    QStringList parts;
    if (m_actions & ActionMessage) parts << QStringLiteral("Message");
    if (m_actions & ActionSound) parts << QStringLiteral("Sound");
    if (m_actions & ActionBeep) parts << QStringLiteral("Beep");
    return parts.join(QStringLiteral(", "));
}

void CAlert::UpdateDisplayTexts()
{
    m_conditionDisplay = GetConditionText();
    m_actionDisplay = GetActionText();
}

bool CAlert::Compare(double value, qint32 op, double limit)
{
    switch (op) {
    case OpGreaterEqual: return value >= limit;
    case OpLessEqual: return value <= limit;
    case OpGreater: return value > limit;
    case OpLess: return value < limit;
    case OpEqual: return std::fabs(value - limit) < 1e-9;
    default: return false;
    }
}

bool CAlert::TestQuote(const CQuoteInfo& quote, COldAlertValues& old) const
{
    old.m_last = quote.m_LastPrice;
    old.m_bid = quote.m_BidPrice;
    old.m_ask = quote.m_AskPrice;
    const auto test = [&old](const CAlertCondition& c) {
        const double v = QuoteField(old, c.m_field);
        return v > 0 && Compare(v, c.m_op, c.m_value); // a price not there never fires
    };
    const bool first = test(m_cond1);
    if (!HasSecondCondition()) return first;
    return m_secondMarker == 1 ? first || test(m_cond2) : first && test(m_cond2);
}

bool CAlert::TestSpread(const CSpreadInfo* spread) const
{
    double value = 0;
    if (!g_spreadValue || !g_spreadValue(spread, value)) return false;
    const bool first = Compare(value, m_cond1.m_op, m_cond1.m_value);
    if (!HasSecondCondition()) return first;
    const bool second = Compare(value, m_cond2.m_op, m_cond2.m_value);
    return m_secondMarker == 1 ? first || second : first && second;
}

bool CAlert::TestMarketAlert(const CAlert2Msg& msg) const
{
    const quint32 bits = quint32(qint64(m_cond1.m_value));
    return bits == 0 || (msg.m_StatusBits & bits) != 0;
}

void CAlert::RecordQuote(const COldAlertValues& v)
{
    m_triggerValues = QStringLiteral("Last %1 Bid %2 Ask %3").arg(Number(v.m_last), Number(v.m_bid), Number(v.m_ask));
}

void CAlert::RecordSpread(const CSpreadInfo* spread)
{
    double value = 0;
    if (g_spreadValue && g_spreadValue(spread, value))
        m_triggerValues = QStringLiteral("Spread ") + Number(value);
    else
        m_triggerValues.clear();
}

void CAlert::RecordMarketAlert(const CAlert2Msg& msg)
{
    m_triggerValues = MarketAlertText(msg);
}

QString CAlert::MarketAlertText(const CAlert2Msg& msg)
{
    QString text = msg.m_Symbol;
    for (const QString* part : {&msg.m_HaltReasonCode, &msg.m_FinStatus, &msg.m_AlertTime})
        if (!part->isEmpty()) text += u' ' + *part;
    return CommaSafe(text);
}
