// Position Summary's printed report: the listed rows (or the selected ones) in the list's column
// order, with the report's heading.
#include "controls/ReportPrint.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "windows/positions/PosPrintIds.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsIds.h"

using namespace PosPrintIds;

void CPositionSummaryFrame::MapPrintCommands()
{
    // The lambdas run later, when a command is used or its state is asked for, so each tests
    // m_view again instead of relying on the view of this moment.
    ReportPrint::MapCommands(*this, {PositionsIds::IdcPsPrint, IdcPsPrintPreview, IdcPsPrintSetup,
                                     [this] { return m_view && m_view->GetSelectedCount() > 0; },
                                     [this](bool selection) { return MakeReport(selection); },
                                     [this] { return m_view && m_view->RowCount() > 0; },
                                     {}});
}

bool CPositionSummaryFrame::PrintRows(bool selection, const QString& pdfPath, QString* printedTo)
{
    return ReportPrint::Print(MakeReport(selection), pdfPath, printedTo);
}

ReportPrint::CReport CPositionSummaryFrame::MakeReport(bool selection)
{
    ReportPrint::CReport report;
    report.title = LoadResString(PositionsIds::IdsPsTitle);
    // Without rows the report keeps only its title; heading, columns and cell function stay unset.
    if (!m_view || m_view->RowCount() == 0) return report;
    CPositionSummaryView& v = *m_view;
    // The layout is read into the settings first, since order and widths are taken from them just
    // below.
    v.ReadColumnLayout();
    report.heading = LoadResString(selection ? IdsPsPrSelected : IdsPsPrAll);
    report.trader = StationRights().m_cmdInfo.m_strPid;
    report.screenFont = v.GetFont();
    // The shown columns in display order (hidden ones have width 0 in the settings).
    const CPosSettings& s = v.Settings();
    std::vector<int> shown;
    for (int id : s.order)
        if (id >= 0 && id < CPosSettings::ColumnCount && s.widths[size_t(id)] > 0) shown.push_back(id);
    for (int id : shown) {
        report.titles << LoadResString(PositionsIds::IdsPsColumnFirst + UINT(id));
        report.widths.push_back(s.widths[size_t(id)]);
        report.alignments.push_back(CPositionSummaryView::ColumnAlignment(id));
    }
    for (int i = 0; i < v.RowCount(); ++i)
        if (!selection || v.GetItemState(i, LVIS_SELECTED)) report.rows.push_back(i);
    // A cell is asked for by list row and place in the report. With order 3, 0, 2 and column 0
    // hidden, shown is {3, 2}, so place 1 reads column 2. The list shown is copied, but the view
    // is held by reference and must outlive the report.
    report.cell = [&v, shown](int row, int place) { return v.CellText(row, shown[size_t(place)]); };
    return report;
}
