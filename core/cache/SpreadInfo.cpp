/*
 * Turns lines of the spreads file into definitions and back, and computes a live spread's value
 * from the quote records of its two legs. Load picks the definition by name. CalcValue and
 * CalcBaseValue both run Evaluate, one over the chosen price fields and the other over the closes,
 * and each takes the change against the result the other left. Both legs must be bound before a
 * value can come out.
 */
#include "core/cache/SpreadInfo.h"

#include <QStringList>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/WireFormat.h"

// ---------------------------------------------------------------- the file

bool CSpreadDefinition::ParseLine(const QString& line, CSpreadDefinition& def)
{
    const QStringList p = line.split(u',');
    // Fields past the twelfth are ignored.
    if (p.size() < 12) return false;
    for (int i = 0; i < 3; ++i)
        if (p[i].isEmpty() || p[i].size() > MaxText) return false;
    int codes[6] = {};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        codes[i] = p[3 + i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    double numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The last number may be followed by more text.
        const QString text = (i == 2 ? p[11].trimmed().section(u' ', 0, 0) : p[9 + i]).trimmed();
        numbers[i] = text.toDouble(&ok);
        if (!ok) return false;
    }
    // Written only once every field has passed, so a rejected line leaves the caller's definition
    // untouched.
    def.name = p[0];
    def.leg1 = p[1];
    def.leg2 = p[2];
    def.op1 = codes[0];
    def.op2 = codes[1];
    def.combine = codes[2];
    def.field1 = codes[3];
    def.field2 = codes[4];
    def.finalOp = codes[5];
    def.finalConstant = numbers[0];
    def.constant1 = numbers[1];
    def.constant2 = numbers[2];
    return true;
}

QString CSpreadDefinition::FormatLine() const
{
    QStringList fields = {name, leg1, leg2};
    for (int code : {op1, op2, combine, field1, field2, finalOp})
        fields.append(QString::number(code));
    for (double number : {finalConstant, constant1, constant2})
        fields.append(Wire::FormatDoubleText(number, 6, 'f'));
    return fields.join(u',');
}

std::vector<CSpreadDefinition> CSpreadDefinition::ReadFile(const QString& path)
{
    std::vector<CSpreadDefinition> defs;
    QStringList lines;
    if (!DataFile::ReadLines(path, MaxLine, lines)) return defs;
    for (const QString& line : lines) {
        CSpreadDefinition def;
        // A line that does not parse is dropped without stopping the rest.
        if (ParseLine(line, def)) defs.push_back(std::move(def));
    }
    return defs;
}

// ---------------------------------------------------------------- the live spread

CSpreadInfo::~CSpreadInfo()
{
    // Each leg's record lists the spreads built on it, so this one must leave the list before its
    // memory goes. With both legs on one record the second pass finds nothing to remove.
    for (CQuoteInfo* item : {m_item1, m_item2})
        if (item) item->m_spreads.removeAll(this);
}

void CSpreadInfo::Clear()
{
    m_def = CSpreadDefinition();
    m_tick = 0;
    m_value = m_baseValue = m_change = 0;
}

bool CSpreadInfo::Load(const CBaseCache&)
{
    return Load(CBaseCache::SpreadsFile);
}

bool CSpreadInfo::Load(const QString& path)
{
    Clear();
    for (CSpreadDefinition& def : CSpreadDefinition::ReadFile(path)) {
        // The match is exact, case and blanks included, and the first one ends the search.
        if (def.name != m_name) continue;
        m_def = std::move(def);
        return true;
    }
    return false;
}

namespace {
double SpreadPrice(const CQuoteItem& q, int field)
{
    switch (field) {
    case 0: return q.m_LastPrice;
    case 1: return q.m_BidPrice;
    case 2: return q.m_AskPrice;
    case 3: return q.m_HighPrice;
    case 4: return q.m_LowPrice;
    case 5: return q.m_OpenPrice;
    case 6: return q.m_ClosePrice;
    default: return 0;
    }
}

// x (op) c; a division by 0, or an unknown operator, leaves x.
double SpreadApply(double x, int op, double c)
{
    switch (op) {
    case 0: return x - c;
    case 1: return x + c;
    case 2: return x * c;
    case 3: return c != 0 ? x / c : x;
    default: return x;
    }
}

// The station's entitlement to the leg's market (of the cache that holds the record).
bool SpreadMarketEnabled(const CQuoteInfo& q)
{
    const CGlobal& g = q.m_cache ? q.m_cache->GetGlobal() : Global();
    // Service 127 passes without asking for an entitlement.
    return q.m_QuoteService == 127 || g.IsMarketEnabled(q.m_QuoteService);
}
} // namespace

bool CSpreadInfo::Evaluate(bool closes, double& result) const
{
    result = 0;
    if (!m_item1 || !m_item2) return false;
    if (!SpreadMarketEnabled(*m_item1) || !SpreadMarketEnabled(*m_item2)) return false;
    // For the closes, field 6 replaces both chosen fields while the operators and constants stay.
    // Example: legs at 50 and 20, the first times 2 (100), the second plus 5 (25), combined by
    // minus give x = 75; final operation 0 with constant 0.5 makes 37.5.
    const double a = SpreadApply(SpreadPrice(*m_item1, closes ? 6 : m_def.field1), m_def.op1, m_def.constant1);
    const double b = SpreadApply(SpreadPrice(*m_item2, closes ? 6 : m_def.field2), m_def.op2, m_def.constant2);
    const double x = SpreadApply(a, m_def.combine, b);
    const double k = m_def.finalConstant;
    switch (m_def.finalOp) {
    case 0: result = k * x; break;
    // A zero x gives 0 and still counts as worked out, unlike an unbound leg.
    case 1: result = x != 0 ? k / x : 0; break;
    case 2: result = k + x; break;
    case 3: result = x - k; break;
    default: break;
    }
    // Prices that overflow (or a leg that gives no number) show nothing rather than an infinity.
    if (!std::isfinite(result)) {
        result = 0;
        return false;
    }
    return true;
}

namespace {
char16_t SpreadTick(double change)
{
    // The band of 1e-10 keeps floating-point residue, such as that of 0.1 + 0.2 - 0.3, from
    // showing as a move.
    if (change > 1e-10) return u'U';
    if (change < -1e-10) return u'D';
    return u'?';
}
} // namespace

void CSpreadInfo::CalcValue()
{
    m_value = m_change = 0;
    if (!Evaluate(false, m_value)) return;
    // While m_baseValue is 0 the change equals the value itself.
    m_change = m_value - m_baseValue;
    m_tick = SpreadTick(m_change);
}

void CSpreadInfo::CalcBaseValue()
{
    m_baseValue = m_change = 0;
    if (!Evaluate(true, m_baseValue)) return;
    // Uses the value already held, so a new reference updates the change without another
    // CalcValue.
    m_change = m_value - m_baseValue;
    m_tick = SpreadTick(m_change);
}
