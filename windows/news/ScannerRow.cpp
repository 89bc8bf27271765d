/*
 * Turns hits into display rows and chooses which of them are shown. AddStreamed and AddReplied
 * split a hit into one row per condition with CodesOf, and each row gets its own copy of the hit
 * and its finished texts. Refresh then walks m_rows from the front and collects pointers to the
 * visible rows in m_shown. Adding at either end of the deque leaves those pointers valid, but new
 * rows and changed filters show only after the next Refresh.
 */
#include "windows/news/ScannerRow.h"

#include "core/global/NumberFormat.h"
#include "protocol/texts/Formatting.h"
#include "windows/news/NewsTexts.h"

void CScannerRow::Reset()
{
    *this = CScannerRow();
}

void CScannerRow::SetFrom(const ScannerHit& hit, int code)
{
    m_hit = hit;
    m_code = code;
}

QString CScannerHits::FormatTimeText(const QString& time)
{
    const bool digits = std::all_of(time.begin(), time.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // "093005" becomes "09:30:05". An empty text passes the digit test but fails on its length, so
    // it comes back unchanged.
    if (!digits || (time.size() != 6 && time.size() != 14)) return time;
    const QString t = time.right(6);
    return t.left(2) + u':' + t.mid(2, 2) + u':' + t.right(2);
}

void CScannerHits::FormatRow(CScannerRow& row) const
{
    row.m_timeText = FormatTimeText(row.m_hit.m_Time);
    const auto price = [this](double v) {
        // The formatter set from outside wins; without one the default number format is used.
        return m_formatPrice ? m_formatPrice(v) : NumberFormat().FormatPriceDefault(v);
    };
    switch (row.m_code) {
    case CScannerRow::High52: row.m_valueText = price(row.m_hit.m_52WeekHigh); break;
    case CScannerRow::High: row.m_valueText = price(row.m_hit.m_HighPrice); break;
    case CScannerRow::Low52: row.m_valueText = price(row.m_hit.m_52WeekLow); break;
    case CScannerRow::Low: row.m_valueText = price(row.m_hit.m_LowPrice); break;
    case CScannerRow::LastSize: row.m_valueText = FormatIntGrouped(row.m_hit.m_LastSize, true, false); break;
    // A row without a known code gets its time text and nothing else.
    default: return;
    }
    row.m_conditionText = NewsTexts::ScannerCondition(row.m_code);
}

void CScannerHits::ReformatAll()
{
    for (CScannerRow& row : m_rows)
        FormatRow(row);
}

namespace {
// The codes of a hit, top to bottom.
std::vector<int> CodesOf(const ScannerHit& hit)
{
    std::vector<int> codes;
    // The last size is the one condition decided by a value; the others are flag bits.
    if (hit.m_LastSize > 0) codes.push_back(CScannerRow::LastSize);
    if (hit.m_HitFlags & ScannerHit::NewLow) codes.push_back(CScannerRow::Low);
    if (hit.m_HitFlags & ScannerHit::New52WeekLow) codes.push_back(CScannerRow::Low52);
    if (hit.m_HitFlags & ScannerHit::NewHigh) codes.push_back(CScannerRow::High);
    if (hit.m_HitFlags & ScannerHit::New52WeekHigh) codes.push_back(CScannerRow::High52);
    return codes;
}
} // namespace

void CScannerHits::AddStreamed(const ScannerHit& hit, bool granted)
{
    // A streamed hit without the entitlement leaves no row, whereas a replied one is kept with
    // zeros.
    if (!granted) return;
    const std::vector<int> codes = CodesOf(hit);
    // Each row goes in at the very front, so the codes are taken backwards to end up in order. For
    // Last Size and High, High is inserted first and Last Size then lands above it.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        m_rows.emplace_front();
        m_rows.front().SetFrom(hit, *it);
        FormatRow(m_rows.front());
    }
}

void CScannerHits::AddReplied(const ScannerHit& hit, bool granted)
{
    ScannerHit h = hit;
    if (!granted) {
        h.m_HighPrice = h.m_LowPrice = h.m_52WeekHigh = h.m_52WeekLow = 0;
        h.m_LastSize = 0;
    }
    // The rows a hit carries come from its flags and the size it was sent with.
    ScannerHit kinds = h;
    // An ungranted hit with a new high and a size of 500 still gives two rows, Last Size and High,
    // both showing 0. Taking the codes from h would lose the first.
    kinds.m_LastSize = hit.m_LastSize;
    for (int code : CodesOf(kinds)) {
        m_rows.emplace_back();
        m_rows.back().SetFrom(h, code);
        FormatRow(m_rows.back());
    }
}

// In multiple-symbol mode an empty symbol set hides every row.
bool CScannerHits::Visible(const CScannerRow& row) const
{
    return PassesFilter(row.m_code) && (!m_multiSym || m_symbols.contains(row.m_hit.m_Symbol));
}

void CScannerHits::Refresh()
{
    m_shown.clear();
    size_t i = 0;
    // Stops at the 150th visible row, leaving i at the number of rows examined. If that row is the
    // 200th in the list, i is 200 and the older rows from there on are dropped, none of which
    // m_shown points to.
    for (; i < m_rows.size() && int(m_shown.size()) < Slots; ++i)
        if (Visible(m_rows[i])) m_shown.push_back(&m_rows[i]);
    // With the slots full the rows not examined leave; while filters hide rows the list is
    // bounded all the same.
    if (int(m_shown.size()) == Slots)
        m_rows.erase(m_rows.begin() + qsizetype(i), m_rows.end());
    else if (m_rows.size() > size_t(MaxRows))
        m_rows.erase(m_rows.begin() + MaxRows, m_rows.end());
}

QString CScannerHits::ColumnText(const CScannerRow& row, int column)
{
    switch (column) {
    case 0: return row.m_timeText;
    case 1: return row.m_hit.m_Symbol;
    case 2: return row.m_valueText;
    case 3: return row.m_conditionText;
    default: return QString();
    }
}
