#pragma once
// CPosRow: one leg of a spread as the position windows show it: a position of its own,
// built from the leg's executions, and the texts of its account.
#include <QString>
#include <memory>
#include <vector>

#include "core/cache/PositionItemEx.h"

class CTradeUpdateItem;

class CPosRow {
public:
    CPosRow() : m_position(std::make_unique<CPositionItemEx>()) {}

    // The leg's position from its executions (bought and sold shares and dollars).
    void Recalc();

    bool m_new = false;
    QString m_spreadId;
    QString m_currency;
    std::unique_ptr<CPositionItemEx> m_position;
    QString m_acctDescription;
    QString m_acctGroup;
    QString m_acctBoGroup;
    std::vector<CTradeUpdateItem*> m_trades; // not owned: the execution maps hold them
};
