#pragma once
// CPosTotals: the total row of the position summary. Every counted row keeps the share it
// added, so that one position's change replaces that share alone; a rebuild counts again.
// Leverage is the listed exposure over the value of the accounts it belongs to (never a sum
// of the rows' leverages).
#include <functional>
#include <utility>
#include <vector>

#include "windows/positions/PositionRow.h"

class CPosTotals {
public:
    enum Kind : qint8 { NotCounted = 0, Counted = 1, CountedHidden = 2 };

    // Which rows count: in the spreads tab only the group rows (never the legs shown below
    // them); with hidden flat rows added, the flat rows that are not listed but that the
    // filter accepts (the total row shown with PosOnly and IncHidden on).
    struct Rules {
        bool spreadsTab = false;
        bool addHiddenFlat = false;
        std::function<bool(const CPositionRow&)> accepts;
    };

    CPosTotals();

    // How a row counts under the rules: listed rows by list index >= 0.
    static Kind KindOf(const CPositionRow& row, const Rules& rules);
    // Counts every row of the window again and finishes.
    void Rebuild(const std::vector<CPositionRow*>& rows, const Rules& rules);
    // One row changed: its share replaced, then finished.
    void Update(CPositionRow& row, const Rules& rules);

    // Every sum back to 0 (the rows still holding a share must be counted again or reset).
    void Clear();
    // Counts the row (again): its previous share, if any, is taken out first. A row without a
    // position record is not counted. A hidden flat row adds no weight to the averages.
    void Count(CPositionRow& row, Kind kind = Counted);
    // Takes the row's share out.
    void Uncount(CPositionRow& row);
    // Writes the sums into the total row's record (profit per share, average cost and
    // prices, leverage).
    void Finish();

    const CPositionRow& Row() const { return m_row; }
    const CPositionItemEx& Total() const { return *m_row.m_position; }
    double Sum(CPosTotalShare::Field f) const { return m_sum.m_value[f]; }

private:
    void Add(const CPosTotalShare& share, double sign);

    CPositionRow m_row;
    CPosTotalShare m_sum;
    // Accounts of the counted rows with how many rows each.
    std::vector<std::pair<const CItemInfo*, int>> m_accounts;
};
