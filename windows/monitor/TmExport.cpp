#include "windows/monitor/TmExport.h"

#include <numeric>

#include "platform/Resources.h"
#include "platformgui/Clipboard.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmExportIds.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmExportIds;

namespace TmExport {

std::vector<int> DisplayOrder(const CTmList& list)
{
    std::vector<int> order;
    if (CHeaderCtrl* header = const_cast<CTmList&>(list).GetHeaderCtrl()) order = header->GetOrderArray();
    const int count = list.HeaderCount();
    if (int(order.size()) != count) {
        order.resize(size_t(std::max(count, 0)));
        std::iota(order.begin(), order.end(), 0);
    }
    return order;
}

QString CopyText(const CTmList& list)
{
    CTmList& l = const_cast<CTmList&>(list);
    QList<QStringList> rows;
    const std::vector<int> order = DisplayOrder(list);
    for (int i = 0; i < list.RowCount(); ++i) {
        if (!l.GetItemState(i, LVIS_SELECTED)) continue;
        QStringList cells;
        for (int position : order) cells << list.CellText(i, position);
        rows << cells;
    }
    if (rows.isEmpty()) return {};
    // The titles stop before the filler.
    const int filler = list.HeaderCount() - 1;
    QStringList titles;
    QList<int> widths;
    for (int position : order) {
        if (position == filler) continue;
        titles << list.HeaderText(position);
        widths << l.GetColumnWidth(position);
    }
    return TmCells::CopyText(titles, widths, rows);
}

QStringList ExportLines(const CTmList& list)
{
    CTmList& l = const_cast<CTmList&>(list);
    const std::vector<int> order = DisplayOrder(list);
    std::vector<int> positions;
    for (int position : order) {
        if (position == 0) continue;
        if (list.IsOrderTab() && l.Layout().ColumnIdAt(position) == TmColumnIds::Cxl) continue;
        positions.push_back(position);
    }
    QStringList lines;
    for (int i = 0; i < list.RowCount(); ++i) {
        if (!l.GetItemState(i, LVIS_SELECTED)) continue;
        QStringList cells;
        for (int position : positions) cells << list.CellText(i, position);
        lines << TmCells::ExportLine(cells);
    }
    return lines;
}

bool LastSelectedIsListEnd(const CTmList& list)
{
    const int last = list.RowCount() - 1;
    return last >= 0 && const_cast<CTmList&>(list).GetItemState(last, LVIS_SELECTED);
}

} // namespace TmExport

void CTradingMonitorFrame::CopySelection()
{
    if (!m_list) return;
    const QString text = TmExport::CopyText(*m_list);
    if (!text.isEmpty()) SetClipboardText(text);
}

bool CTradingMonitorFrame::ExportRows(bool all)
{
    if (!m_list) return false;
    CTmSettings& settings = m_list->Settings();
    QString path;
    if (settings.SameExpFile && !settings.ExportFile.isEmpty()) {
        path = settings.ExportFile;
    } else {
        const QString ext = QString(LoadResString(IdsTmExportExt)).mid(1);
        CFileDialog dlg(false, ext,
                        settings.ExportFile.isEmpty() ? QString(LoadResString(IdsTmExportInitial)) : settings.ExportFile,
                        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsTmExportFilter), this);
        m_list->HoldRows();
        const bool ok = dlg.DoModal() == IDOK;
        m_list->ReleaseRows();
        if (!ok || dlg.GetPathName().isEmpty()) return false;
        path = dlg.GetPathName();
        settings.ExportFile = path;
    }
    if (all) m_list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    const QStringList lines = TmExport::ExportLines(*m_list);
    if (!TmCells::WriteExportFile(path, lines, TmExport::LastSelectedIsListEnd(*m_list))) {
        ShowMessageBox(this, LoadResString(MonitorIds::IdsTmUnableToOpenExport), QString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    ShowMessageBox(this, LoadResString(IdsTmExportDone), QString(), MB_OK | MB_ICONINFORMATION);
    return true;
}
