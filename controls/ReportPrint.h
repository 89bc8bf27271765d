#pragma once
// A list printed as a simple report: a three-line heading ("Date:" with the time printed and
// "Page %u of %u", "Trader:", the report's own line with " (cont.)" after the first page), a boxed
// row of column titles and one line per row, in the list's column order with its screen widths
// scaled by a sample text's paper-to-screen ratio, each row boxed like the titles when the report
// is ruled. The report's font is 8 points on the printer; a page
// holds as many of its lines as the printer's page (or the preview's) is high, 11 of them the
// heading and margins. A window prints through the print dialog, shows the same pages in the
// preview and shares the printer set-up of the program's run.
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <vector>

#include "platformgui/Printing.h"

class CWnd;
class QPaintDevice;

namespace ReportPrint {

// Lines of rows on a page of that many lines (the heading and margins take 11; at least 1).
int LinesPerPage(int pageLines);
// Device units of paper per screen pixel of a list column in that font (never 0).
double ColumnScale(QPaintDevice* device, const QFont& screenFont);
// Pages for the rows: 1 when they fit, else rows over lines rounded up.
int PageCount(int rows, int linesPerPage);
// The rows (indices into rows) that a page (0-based) prints.
std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage);

struct CReport {
    QString title;   // the document's name
    QString heading; // the third heading line, such as "Report:  Trading Monitor - all orders"
    QString trader;
    QFont screenFont; // the list's font, against which the sample is measured
    // The printed columns in their order: title, width on screen and alignment.
    QStringList titles;
    std::vector<int> widths;
    std::vector<Qt::Alignment> alignments;
    // The rows in print order and a row's cell text by column place.
    std::vector<int> rows;
    std::function<QString(int row, int column)> cell;
    bool ruled = false; // every row boxed and its cells ruled apart, as the title row
};

// The report as a print job: its pages are counted on the printer it is begun on.
CPrintJob Job(const CReport& report);
// Prints the report (to the PDF when one is named; see PrintDocument); false when nothing was printed.
bool Print(const CReport& report, const QString& pdfPath = {}, QString* printedTo = nullptr);

// What a window prints: its report of all rows or of the selected ones.
struct CSource {
    bool hasSelection = false; // rows are selected: the dialog offers the Selection and chooses it
    std::function<CReport(bool selection)> make;
};
// The print dialog, then the report of the choice (pdfPath: where the dialog starts, a PDF).
// False when cancelled or nothing was printed.
bool PrintWithDialog(CWnd* parent, const CSource& source, const QString& pdfPath = {}, QString* printedTo = nullptr);
// The preview of what the print dialog would print at first (the selection when rows are
// selected); its Print button goes on to the print dialog.
void Preview(CWnd* parent, const CSource& source);
// The printer set-up of the program's run.
bool SetUpPrinter(CWnd* parent);

// A window's Print, Print Preview and Print Setup commands: the first two enabled while enabled()
// says so, each run inside hold when one is given (the window keeps its rows while a dialog runs).
struct CCommands {
    UINT print = 0, preview = 0, setup = 0;
    std::function<bool()> hasSelection;
    std::function<CReport(bool selection)> make;
    std::function<bool()> enabled;
    std::function<void(const std::function<void()>& run)> hold;
};
void MapCommands(CWnd& window, const CCommands& commands);

} // namespace ReportPrint
