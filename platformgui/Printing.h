#pragma once
// Printing through QPrinter: a document of pages, each drawn by the caller, goes to the default
// printer, or to a PDF file when the caller names one or when the machine has no printer. The
// print dialog, the preview and the printer set-up run modally; the set-up chosen (printer, paper,
// orientation) is kept for the program's run and used by every later print.
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "platformgui/Wnd.h"

class QPainter;
class QPrinter;

struct CPrintJob {
    QString title; // the document's name (also the PDF's file name when none is given)
    int pageCount = 1;
    bool landscape = false; // unless the trader's set-up says otherwise
    // When set, called once the painter is begun on the printer (or on the preview's printer):
    // measures what it needs there and returns the page count, which replaces pageCount.
    std::function<int(QPainter& painter, const QRect& page)> begin;
    // Draws page (0-based) into the page rectangle (device pixels, margins excluded).
    std::function<void(QPainter& painter, const QRect& page, int pageIndex)> drawPage;
};

// The printer set-up kept for the program's run; unset parts leave the printer's own.
struct CPrinterSetup {
    QString printerName; // empty: the default printer
    std::optional<QPageSize> pageSize;
    std::optional<QPageLayout::Orientation> orientation;
};
CPrinterSetup& PrinterSetup();

bool HasPrinter();
// The PDF a job without a printer writes: <folder>/<title>.pdf, the title stripped of what a file
// name may not hold (never a path of its own).
QString PrintPdfPath(const QString& folder, const QString& title);
// Prints the job; pdfPath empty: the default printer, or the documents folder's PDF when there is
// no printer. The path printed to is returned in *pPrintedTo. False when nothing was printed.
bool PrintDocument(const CPrintJob& job, const QString& pdfPath = {}, QString* pPrintedTo = nullptr);
// The window as it is on screen, fitted to one page.
bool PrintWindow(CWnd* pWnd, const QString& title, const QString& pdfPath = {}, QString* pPrintedTo = nullptr);

// The print dialog over parent: no page ranges; the Selection choice enabled and chosen only with
// offerSelection. On OK the job made for the choice (selection or all) is printed; pdfPath, when
// given, is where the dialog starts (a PDF). False when cancelled or nothing was printed.
struct CPrintDialogRun {
    QString caption;
    QString title; // the document's name
    bool offerSelection = false;
    std::function<CPrintJob(bool selection)> makeJob;
    QString pdfPath;
};
bool RunPrintDialog(CWnd* parent, const CPrintDialogRun& run, QString* pPrintedTo = nullptr);

// The preview's window texts (the buttons carry their mnemonics; pageOf "Page %u of %u").
struct CPrintPreviewTexts {
    QString caption, print, next, prev, twoPages, onePage, zoomIn, zoomOut, close, pageOf;
};
// The job's pages as the kept set-up prints them, in a modal window at the parent's size (at least
// a page's worth), one page or two drawn at a time: Page Down/Up turn the pages, '+'/'-' zoom,
// Escape closes. True when the trader chose Print from it.
bool RunPrintPreview(CWnd* parent, const CPrintPreviewTexts& texts, const CPrintJob& job);

// Qt's own texts of its print and page set-up dialogs in the program's language: translate takes
// Qt's English text and gives the program's (the same text leaves Qt's). Used only while the
// dialogs above are made and shown.
void SetPrintDialogTranslation(std::function<QString(const QString& qtText)> translate);

// The printer set-up dialog (paper and orientation; the printer too when the machine has more than
// one); OK keeps the choice for later prints. printerLabel names the printer list.
bool RunPrintSetup(CWnd* parent, const QString& caption, const QString& printerLabel);
