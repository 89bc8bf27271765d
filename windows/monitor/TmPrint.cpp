/*
 * Builds the printed report of the monitor's list and joins the print, preview and set-up commands
 * to it. The callbacks given to ReportPrint and the direct PrintRows path both get their content
 * from MakeReport. That report carries row indexes and a function that reads cell texts from the
 * list on demand, not a copy of the texts. The list must therefore outlive the report, and its
 * rows must keep their places while printing runs.
 */
#include "windows/monitor/TmPrint.h"

#include <algorithm>

#include "core/global/StationRights.h"
#include "controls/ReportPrint.h"
#include "windows/monitor/TmExport.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmCommands.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmPrintIds.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmCommandIds;

namespace TmPrint {

Qt::Alignment ColumnAlignment(int id)
{
    // An id in neither table falls through to left alignment, so a new numeric column needs its id
    // added here.
    static const int right[] = {3,  6,  7,  9,  10, 18, 19, 21, 29, 30, 36, 37, 38, 39, 40, 41, 43,
                                44, 45, 46, 48, 49, 53, 54, 58, 60, 61, 72, 73, 85, 91, 114, 200};
    static const int centre[] = {28, 96, 98, 99, 110, 206, 208, 209, 226};
    if (std::find(std::begin(right), std::end(right), id) != std::end(right)) return Qt::AlignRight;
    if (std::find(std::begin(centre), std::end(centre), id) != std::end(centre)) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace TmPrint

// Print and Print Preview while the list has rows; the rows are held while the dialogs run.
void CTradingMonitorFrame::MapPrintCommands()
{
    ReportPrint::MapCommands(*this, {IdcTmPrint, TmPrintIds::IdcTmPrintPreview, TmPrintIds::IdcTmPrintSetup,
                                     [this] { return m_list && m_list->GetSelectedCount() > 0; },
                                     [this](bool selection) { return MakeReport(selection); },
                                     [this] { return m_list && TmCommands::Enabled(IdcTmPrint, CommandState()); },
                                     [this](const std::function<void()>& run) {
                                         if (!m_list) return;
                                         // MakeReport stores plain row indexes; a row added or
                                         // removed while a dialog is open would shift them onto
                                         // other orders.
                                         m_list->HoldRows();
                                         run();
                                         // Tested again because run() lasts as long as the
                                         // dialogs, and the list may be gone when it returns.
                                         if (m_list) m_list->ReleaseRows();
                                     }});
}

bool CTradingMonitorFrame::PrintRows(bool selection, const QString& pdfPath, QString* printedTo)
{
    return ReportPrint::Print(MakeReport(selection), pdfPath, printedTo);
}

ReportPrint::CReport CTradingMonitorFrame::MakeReport(bool selection)
{
    ReportPrint::CReport report;
    report.title = LoadResString(IdsTmPrTitle);
    // With no rows the report carries its title alone: cell stays unset, so it may be called only
    // for a report that has rows.
    if (!m_list || m_list->RowCount() == 0) return report;
    CTmList& list = *m_list;
    list.CaptureColumns();
    std::vector<int> rows;
    for (int i = 0; i < list.RowCount(); ++i)
        if (!selection || list.GetItemState(i, LVIS_SELECTED)) rows.push_back(i);
    const int tab = list.Tab();
    const UINT word = tab == TmTabOpenOrders ? IdsTmPrOpenOrders
                      : tab == TmTabTrades    ? IdsTmPrExecutions
                      : tab == TmTabPriorTrades ? IdsTmPrPriorExecutions
                                                : IdsTmPrOrders;
    report.heading = QString(LoadResString(selection ? IdsTmPrSelected : IdsTmPrAll)).replace(QLatin1String("%s"), LoadResString(word));
    report.trader = StationRights().m_cmdInfo.m_strPid;
    report.screenFont = list.GetFont();
    // Every column in the header's order but the filler at the end.
    const int filler = list.HeaderCount() - 1;
    // The filler is recognised by its header index, not by its place in the display order. With
    // four headers, index 3 is dropped wherever DisplayOrder puts it.
    std::vector<int> positions;
    for (int position : TmExport::DisplayOrder(list))
        if (position != filler) positions.push_back(position);
    for (int c : positions) {
        report.titles << list.HeaderText(c);
        report.widths.push_back(list.GetColumnWidth(c));
        report.alignments.push_back(TmPrint::ColumnAlignment(list.Layout().ColumnIdAt(c)));
    }
    report.rows = std::move(rows);
    // The printed column number is an index into positions. If the kept order is 2, 0, 1, printed
    // column 0 reads header column 2. positions is copied into the function because the local
    // vector ends with this call; the list is held by reference.
    report.cell = [&list, positions](int index, int column) {
        const int c = positions[size_t(column)];
        // The cancel column marks the orders a cancel would reach.
        if (list.IsOrderTab() && list.Layout().ColumnIdAt(c) == TmColumnIds::Cxl) {
            // Legs of a complex order stay blank even while working, as does a row whose record
            // has been detached.
            const CTmOrderRow* orderRow = list.OrderRowAt(index);
            return orderRow && orderRow->Order && TmCommands::IsWorking(orderRow->Order) && !TmIsComplexLeg(*orderRow->Order)
                       ? QStringLiteral("x")
                       : QString();
        }
        return list.CellText(index, c);
    };
    return report;
}
