/*
 * Turns a report (titles, widths, alignments, row numbers and a cell callback) into a print job
 * that paints itself page by page, and feeds that job to direct printing, the print dialog and the
 * preview. The job's two callbacks share one state: begin works out the rows per page and the page
 * count for the device, and drawPage reads them, so begin has to run first. Vertical layout is
 * counted in line heights of the report font on the target device, which lets the same drawing
 * serve printer and preview. The dialog paths install the translation of Qt's texts before they
 * open anything, and MapCommands ties them to a window's commands.
 */
#include "controls/ReportPrint.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/PrintDialogsIds.h"
#include "controls/ReportPrintIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/Wnd.h"

using namespace ReportPrintIds;

namespace {
// The sample measured on screen and on paper to scale the columns.
const QString rpSample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
// Device units: the rules' pen, and the room between a cell's text and the rules either side.
constexpr int rpPenWidth = 4;
constexpr int rpCellPad = 22;

QFont ReportFont()
{
    // The size is in points, so its measures follow the resolution of the device. Measuring and
    // drawing both take the font from here; a different font in one of them would put the lines
    // and column widths out of step with the text.
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(8);
    return font;
}

// The report font's line height on the device (1 at least).
int ReportLineHeight(QPaintDevice* device)
{
    // Rounded up so that a fractional height doesn't make neighbouring lines overlap, and kept at
    // 1 or more because begin divides the page height by it.
    return std::max(1, int(std::ceil(QFontMetricsF(ReportFont(), device).height())));
}

// Qt's own texts of its print dialogs and the program's texts for them.
struct RpQtText {
    const char* qt;
    UINT id;
};
using namespace PrintDialogsIds;
// Entries match the whole text, case and "&" included, so "Options" and "&Options >>" need
// separate rows.
const RpQtText rpQtTexts[] = {
    {"Printer", IdsPdQtPrinter},
    {"&Name:", IdsPdQtNameLabel},
    {"P&roperties", IdsPdQtPRoperties},
    {"Location:", IdsPdQtLocationLabel},
    {"Type:", IdsPdQtTypeLabel},
    {"Output &file:", IdsPdQtOutputFileLabel},
    {"Print range", IdsPdQtPrintRange},
    {"Print all", IdsPdQtPrintAll},
    {"Pages from", IdsPdQtPagesFrom},
    {"to", IdsPdQtTo},
    {"Pages", IdsPdQtPages},
    {"Selection", IdsPdQtSelection},
    {"Output Settings", IdsPdQtOutputSettings},
    {"Copies:", IdsPdQtCopiesLabel},
    {"Collate", IdsPdQtCollate},
    {"Reverse", IdsPdQtReverse},
    {"Copies", IdsPdQtCopies},
    {"Options", IdsPdQtOptions},
    {"Color Mode", IdsPdQtColorMode},
    {"Color", IdsPdQtColor},
    {"Grayscale", IdsPdQtGrayscale},
    {"Double Sided Printing", IdsPdQtDoubleSidedPrinting},
    {"Off", IdsPdQtOff},
    {"Long side binding", IdsPdQtLongSideBinding},
    {"Short side binding", IdsPdQtShortSideBinding},
    {"OK", IdsPdQtOK},
    {"Cancel", IdsPdQtCancel},
    {"&Options >>", IdsPdQtOptionsMore},
    {"&Options <<", IdsPdQtOptionsLess},
    {"&Print", IdsPdQtPrint},
    {"Print to File (PDF)", IdsPdQtPrintToFilePdf},
    {"Local file", IdsPdQtLocalFile},
    {"Write PDF file", IdsPdQtWritePDFFile},
    {"Paper", IdsPdQtPaper},
    {"Page size:", IdsPdQtPageSizeLabel},
    {"Width:", IdsPdQtWidthLabel},
    {"Height:", IdsPdQtHeightLabel},
    {"Orientation", IdsPdQtOrientation},
    {"Portrait", IdsPdQtPortrait},
    {"Landscape", IdsPdQtLandscape},
    {"Margins", IdsPdQtMargins},
    {"Page Layout", IdsPdQtPageLayout},
    {"Page order:", IdsPdQtPageOrderLabel},
    {"Pages per sheet:", IdsPdQtPagesPerSheetLabel},
    {"Millimeters (mm)", IdsPdQtMillimeters},
    {"Inches (in)", IdsPdQtInches},
    {"Points (pt)", IdsPdQtPoints},
    {"Left to Right, Top to Bottom", IdsPdQtLeftToRightTopToBottom},
    {"Custom", IdsPdQtCustom},
};

// Qt's print dialogs speak the program's language.
void RpUseProgramTexts()
{
    // The callback captures nothing and reads only the static table, so it stays valid after this
    // function returns.
    SetPrintDialogTranslation([](const QString& qt) {
        for (const RpQtText& t : rpQtTexts)
            if (qt == QLatin1String(t.qt)) return LoadResString(t.id);
        // A text the table lacks is shown as Qt supplied it.
        return qt;
    });
}
} // namespace

namespace ReportPrint {

// Paper units per screen pixel of a list column: the sample's width on the device over its width
// in the list's font, in whole units. A sample that would give 0 (the list's font wider than the
// paper's) or measures nothing takes the real ratio, so that the columns never collapse.
double ColumnScale(QPaintDevice* device, const QFont& screenFont)
{
    // With a sample 3000 wide on paper and 400 on screen, the integer division gives 7, not 7.5;
    // with 300 against 400 the real ratio 0.75 is used.
    const int paper = int(QFontMetricsF(ReportFont(), device).horizontalAdvance(rpSample));
    const int screen = int(QFontMetricsF(screenFont).horizontalAdvance(rpSample));
    if (paper > 0 && screen > 0) return paper >= screen ? double(paper / screen) : double(paper) / screen;
    // Fallback when a sample has no width: a 600 dpi device gives 6.25 against the 96 dpi screen,
    // and a missing device gives 1.
    return device && device->logicalDpiX() > 0 ? device->logicalDpiX() / 96.0 : 1.0;
}
int LinesPerPage(int pageLines)
{
    return std::max(1, pageLines - 11);
}

int PageCount(int rows, int linesPerPage)
{
    linesPerPage = std::max(1, linesPerPage);
    // No rows still count as one page. With 49 rows a page, 98 rows take 2 pages and 100 take 3.
    if (rows <= linesPerPage) return 1;
    return rows / linesPerPage + (rows % linesPerPage ? 1 : 0);
}

// Returns the page's slice of the row numbers, which are the values later handed to the cell
// callback, not positions in the list. For 100 rows at 49 a page, page 2 starts at 98 and yields
// the last two; a page past the end yields none.
std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage)
{
    const size_t first = size_t(std::max(0, page)) * size_t(std::max(1, linesPerPage));
    if (first >= rows.size()) return {};
    const size_t last = std::min(rows.size(), first + size_t(std::max(1, linesPerPage)));
    return {rows.begin() + qsizetype(first), rows.begin() + qsizetype(last)};
}

CPrintJob Job(const CReport& report)
{
    struct Run {
        CReport report;
        QString printed;
        int perPage = 1;
        int pages = 1;
    };
    // Shared, because both callbacks must see the same counts even when the job is copied. The
    // report is copied too, but whatever its cell callback refers to must outlive the job.
    auto run = std::make_shared<Run>();
    run->report = report;
    CPrintJob job;
    job.title = report.title;
    // Beginning: the lines a page holds in the report's font on this printer (or preview).
    job.begin = [run](QPainter& p, const QRect& page) {
        // Taken once per run, so that all pages carry the same time.
        run->printed = QLocale().toString(WallClock::Now(), QLocale::LongFormat);
        run->perPage = LinesPerPage(page.height() / ReportLineHeight(p.device()));
        run->pages = PageCount(int(run->report.rows.size()), run->perPage);
        return run->pages;
    };
    job.drawPage = [run](QPainter& p, const QRect& page, int pageIndex) {
        const CReport& r = run->report;
        // The shortest of the three lists decides, so a title without a width or alignment is left
        // out rather than read past the end.
        const int columns = int(std::min({size_t(r.titles.size()), r.widths.size(), r.alignments.size()}));
        const QFont font = ReportFont();
        const int h = ReportLineHeight(p.device());
        p.setFont(font);
        p.setPen(QPen(Qt::black, rpPenWidth));
        const int margin = 3 * h;
        // The values stand after "Report:  " (and after a wider label of another language).
        const QFontMetricsF metrics(font, p.device());
        qreal labels = metrics.horizontalAdvance(LoadResString(IdsRpReport));
        for (UINT id : {IdsRpDate, IdsRpTrader})
            labels = std::max(labels, metrics.horizontalAdvance(LoadResString(id) + u' '));
        const int valueX = margin + int(labels);
        const auto line = [&](int x, int y, int width, Qt::Alignment align, const QString& text) {
            p.drawText(QRect(x, y, width, h), int(align | Qt::AlignVCenter), text);
        };
        line(margin, 3 * h, page.width(), Qt::AlignLeft, LoadResString(IdsRpDate));
        line(valueX, 3 * h, page.width(), Qt::AlignLeft, run->printed);
        QString pageText = LoadResString(IdsRpPage);
        // The text must hold two "%u", page number first: replacing the first leaves the second to
        // be found by the next search.
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(pageIndex + 1));
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(run->pages));
        line(0, 3 * h, page.width(), Qt::AlignRight, pageText);
        line(margin, 4 * h, page.width(), Qt::AlignLeft, LoadResString(IdsRpTrader));
        line(valueX, 4 * h, page.width(), Qt::AlignLeft, r.trader);
        line(margin, 5 * h, page.width(), Qt::AlignLeft, r.heading + (pageIndex > 0 ? LoadResString(IdsRpCont) : QString()));
        // Columns: screen widths scaled by the sample's paper-to-screen ratio.
        const double scale = ColumnScale(p.device(), r.screenFont);
        const int pad = rpCellPad;
        int y = 7 * h;
        // The boxed title row.
        double x = margin + pad;
        p.drawLine(margin, y - h / 4, margin, y + 7 * h / 8);
        for (int c = 0; c < columns; ++c) {
            const double w = r.widths[size_t(c)] * scale;
            // x is where the text starts, one pad right of the rule. A column 200 wide has its
            // rules 200 apart and 156 for text; one of 44 or less gets its rule but no text, since
            // no room is left between the pads.
            if (w > 2 * pad)
                p.drawText(QRectF(x, y - h / 8.0, w - 2 * pad, h), int(r.alignments[size_t(c)] | Qt::AlignVCenter), r.titles[c]);
            x += w;
            p.drawLine(QPointF(x - pad, y - h / 4.0), QPointF(x - pad, y + 7 * h / 8.0));
        }
        // Drawn after the columns because only now is x - pad the table's right edge.
        p.drawLine(QPointF(margin, y - h / 4.0), QPointF(x - pad, y - h / 4.0));
        p.drawLine(QPointF(margin, y + 7 * h / 8.0), QPointF(x - pad, y + 7 * h / 8.0));
        for (int row : PageRows(r.rows, pageIndex, run->perPage)) {
            y += h;
            x = margin + pad;
            // A ruled row is a box under the one above, its text centred in it as the titles are.
            const double top = r.ruled ? y - h / 8.0 : y;
            if (r.ruled) p.drawLine(QPointF(margin, top), QPointF(margin, top + h));
            for (int c = 0; c < columns; ++c) {
                const double w = r.widths[size_t(c)] * scale;
                if (w > 2 * pad)
                    p.drawText(QRectF(x, top, w - 2 * pad, h), int(r.alignments[size_t(c)] | Qt::AlignVCenter),
                               r.cell(row, c));
                x += w;
                if (r.ruled) p.drawLine(QPointF(x - pad, top), QPointF(x - pad, top + h));
            }
            if (r.ruled) p.drawLine(QPointF(margin, top + h), QPointF(x - pad, top + h));
        }
    };
    return job;
}

bool Print(const CReport& report, const QString& pdfPath, QString* printedTo)
{
    // Checked here because PageCount gives at least one page, so an empty report would otherwise
    // print its headings alone.
    if (report.rows.empty() || !report.cell) return false;
    return PrintDocument(Job(report), pdfPath, printedTo);
}

bool PrintWithDialog(CWnd* parent, const CSource& source, const QString& pdfPath, QString* printedTo)
{
    if (!source.make) return false;
    RpUseProgramTexts();
    CPrintDialogRun run;
    run.caption = LoadResString(PrintDialogsIds::IdsPdPrintCaption);
    // Builds a whole report just for its title; the one to print is made later, once the choice of
    // selection is known.
    run.title = source.make(false).title;
    run.offerSelection = source.hasSelection;
    run.pdfPath = pdfPath;
    // A report without rows prints nothing.
    run.makeJob = [&source](bool selection) {
        const CReport report = source.make(selection);
        return report.rows.empty() || !report.cell ? CPrintJob{} : Job(report);
    };
    return RunPrintDialog(parent, run, printedTo);
}

void Preview(CWnd* parent, const CSource& source)
{
    if (!source.make) return;
    RpUseProgramTexts();
    const CPrintPreviewTexts texts{LoadResString(IdsPdPreviewCaption), LoadResString(IdsPdPrint),    LoadResString(IdsPdNext),
                                   LoadResString(IdsPdPrev),           LoadResString(IdsPdTwoPages), LoadResString(IdsPdOnePage),
                                   LoadResString(IdsPdZoomIn),         LoadResString(IdsPdZoomOut),  LoadResString(IdsPdClose),
                                   LoadResString(IdsRpPage)};
    // A selection, when there is one, is what the preview shows. A true result leads on to the
    // print dialog, which asks the source for its report again instead of reusing the previewed
    // job.
    if (RunPrintPreview(parent, texts, Job(source.make(source.hasSelection)))) PrintWithDialog(parent, source);
}

bool SetUpPrinter(CWnd* parent)
{
    RpUseProgramTexts();
    return RunPrintSetup(parent, LoadResString(PrintDialogsIds::IdsPdSetupCaption), LoadResString(PrintDialogsIds::IdsPdPrinter));
}

void MapCommands(CWnd& window, const CCommands& commands)
{
    // Evaluated when a command runs, so the selection is the one of that moment; without a
    // hasSelection callback there is none. The commands are copied, so the caller's struct may go.
    const auto source = [commands] {
        CSource s;
        s.hasSelection = commands.hasSelection && commands.hasSelection();
        s.make = commands.make;
        return s;
    };
    const auto run = [commands](const std::function<void()>& dialog) {
        // hold receives the dialog as a function and has to call it, or nothing opens.
        if (commands.hold) commands.hold(dialog);
        else dialog();
    };
    CWnd* parent = &window;
    window.MapCommand(commands.print, [=] { run([=] { PrintWithDialog(parent, source()); }); });
    window.MapCommand(commands.preview, [=] { run([=] { Preview(parent, source()); }); });
    window.MapCommand(commands.setup, [parent] { SetUpPrinter(parent); });
    // Without an enabled callback, print and preview stay disabled. Setup gets no such handler, as
    // it needs no report.
    for (UINT id : {commands.print, commands.preview})
        window.MapUpdateCommandUI(id, [enabled = commands.enabled](CCmdUI* ui) { ui->Enable(enabled && enabled()); });
}

} // namespace ReportPrint
