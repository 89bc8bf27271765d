#pragma once
// The printed report of the trading monitor's list: a three-line heading, a boxed row of column
// titles and one line per row, in the list's column order and proportional widths.
#include <Qt>
#include <vector>

namespace TmPrint {

// Lines of rows on a page of that many lines (the heading and margins take 11; at least 1).
int LinesPerPage(int pageLines);
// Pages for the rows: 1 when they fit, else rows over lines rounded up.
int PageCount(int rows, int linesPerPage);
// The rows (indices into rows) that a page (0-based) prints.
std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage);
// The alignment of a column's cells by its id: numbers right, one-letter columns centred.
Qt::Alignment ColumnAlignment(int columnId);

} // namespace TmPrint
