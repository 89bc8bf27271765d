/*
 * Rows are filled in place here: a row either borrows a position record or, as a spread group or
 * total row, points m_position at one it creates and owns.
 */
#include "windows/positions/PositionRow.h"

// m_totalShare and m_totalKind are left at their defaults, so a copy starts as a row not yet
// counted in the totals.
CPositionRow::CPositionRow(const CPositionRow& other)
    : m_listIndex(other.m_listIndex), m_shown(other.m_shown), m_hidden(other.m_hidden),
      m_spreadGroup(other.m_spreadGroup), m_leg(other.m_leg), m_expanded(other.m_expanded),
      m_insertMark(other.m_insertMark), m_markBelow(other.m_markBelow), m_qualifiedSymbol(other.m_qualifiedSymbol),
      m_groupId(other.m_groupId), m_boGroupId(other.m_boGroupId), m_extraText(other.m_extraText),
      m_currency(other.m_currency), m_acctDescription(other.m_acctDescription), m_spreadKey(other.m_spreadKey),
      m_quote(other.m_quote), m_position(other.m_position), m_aggregate(other.m_aggregate),
      m_legRecord(other.m_legRecord)
{
}

void CPositionRow::Reset()
{
    m_listIndex = -1;
    m_shown = m_hidden = m_spreadGroup = m_leg = m_expanded = m_insertMark = m_markBelow = false;
    for (QString* s : {&m_qualifiedSymbol, &m_groupId, &m_boGroupId, &m_extraText, &m_currency, &m_acctDescription,
                       &m_spreadKey})
        s->clear();
}

void CPositionRow::MakeSpreadGroup(const QString& spreadKey, const QString& acct, const QString& sym)
{
    // Assigning a new record frees the one owned before. A copy of this row borrows the pointer,
    // so it must not outlive the record.
    m_ownPosition = std::make_unique<CPositionItemEx>();
    m_position = m_ownPosition.get();
    m_position->m_Instrument = 'O';
    m_position->m_Acct = acct;
    m_position->m_Sym = sym;
    m_spreadGroup = true;
    m_spreadKey = spreadKey;
}

void CPositionRow::MakeTotal()
{
    m_ownPosition = std::make_unique<CPositionItemEx>();
    m_position = m_ownPosition.get();
}
