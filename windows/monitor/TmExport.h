#pragma once
// The trading monitor's copy and export: the rows' texts in the header's display order.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WindowMessages.h"

class CProgressWnd;
class CTmList;
class CWnd;

namespace TmExport {

// The list's positions in display order (the header's order array).
std::vector<int> DisplayOrder(const CTmList& list);
// The copy's text of the selected rows: a title line, then the rows' cells tab-separated;
// empty when no row is selected.
QString CopyText(const CTmList& list);
// One export line per selected row: every shown position but the lead and, on the order tabs,
// "Cxl"; the filler's empty cell last.
// step runs after each line.
QStringList ExportLines(const CTmList& list, const std::function<void()>& step = {});
// The basket record of every selected order row (none on an execution tab).
QStringList BasketRecords(const CTmList& list, const std::function<void()>& step = {});

// The export's progress window over its rows, from 0 to 100,000; gone when this goes. watch
// sees the window when shown and at each new percent.
class Progress {
public:
    static constexpr int Range = 100000;
    Progress(CWnd* parent, UINT title, UINT text, int rows, const std::function<void(CProgressWnd&)>& watch);
    ~Progress();
    void Step();

private:
    std::unique_ptr<CProgressWnd> m_window;
    int m_rows;
    int m_done = 0;
    std::function<void(CProgressWnd&)> m_watch;
};
// Whether the last selected row is the list's last row (no line end after it).
bool LastSelectedIsListEnd(const CTmList& list);

} // namespace TmExport
