/*
 * Keeps a list of record pointers together with two indexes, key to record and record to row
 * number, and decides which rows show. Alerts and rebuilds both add through AddRow, which keeps
 * the three in step. Sorting moves rows and so has to renumber the second index. Stripes depend on
 * order and visibility, so each change to either ends in Restripe.
 */
#include "windows/alerts/ImbMonRows.h"

#include <algorithm>

#include "core/cache/MdxInfo.h"
#include "core/global/NumberFormat.h"
#include "protocol/texts/DateTexts.h"

namespace {
template <class T> int ThreeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QString Grouped(qint64 value)
{
    return NumberFormat().FormatNumber(double(value), 0, 0, true);
}
} // namespace

bool CImbMonRows::MatchesSymbolPattern(const QString& symbol, const QString& entry)
{
    // Only the first star counts and text after it is ignored: "AB*C" has its star at 2 and
    // matches "ABX", while "A" is too short.
    const qsizetype star = entry.indexOf(u'*');
    if (star == 0) return true;
    if (star > 0) return symbol.size() >= star && QStringView(symbol).left(star) == QStringView(entry).left(star);
    return symbol == entry;
}

bool CImbMonRows::MatchesSelection(const QString& symbol) const
{
    if (!m_multiSym) return m_single.isEmpty() || MatchesSymbolPattern(symbol, m_single);
    if (m_symbols.isEmpty()) return true;
    return std::any_of(m_symbols.begin(), m_symbols.end(),
                       [&symbol](const QString& entry) { return MatchesSymbolPattern(symbol, entry); });
}

bool CImbMonRows::IsVisible(const CMdxInfo& record) const
{
    // The minimum is compared with the magnitude, so a sell of -500 passes a minimum of 500.
    // Widening before std::abs matters because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    return MatchesSelection(record.Symbol) && m_filter.Matches(record) &&
           std::abs(qint64(record.Imbalance)) >= qint64(m_minQty);
}

QString CImbMonRows::CellText(const CMdxInfo& r, int id)
{
    switch (id) {
    case ColTime: return FormatTimeWithColons(r.Time);
    case ColSym: return r.Symbol;
    case ColExch: return r.Market;
    // The sign is dropped here; the view tells buy from sell by colour.
    case ColCurImb: return Grouped(std::abs(qint64(r.Imbalance)));
    case ColRegImb: return Grouped(std::abs(qint64(r.MktImbalance)));
    case ColClrPrice: return NumberFormat().FormatPriceDefault(r.ClearingPrice);
    case ColRefPrice: return NumberFormat().FormatPriceDefault(r.ReferencePrice);
    case ColPairQty: return Grouped(r.PairedQty);
    default: return QString();
    }
}

int CImbMonRows::CompareRows(const CMdxInfo& a, const CMdxInfo& b, int id)
{
    switch (id) {
    case ColTime: return ThreeWay(QStringView(a.Time).compare(b.Time), 0);
    case ColSym: return ThreeWay(QStringView(a.Symbol).compare(b.Symbol), 0);
    case ColExch: return ThreeWay(QStringView(a.Market).compare(b.Market), 0);
    case ColCurImb: return ThreeWay(std::abs(qint64(a.Imbalance)), std::abs(qint64(b.Imbalance)));
    case ColRegImb: return ThreeWay(std::abs(qint64(a.MktImbalance)), std::abs(qint64(b.MktImbalance)));
    case ColClrPrice: return ThreeWay(a.ClearingPrice, b.ClearingPrice);
    case ColRefPrice: return ThreeWay(a.ReferencePrice, b.ReferencePrice);
    case ColPairQty: return ThreeWay(a.PairedQty, b.PairedQty);
    default: return 0;
    }
}

void CImbMonRows::AddRow(const QString& key, const CMdxInfo* record)
{
    m_byKey.insert(key, record);
    // The row number is the size before push_back, so this line must come first.
    m_rowOf.insert(record, int(m_rows.size()));
    m_rows.push_back({record, IsVisible(*record), false});
}

bool CImbMonRows::OnAlert(int service, const QString& symbol, const QString& market, const Lookup& lookup,
                          const Entitled& entitled)
{
    // Service 127 passes without a check; for any other, an empty Entitled function counts as a
    // refusal.
    if (service != 127 && !(entitled && entitled(service))) return false;
    const QString key = symbol + u'_' + market;
    if (const CMdxInfo* record = m_byKey.value(key)) {
        CRow& row = m_rows[size_t(m_rowOf.value(record))];
        const bool visible = IsVisible(*record);
        // False means only that no row appeared or vanished; the record's own values may still
        // have changed and need a repaint.
        if (visible == row.visible) return false;
        row.visible = visible;
        Restripe();
        return true;
    }
    const CMdxInfo* record = lookup ? lookup(key) : nullptr;
    if (!record) return false;
    AddRow(key, record);
    // A new row is reported even when the filters hide it.
    Restripe();
    return true;
}

void CImbMonRows::RebuildRows(const std::vector<const CMdxInfo*>& records, const Entitled& entitled, bool clear)
{
    // The indexes are emptied with the rows, otherwise an old key would block its record from
    // being added again.
    if (clear) {
        m_rows.clear();
        m_byKey.clear();
        m_rowOf.clear();
    }
    for (const CMdxInfo* record : records) {
        if (!record || (record->MarketIndex != 127 && !(entitled && entitled(record->MarketIndex)))) continue;
        const QString key = record->Symbol + u'_' + record->Market;
        // For two records with the same symbol and market the first keeps the row.
        if (!m_byKey.contains(key)) AddRow(key, record);
    }
    ApplyVisibility();
}

void CImbMonRows::ApplyVisibility()
{
    for (CRow& row : m_rows)
        row.visible = IsVisible(*row.record);
    Restripe();
}

void CImbMonRows::Restripe()
{
    // Hidden rows do not advance the alternation: shown, hidden, shown, shown gives striped,
    // plain, plain, striped.
    bool second = true;
    for (CRow& row : m_rows) {
        row.striped = row.visible && second;
        if (row.visible) second = !second;
    }
}

void CImbMonRows::SortRows(int id, bool ascending)
{
    if (id < 0 || id >= ColumnCount) return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [id, ascending](const CRow& a, const CRow& b) {
        const int c = CompareRows(*a.record, *b.record, id);
        // Descending order tests c > 0 instead of reversing the result, so equal rows keep their
        // previous order in both directions.
        return ascending ? c < 0 : c > 0;
    });
    // OnAlert finds a row through these numbers and would update the wrong one if they were left
    // as before the sort.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rowOf[m_rows[i].record] = int(i);
    Restripe();
}

int CImbMonRows::VisibleCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const CRow& r) { return r.visible; }));
}

// Filters and row visibility play no part here. Imbalances of 300 and -200 give buy 300 and sell
// 200, and the scale grows past 50000000 only when a total exceeds it.
CImbMonRows::CTotals CImbMonRows::Totals(const std::vector<const CMdxInfo*>& records, const Entitled& entitled)
{
    CTotals t;
    for (const CMdxInfo* r : records) {
        if (!r || (r->MarketIndex != 127 && !(entitled && entitled(r->MarketIndex)))) continue;
        if (r->Imbalance > 0)
            t.buy += r->Imbalance;
        else
            t.sell -= r->Imbalance;
    }
    t.scale = std::max({t.buy, t.sell, qint64(50000000)});
    return t;
}
