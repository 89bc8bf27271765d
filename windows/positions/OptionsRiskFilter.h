#pragma once
// COrFilter: the options risk window's row filter. Columns 0 to 12 are their own header items
// (the list has no leading item); Sym and Acct take lists of values, the others numbers.
#include <functional>

#include "windows/positions/OptionsRiskValues.h"
#include "windows/positions/PosFilter.h"

class CQuoteInfo;

class COrFilter : public CPosRowFilter {
public:
    explicit COrFilter(CPosFilterHost& host) : CPosRowFilter(host) {}

    static PosColumns::Mode FilterMode(int column);

    // The verdict, stored in the row's shown flag. A row without its quote record looks one up
    // through m_findQuote by its symbol and keeps it.
    bool Accepts(COptionsRiskRow& row) const;

    // The quote record of an underlying, null when the cache has none.
    std::function<const CQuoteInfo*(const QString& underlying)> m_findQuote;

protected:
    int ColumnCount() const override { return OrColumns::Filler; }
    int ItemOfColumn(int column) const override { return column; }
    PosColumns::Mode ModeOf(int column) const override { return FilterMode(column); }
    bool IsSymbolColumn(int column) const override { return column == OrColumns::Sym; }
    int ValueListOf(int column) const override { return column == OrColumns::Acct ? 1 : 0; }
};
