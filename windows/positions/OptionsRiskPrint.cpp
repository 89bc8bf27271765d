// The Options Risk window's printed report: the listed rows (or the selected ones) in the list's
// column order, the totals row first when the window shows one.
#include "controls/ReportPrint.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/OrPrintIds.h"
#include "windows/positions/PosPrintIds.h"

using namespace OrPrintIds;

namespace {
// The row number that stands for the totals row.
constexpr int orPrintTotalsRow = -1;
} // namespace

// Registers the print, preview and setup commands and hands the report code what it needs as
// lambdas. They test m_view each time they run, since the frame holds no view until one is made.
// One tells whether rows are selected, one whether any are listed, and the middle one builds a new
// report through MakeReport on each call, so print and preview show the rows as they are then.
void COptionsRiskFrame::MapPrintCommands()
{
    ReportPrint::MapCommands(*this, {IdcOrPrint, PosPrintIds::IdcOrPrintPreview, PosPrintIds::IdcOrPrintSetup,
                                     [this] { return m_view && m_view->GetSelectedCount() > 0; },
                                     [this](bool selection) { return MakeReport(selection); },
                                     [this] { return m_view && m_view->ListedCount() > 0; },
                                     {}});
}

bool COptionsRiskFrame::PrintRows(bool selection, const QString& pdfPath, QString* printedTo)
{
    return ReportPrint::Print(MakeReport(selection), pdfPath, printedTo);
}

ReportPrint::CReport COptionsRiskFrame::MakeReport(bool selection)
{
    ReportPrint::CReport report;
    report.title = LoadResString(OptionsRiskIds::IdsOrTitle);
    // Without a view the report carries its title only and has no rows.
    if (!m_view) return report;
    COptionsRiskView& v = *m_view;
    report.heading = LoadResString(selection ? IdsOrPrSelected : IdsOrPrAll);
    report.trader = StationRights().m_cmdInfo.m_strPid;
    report.screenFont = v.GetFont();
    std::vector<int> columns;
    const std::vector<int> display = v.Header().GetOrderArray();
    // Columns come in display order, and one of width 0 is hidden in the list and left out. With
    // the display order 2, 0, 1 and column 0 at width 0, the report gets columns 2 and 1.
    for (size_t i = 0; i < display.size() && i < size_t(OrColumns::Filler); ++i)
        if (display[i] >= 0 && display[i] < OrColumns::Filler && v.GetColumnWidth(display[i]) > 0) columns.push_back(display[i]);
    for (int c : columns) {
        report.titles << v.Header().GetColumnText(c);
        report.widths.push_back(v.GetColumnWidth(c));
        report.alignments.push_back(c <= OrColumns::Acct ? Qt::AlignLeft : Qt::AlignRight);
    }
    const COrSettings& s = v.Settings();
    // The totals row leads the report whether the window shows it at the top or the bottom.
    if (s.TotalRowShown()) report.rows.push_back(orPrintTotalsRow);
    for (int i = 0; i < v.ListedCount(); ++i)
        if (!selection || v.GetItemState(i, LVIS_SELECTED)) report.rows.push_back(i);
    // The totals row alone is no report.
    if (report.rows.size() == 1 && report.rows.front() == orPrintTotalsRow) report.rows.clear();
    // The place counts printed columns, not list columns: with columns 2 and 1, place 0 asks for
    // column 2. The local vector is copied into the lambda, but the view is held by reference, so
    // the report must not outlive the view.
    report.cell = [&v, &s, columns](int row, int place) {
        const int c = columns[size_t(place)];
        return row == orPrintTotalsRow ? OptionsRisk::TotalText(v.Totals(), c, s.totalCols[size_t(c)]) : v.CellText(row, c);
    };
    return report;
}
