#pragma once
// The printed report of the trading monitor's list (controls/ReportPrint): the alignment of its columns.
#include <Qt>
#include <vector>

namespace TmPrint {

// The alignment of a column's cells by its id: numbers right, one-letter columns centred.
Qt::Alignment ColumnAlignment(int columnId);

} // namespace TmPrint
