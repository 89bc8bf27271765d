/*
 * Decides which rows of the options risk list are shown: a row must have an aggregate and meet
 * every condition on a known column, and the verdict is kept in the row.
 */
#include "windows/positions/OptionsRiskFilter.h"

#include "core/cache/ItemInfo.h"

PosColumns::Mode COrFilter::FilterMode(int column)
{
    if (column == OrColumns::Sym || column == OrColumns::Acct) return PosColumns::ModeValueList;
    // Relies on the column order: the numeric columns lie strictly between Acct and Filler.
    if (column > OrColumns::Acct && column < OrColumns::Filler) return PosColumns::ModeNumber;
    return PosColumns::ModeNone;
}

bool COrFilter::Accepts(COptionsRiskRow& row) const
{
    bool verdict = row.m_aggregate != nullptr;
    // The lookup is made only when there are conditions; a miss leaves m_quote null and is tried
    // again next time.
    if (verdict && !row.m_quote && m_findQuote && ConditionCount() > 0) row.m_quote = m_findQuote(row.m_aggregate->m_key1);
    for (const auto& [column, item] : Conditions()) {
        if (!verdict) break;
        // Conditions on columns the window does not have let every row pass.
        if (FilterMode(column) == PosColumns::ModeNone) continue;
        const bool text = column == OrColumns::Sym || column == OrColumns::Acct;
        const QString value = !text                       ? QString()
                              : column == OrColumns::Sym ? row.m_aggregate->m_key1
                                                          : row.m_aggregate->m_key2;
        verdict = item->Matches(value, text ? 0.0 : OptionsRisk::CellValue(row, column), column == OrColumns::Sym);
    }
    row.m_shown = verdict;
    return verdict;
}
