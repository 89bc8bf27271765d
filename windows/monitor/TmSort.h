#pragma once
// Sorting the monitor's rows by a column: each row's key for the column is taken once, then the
// rows are ordered by it (ties keep their order). Rows without a record go last.
#include <vector>

#include "windows/monitor/TmCells.h"

class CTmOrderRow;
class CTmTradeRow;

namespace TmSort {

void SortOrderRows(std::vector<CTmOrderRow*>& rows, int columnId, bool ascending, const CTmCellContext& context);
void SortTradeRows(std::vector<CTmTradeRow*>& rows, int columnId, bool ascending, const CTmCellContext& context);

// The comparison of two rows in a column: below 0, 0 or above 0; 0 when either has no record.
int CompareOrderRows(const CTmOrderRow& a, const CTmOrderRow& b, int columnId, bool ascending,
                     const CTmCellContext& context);

} // namespace TmSort
