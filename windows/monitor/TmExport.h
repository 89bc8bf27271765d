#pragma once
// The trading monitor's copy and export: the rows' texts in the header's display order.
#include <QString>
#include <QStringList>
#include <vector>

class CTmList;

namespace TmExport {

// The list's positions in display order (the header's order array).
std::vector<int> DisplayOrder(const CTmList& list);
// The copy's text of the selected rows: a title line, then the rows' cells tab-separated;
// empty when no row is selected.
QString CopyText(const CTmList& list);
// One export line per selected row: every shown position but the lead and, on the order tabs,
// "Cxl"; the filler's empty cell last.
QStringList ExportLines(const CTmList& list);
// Whether the last selected row is the list's last row (no line end after it).
bool LastSelectedIsListEnd(const CTmList& list);

} // namespace TmExport
