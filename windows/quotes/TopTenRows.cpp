/*
 * Keeps a fixed set of row objects and lets them change places, so a symbol that moves in the
 * ranking takes its row's contents along. TakeReply and TakeRanking rebuild the symbol map and the
 * shown list together and report to the caller which symbols came or went. Each changed place goes
 * through MarkDirty, and TakeDirty hands the collected places over for painting. A row's m_nIndex
 * must equal its place, since MarkDirty finds the place of a row by it.
 */
#include "windows/quotes/TopTenRows.h"

#include <utility>

#include "core/trading/SwRow.h"

CTopTenRows::CTopTenRows()
{
    for (int i = 0; i < RowCount; ++i) {
        m_rows[size_t(i)] = std::make_unique<CSwRow>();
        m_rows[size_t(i)]->m_nIndex = i;
    }
    m_dirty.reserve(RowCount);
}

CTopTenRows::~CTopTenRows() = default;

CSwRow* CTopTenRows::Find(const QString& symbol)
{
    const int place = PlaceOf(symbol);
    return place < 0 ? nullptr : m_rows[size_t(place)].get();
}

// Clear comes first and the index is set again after it, so the row knows its place whatever Clear
// does to the field.
void CTopTenRows::ResetRow(int place)
{
    m_rows[size_t(place)]->Clear();
    m_rows[size_t(place)]->m_nIndex = place;
    MarkDirty(place);
}

// Only the pointers change places, so a row's contents stay with it; both indices are then
// corrected.
void CTopTenRows::Swap(int a, int b)
{
    std::swap(m_rows[size_t(a)], m_rows[size_t(b)]);
    m_rows[size_t(a)]->m_nIndex = a;
    m_rows[size_t(b)]->m_nIndex = b;
    MarkDirty(a);
    MarkDirty(b);
}

void CTopTenRows::ClearAll()
{
    m_map.clear();
    m_shown.clear();
    for (int i = 0; i < RowCount; ++i)
        ResetRow(i);
}

void CTopTenRows::TakeReply(const QStringList& symbols, QStringList& added)
{
    m_shown.clear();
    m_map.clear();
    added.clear();
    const int n = std::min<int>(int(symbols.size()), RowCount);
    for (int i = 0; i < n; ++i) {
        const QString& s = symbols[i];
        // A blank or repeated symbol leaves its place unused: A, A, B puts A at 0 and B at 2.
        // TakeRanking closes such gaps instead.
        if (s.isEmpty() || m_map.contains(s)) continue;
        CSwRow& row = *m_rows[size_t(i)];
        // The row shows its symbol at once; its quote comes with the quote reply.
        row.m_strSymbol = s;
        m_map.insert(s, i);
        m_shown << s;
        added << s;
        MarkDirty(i);
    }
}

void CTopTenRows::TakeRanking(const QStringList& symbolsIn, QStringList& dropped, QStringList& added)
{
    added.clear();
    dropped.clear();
    QStringList symbols;
    for (const QString& s : symbolsIn) {
        if (symbols.size() >= RowCount) break;
        if (!s.isEmpty() && !symbols.contains(s)) symbols << s;
    }
    // The dropped symbols must be gathered before m_shown is cleared, as it holds the previous
    // ranking.
    for (const QString& s : std::as_const(m_shown))
        if (!symbols.contains(s)) dropped << s;
    m_shown.clear();
    m_map.clear();
    const auto inList = [&symbols](const CSwRow& row) {
        return !row.m_strSymbol.isEmpty() && symbols.contains(row.m_strSymbol);
    };
    // Places below i are settled, so a symbol's row is found at i or later. Example: rows A, B, C
    // and ranking X, A, B. X finds A at place 0, so C's row is reset and swapped in for X, with A
    // now at 2. A then swaps with B, which ends at 2. C is dropped and X added.
    for (int i = 0; i < int(symbols.size()); ++i) {
        const QString& s = symbols[i];
        int j = -1;
        for (int k = 0; k < RowCount; ++k)
            if (m_rows[size_t(k)]->m_strSymbol == s) {
                j = k;
                break;
            }
        if (j >= 0) {
            if (j != i) Swap(i, j);
        } else {
            if (inList(*m_rows[size_t(i)])) {
                // The row here belongs to a symbol still listed: it moves to the first later
                // place whose row is free.
                for (int k = i + 1; k < RowCount; ++k)
                    if (!inList(*m_rows[size_t(k)])) {
                        ResetRow(k);
                        Swap(i, k);
                        break;
                    }
            } else {
                ResetRow(i);
            }
            m_rows[size_t(i)]->m_strSymbol = s;
            added << s;
        }
        m_map.insert(s, i);
        m_shown << s;
        MarkDirty(i);
    }
    // A shorter list leaves no stale rows behind it.
    for (int i = int(symbols.size()); i < RowCount; ++i)
        if (!m_rows[size_t(i)]->m_strSymbol.isEmpty()) ResetRow(i);
}

// The flag keeps a place from being queued twice between two calls of TakeDirty; a place out of
// range is ignored.
void CTopTenRows::MarkDirty(int place)
{
    if (place < 0 || place >= RowCount || m_isDirty[size_t(place)]) return;
    m_isDirty[size_t(place)] = true;
    m_dirty.push_back(place);
}

void CTopTenRows::MarkDirty(const CSwRow& row)
{
    MarkDirty(row.m_nIndex);
}

std::vector<int> CTopTenRows::TakeDirty()
{
    std::vector<int> out;
    out.swap(m_dirty);
    m_dirty.reserve(RowCount);
    // Without this reset the places just handed out could not be marked again.
    m_isDirty.fill(false);
    return out;
}
