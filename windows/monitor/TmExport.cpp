/*
 * Copies selected monitor rows to the clipboard and writes them to a text file or a basket file.
 * The functions in TmExport collect texts from the list in the order in which the columns are
 * displayed, and the frame's methods add the file choice, the progress window and the closing
 * message. Collecting reads only selected rows, so exporting everything means selecting all rows
 * first. The texts are complete before the file is written.
 */
#include "windows/monitor/TmExport.h"

#include <QWidget>
#include <numeric>

#include "controls/ProgressWnd.h"
#include "core/trading/TemplateItem.h"
#include "platform/Resources.h"
#include "platformgui/Clipboard.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmListIds.h"
#include "windows/monitor/TmExportIds.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmExportIds;

namespace TmExport {

// Gives the column positions from left to right as displayed. If there is no header, or its order
// does not match the column count, the natural order is used: four columns give 0, 1, 2, 3.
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
    // No selected row gives an empty text, and CopySelection then leaves the clipboard as it was.
    if (rows.isEmpty()) return {};
    // The titles stop before the filler.
    const int filler = list.HeaderCount() - 1;
    QStringList titles;
    QList<int> widths;
    for (int position : order) {
        // The filler is recognised by its position, the last one in the header, and not by where
        // it is displayed.
        if (position == filler) continue;
        titles << list.HeaderText(position);
        widths << l.GetColumnWidth(position);
    }
    return TmCells::CopyText(titles, widths, rows);
}

QStringList ExportLines(const CTmList& list, const std::function<void()>& step)
{
    CTmList& l = const_cast<CTmList&>(list);
    const std::vector<int> order = DisplayOrder(list);
    // The exported columns are settled once for all rows: position 0 is left out, and on order
    // tabs the Cxl column too.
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
        // Called for selected rows only, after the row's line is complete.
        if (step) step();
    }
    return lines;
}

QStringList BasketRecords(const CTmList& list, const std::function<void()>& step)
{
    QStringList records;
    if (!list.IsOrderTab()) return records;
    // A row that gives no record is left out of the file but still counts as a step, so the
    // progress keeps pace with the rows.
    for (const CTmOrderRow* row : list.SelectedOrderRows()) {
        const QString record = TmCells::BasketItem(*row, list.Context()).FormatRecord();
        if (!record.isEmpty()) records << record;
        if (step) step();
    }
    return records;
}

// The row count is raised to at least 1, since both the step width and Step() divide by it; an
// empty list would otherwise divide by zero.
Progress::Progress(CWnd* parent, UINT title, UINT text, int rows, const std::function<void(CProgressWnd&)>& watch)
    : m_window(std::make_unique<CProgressWnd>(parent, LoadResString(title))), m_rows(std::max(rows, 1)), m_watch(watch)
{
    m_window->SetTextLines(1, 200);
    m_window->SetRange(0, Range);
    // The step of one row; with more rows than the range, a step for every row would be 0.
    m_window->SetStep(std::max(Range / m_rows, 1));
    m_window->SetPos(0);
    m_window->SetText(QString(LoadResString(text)));
    m_window->Show();
    // Painted at once, so the window is visible before the first row is done.
    if (QWidget* w = m_window->GetWidget()) w->repaint();
    if (m_watch) m_watch(*m_window);
}

// The window lives exactly as long as this object, so the block around an export decides when it
// disappears.
Progress::~Progress()
{
    m_window->Hide();
    m_window->DestroyWindow();
}

void Progress::Step()
{
    ++m_done;
    const int percent = m_window->GetPercent();
    // The position is computed from the rows done rather than added up, so rounding does not
    // accumulate: after 50 of 200 rows it is a quarter of the range. The product is formed in 64
    // bits so that large lists do not overflow it.
    m_window->SetPos(int(qint64(m_done) * Range / m_rows));
    // Repainted at once on every new percent: the export runs without the event loop.
    if (m_window->GetPercent() != percent) {
        if (QWidget* w = m_window->GetWidget()) w->repaint();
        if (m_watch) m_watch(*m_window);
    }
}

// Tells the file writer whether the selection reaches the end of the list. An empty list gives
// false.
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

// Writes the selected rows, or all of them, to a text file. The file dialog is skipped only if the
// settings ask for the same file and one is already known. Returns true only if the file was
// written.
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
        // The rows are held while the file dialog runs its message loop, and released before the
        // answer is looked at, so a cancelled dialog leaves no hold behind.
        m_list->HoldRows();
        const bool ok = dlg.DoModal() == IDOK;
        m_list->ReleaseRows();
        if (!ok || dlg.GetPathName().isEmpty()) return false;
        path = dlg.GetPathName();
        // Remembered before the export runs, so the name is proposed again even if writing fails.
        settings.ExportFile = path;
    }
    // The index -1 addresses all rows of a list control. The selection stays changed after the
    // export.
    if (all) m_list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    bool written = false;
    {
        // The surrounding block destroys the progress window before ExportDone shows its message.
        TmExport::Progress progress(this, TmListIds::IdsTmExportTitle, TmListIds::IdsTmExporting,
                                    m_list->RowCount(), OnExportProgress);
        const QStringList lines = TmExport::ExportLines(*m_list, [&] { progress.Step(); });
        written = TmCells::WriteExportFile(path, lines, TmExport::LastSelectedIsListEnd(*m_list));
    }
    return ExportDone(written);
}

bool CTradingMonitorFrame::ExportDone(bool written)
{
    if (!written) {
        ShowMessageBox(this, LoadResString(MonitorIds::IdsTmUnableToOpenExport), QString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    ShowMessageBox(this, LoadResString(IdsTmExportDone), QString(), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Writes orders as basket records. Unlike ExportRows it asks for the file each time and leaves the
// remembered export file alone.
bool CTradingMonitorFrame::ExportRowsToBasket(bool all)
{
    if (!m_list || !m_list->IsOrderTab()) return false;
    const QString ext = QString(LoadResString(IdsTmExportExt)).mid(1);
    CFileDialog dlg(false, ext, LoadResString(TmListIds::IdsTmBasketInitial),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsTmExportFilter), this);
    m_list->HoldRows();
    const bool ok = dlg.DoModal() == IDOK;
    m_list->ReleaseRows();
    // The tab is tested again because it may have changed while the dialog was open, and only
    // order rows can become basket records.
    if (!ok || dlg.GetPathName().isEmpty() || !m_list->IsOrderTab()) return false;
    if (all) m_list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    bool written = false;
    {
        TmExport::Progress progress(this, TmListIds::IdsTmBasketTitle, TmListIds::IdsTmBasketExporting,
                                    m_list->RowCount(), OnExportProgress);
        const QStringList records = TmExport::BasketRecords(*m_list, [&] { progress.Step(); });
        written = TmCells::WriteFileWhole(dlg.GetPathName(), BasketFile::Bytes(records));
    }
    return ExportDone(written);
}
