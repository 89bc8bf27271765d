/*
 * Draws a caller's pages on a QPrinter, either directly, after a print dialog, or into a preview
 * window. Each entry point makes its own printer and loads the kept set-up into it; the print and
 * set-up dialogs write an accepted choice back, so the next print starts from it. PrintPaint does
 * the drawing for both paper and preview. The print dialog and the preview run in a CModalLoop,
 * while the page set-up runs in Qt's own loop, marked as a nested scope. A translator on the
 * application supplies Qt's texts and answers only while a counter says such a dialog exists.
 */
#include "platformgui/Printing.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include "platform/ResourceIds.h"
#include "platformgui/ModalLoop.h"

namespace {

// The top-level window around parent, or null, which leaves the dialog without an owner.
QWidget* PrintOwner(CWnd* parent)
{
    return parent && parent->GetWidget() ? parent->GetWidget()->window() : nullptr;
}

// The kept set-up on a new printer; the job's own orientation when the trader chose none.
void PrintApplySetup(QPrinter& printer, bool landscape)
{
    const CPrinterSetup& s = PrinterSetup();
    // A kept printer that the machine no longer lists is passed over, and the new printer stays on
    // its default.
    if (!s.printerName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(s.printerName))
        printer.setPrinterName(s.printerName);
    if (s.pageSize) printer.setPageSize(*s.pageSize);
    // While the kept set-up holds an orientation, the landscape flag has no effect.
    printer.setPageOrientation(s.orientation.value_or(landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
}

void PrintKeepSetup(const QPrinter& printer)
{
    CPrinterSetup& s = PrinterSetup();
    // With PDF output the printer name kept earlier stays; paper and orientation are taken over in
    // either case.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) s.printerName = printer.printerName();
    s.pageSize = printer.pageLayout().pageSize();
    s.orientation = printer.pageLayout().orientation();
}

QString PrintDefaultPdf(const QString& title)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return PrintPdfPath(folder, title);
}

// Begins the job on the printer (the preview's too), then draws its pages: all of them, or count
// pages from first (the preview's window on the document). *total: the job's page count.
bool PrintPaint(QPrinter& printer, const CPrintJob& job, int first = 0, int count = -1, int* total = nullptr)
{
    if (!job.drawPage) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is already the corner of the printable area, so the rectangle handed to
    // the job starts at 0,0 and not at the margins' offset.
    const QRect area(QPoint(0, 0), page.size());
    int pages = job.pageCount;
    if (job.begin) {
        // Pens, fonts or transforms set while measuring must not leak into the pages; each page
        // below is wrapped in the same way.
        painter.save();
        pages = job.begin(painter, area);
        painter.restore();
    }
    // Written before any page is drawn, so the preview learns the count even though it draws only
    // one or two pages.
    if (total) *total = pages;
    // The window is cut at the document's end: first 4 and count 2 of 5 pages give last 5, so only
    // page index 4 is drawn.
    const int last = count < 0 ? pages : std::min(pages, first + count);
    for (int i = first; i < last; ++i) {
        // Beginning the painter has already opened the first sheet; a newPage before the first
        // drawn page would put out a blank one.
        if (i > first && !printer.newPage()) return false;
        painter.save();
        job.drawPage(painter, area, i);
        painter.restore();
    }
    // The end of the job comes first in the test, so the painter is closed even for a document
    // without pages, which then counts as not printed.
    return painter.end() && pages > 0;
}

QString PrintedTo(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// A Qt dialog shown in a modal loop of the program's (tests find it there): IDOK when accepted.
int PrintRunModal(QDialog& dlg, const std::function<void()>& shown = {})
{
    dlg.setWindowModality(Qt::ApplicationModal);
    // The result is IDOK or IDCANCEL when the dialog finishes by itself, and -1 when CloseAll ends
    // the loop. Callers compare with IDOK only, so -1 counts as a cancel.
    CModalLoop loop;
    loop.SetWidget(&dlg);
    QObject::connect(&dlg, &QDialog::finished, &dlg, [&loop](int result) {
        if (!loop.HasExited()) loop.Exit(result == QDialog::Accepted ? IDOK : IDCANCEL);
    });
    dlg.show();
    // Called with the dialog already visible but before the loop delivers events, so the caller
    // can adjust the widgets before the user reaches them.
    if (shown) shown();
    const int result = loop.Run();
    // An Exit on the loop from outside does not close the dialog, so it is hidden here in any
    // case.
    dlg.hide();
    return result;
}

std::function<QString(const QString&)>& PrintQtTranslation()
{
    static std::function<QString(const QString&)> translate;
    return translate;
}
// A count and not a flag: when one of two overlapping dialogs goes, the texts stay on for the
// other.
int printQtTextsInUse = 0;

// Qt's texts in the program's language, only while one of the print dialogs is made and shown.
class CPrintQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No message file is loaded, so the base class would report this translator as empty although
    // it does translate.
    bool isEmpty() const override { return false; }
    // Qt asks this for texts all over the program, hence the early way out while no print dialog
    // is up. A null string means "no translation here", and Qt goes on to its other translators
    // and then to the source text; a text that comes back unchanged is answered the same way.
    QString translate(const char*, const char* source, const char*, int) const override
    {
        if (printQtTextsInUse == 0 || !source || !PrintQtTranslation()) return {};
        const QString from = QString::fromUtf8(source);
        const QString to = PrintQtTranslation()(from);
        return to == from ? QString() : to;
    }
};

// Declared ahead of the dialog it serves, because Qt fetches many texts while constructing the
// widgets; it then also outlives the dialog.
struct CPrintQtTextsInUse {
    CPrintQtTextsInUse() { ++printQtTextsInUse; }
    ~CPrintQtTextsInUse() { --printQtTextsInUse; }
    CPrintQtTextsInUse(const CPrintQtTextsInUse&) = delete;
    CPrintQtTextsInUse& operator=(const CPrintQtTextsInUse&) = delete;
};

// The preview's window: its keys, and Alt with a button's mnemonic letter presses that button.
class CPrintPreviewDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::vector<std::pair<int, std::function<void()>>> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only Ctrl and Alt rule a key out. Shift does not, since '+' needs it on many keyboards.
        if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            for (const auto& [key, action] : keys) {
                if (key == e->key()) {
                    action();
                    return;
                }
            }
        }
        // Alt must be the only modifier, so Ctrl+Alt combinations press nothing.
        if (e->modifiers() == Qt::AltModifier) {
            const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
            for (QPushButton* b : findChildren<QPushButton*>()) {
                // A button text "&Print" has the mnemonic Alt+P, the same sequence as built above.
                // Disabled buttons are passed over and the search goes on.
                if (b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) {
                    b->click();
                    return;
                }
            }
        }
        // Keys not handled above, Escape among them, keep QDialog's behaviour.
        QDialog::keyPressEvent(e);
    }
};

} // namespace

void SetPrintDialogTranslation(std::function<QString(const QString& qtText)> translate)
{
    PrintQtTranslation() = std::move(translate);
    // The application owns the translator, and the QPointer turns null when it is deleted, so a
    // later call can install a new one. Otherwise a repeated call only swaps the function. Called
    // before the application exists, this stores the function but installs nothing.
    static QPointer<CPrintQtTexts> installed;
    if (!installed && QCoreApplication::instance()) {
        installed = new CPrintQtTexts(QCoreApplication::instance());
        QCoreApplication::installTranslator(installed);
    }
}

CPrinterSetup& PrinterSetup()
{
    static CPrinterSetup setup;
    return setup;
}

bool HasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString PrintPdfPath(const QString& folder, const QString& title)
{
    QString name;
    // Keeps letters, digits, space, '-', '_' and '.', so no path separator survives: "Orders:
    // 6/30" becomes "Orders 630.pdf". Leading dots go too, which turns "../x" into "x.pdf".
    for (QChar c : title) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.') name += c;
    }
    while (name.startsWith(u'.')) name.remove(0, 1);
    name = name.trimmed().left(100);
    if (name.isEmpty()) name = QStringLiteral("Print");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

bool PrintDocument(const CPrintJob& job, const QString& pdfPath, QString* pPrintedTo)
{
    // With begin set, pageCount may be zero, because begin supplies the count once the painter is
    // open.
    if (!job.drawPage || (!job.begin && job.pageCount <= 0)) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    PrintApplySetup(printer, job.landscape);
    QString target = pdfPath;
    if (target.isEmpty() && !HasPrinter()) target = PrintDefaultPdf(job.title);
    if (!target.isEmpty()) {
        // Set after PrintApplySetup, because naming a valid printer switches a QPrinter back to
        // native output.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    }
    const bool ok = PrintPaint(printer, job);
    if (ok && pPrintedTo) *pPrintedTo = PrintedTo(printer);
    return ok;
}

bool PrintWindow(CWnd* pWnd, const QString& title, const QString& pdfPath, QString* pPrintedTo)
{
    if (!pWnd || !pWnd->GetWidget()) return false;
    const QPixmap picture = pWnd->GetWidget()->grab();
    CPrintJob job;
    job.title = title;
    job.landscape = picture.width() > picture.height();
    // The picture is captured by reference, which holds because PrintDocument draws before it
    // returns.
    job.drawPage = [&picture](QPainter& painter, const QRect& page, int) {
        // Scaled by the tighter side and placed at the top left: a picture of 1600x800 on a page
        // of 1000x1400 becomes 1000x500.
        const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), fitted), picture);
    };
    return PrintDocument(job, pdfPath, pPrintedTo);
}

bool RunPrintDialog(CWnd* parent, const CPrintDialogRun& run, QString* pPrintedTo)
{
    if (!run.makeJob) return false;
    const CPrintQtTextsInUse texts;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(run.title);
    // makeJob runs twice: here only for the orientation the dialog starts with, and again after OK
    // for the rows the trader chose. It must therefore bear being called for a dialog that is then
    // cancelled.
    PrintApplySetup(printer, run.makeJob(run.offerSelection).landscape);
    QString target = run.pdfPath;
    if (target.isEmpty() && !HasPrinter()) target = PrintDefaultPdf(run.title);
    if (!target.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    }
    printer.setPrintRange(run.offerSelection ? QPrinter::Selection : QPrinter::AllPages);
    QPrintDialog dlg(&printer, PrintOwner(parent));
    dlg.setWindowTitle(run.caption);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, true);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The print range shows at once (Qt's dialog starts with its options folded away): all rows,
    // or the selection, which is enabled only with selected rows; no page ranges.
    const auto shown = [&dlg, &run] {
        // Clicks the folded options button, known by the ">>" at the end of its text. This and the
        // lookups below rely on the names inside Qt's dialog; a widget that is not found is
        // skipped.
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text().endsWith(QLatin1String(">>"))) b->click();
        for (const char* name : {"printRange", "pagesRadioButton", "from", "to", "pagesLineEdit"})
            if (QWidget* w = dlg.findChild<QWidget*>(QLatin1String(name))) w->setEnabled(false);
        if (auto* current = dlg.findChild<QWidget*>(QStringLiteral("printCurrentPage"))) current->hide();
        if (auto* selection = dlg.findChild<QRadioButton*>(QStringLiteral("printSelection"))) {
            selection->setEnabled(run.offerSelection);
            if (run.offerSelection) selection->setChecked(true);
        }
    };
    if (PrintRunModal(dlg, shown) != IDOK) return false;
    // Ended from outside the dialog: it prints what it shows.
    if (dlg.result() != QDialog::Accepted) dlg.accept();
    // Kept before painting, so the choice is remembered even when the print fails.
    PrintKeepSetup(printer);
    // Without offerSelection the job is made for all rows, whatever range the printer reports.
    const bool selection = run.offerSelection && printer.printRange() == QPrinter::Selection;
    const bool ok = PrintPaint(printer, run.makeJob(selection));
    if (ok && pPrintedTo) *pPrintedTo = PrintedTo(printer);
    return ok;
}

// Only shows the pages: the printer here serves the preview's layout and drawing, and a true
// result leaves the printing itself to the caller.
bool RunPrintPreview(CWnd* parent, const CPrintPreviewTexts& texts, const CPrintJob& job)
{
    if (!job.drawPage) return false;
    const CPrintQtTextsInUse qtTexts;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    PrintApplySetup(printer, job.landscape);
    CPrintPreviewDialog dlg(PrintOwner(parent));
    dlg.setWindowTitle(texts.caption);
    auto* layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, &dlg);
        // Keeps Enter from pressing Print, which would otherwise become the dialog's default
        // button.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* print = button(texts.print);
    QPushButton* next = button(texts.next);
    QPushButton* prev = button(texts.prev);
    QPushButton* pages = button(texts.twoPages);
    QPushButton* zoomIn = button(texts.zoomIn);
    QPushButton* zoomOut = button(texts.zoomOut);
    QPushButton* close = button(texts.close);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* pageLabel = new QLabel(&dlg);
    pageLabel->setObjectName(QStringLiteral("previewPage"));
    // The stretch is the last item of the bar, so the label goes in just before it, next to the
    // buttons.
    bar->insertWidget(bar->count() - 1, pageLabel);
    auto* preview = new QPrintPreviewWidget(&printer, &dlg);
    layout->addWidget(preview, 1);
    // The preview holds only the pages shown (one, or two side by side), drawn on the preview's
    // printer, so that a long list costs one page a turn; the job counts its pages there.
    int first = 0;
    int total = 0;
    bool twoPages = false;
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dlg,
                     [&](QPrinter* p) { PrintPaint(*p, job, first, twoPages ? 2 : 1, &total); });

    // Zoom in steps over the page fitted to the window.
    int zoomStep = 0;
    qreal fitted = 1;
    const auto update = [&] {
        const int shown = twoPages ? 2 : 1;
        // Counts the pages on view: with first 2, two pages shown and a total of 5, 4 < 5 leaves
        // one more turn.
        next->setEnabled(first + shown < total);
        prev->setEnabled(first > 0);
        pages->setText(twoPages ? texts.onePage : texts.twoPages);
        zoomIn->setEnabled(zoomStep < 2);
        zoomOut->setEnabled(zoomStep > 0);
        QString text = texts.pageOf;
        // Each pass replaces the first "%u" still left: first 2 and total 5 make "Page 3 of 5". A
        // text with fewer placeholders just shows fewer numbers.
        for (int n : {first + 1, total}) {
            const qsizetype at = text.indexOf(QLatin1String("%u"));
            if (at >= 0) text.replace(at, 2, QString::number(n));
        }
        pageLabel->setText(text);
    };
    const auto redraw = [&] {
        // Repaints through paintRequested, which sets total, so update must come after it for the
        // buttons and label to be right.
        preview->updatePreview();
        // A zoomed view keeps its factor when pages are turned; only the unzoomed one is fitted
        // again.
        if (zoomStep == 0) preview->fitInView();
        update();
    };
    const auto turn = [&](int by) {
        const int step = twoPages ? 2 : 1;
        // The keys come here even when the buttons are disabled, so the range is enforced here:
        // first 4 of 5 with two pages aims at 6, is held at 4 and nothing is redrawn. The inner
        // max keeps the bounds in order when total is 0.
        const int to = std::clamp(first + by * step, 0, std::max(0, total - 1));
        if (to == first) return;
        first = to;
        redraw();
    };
    const auto zoom = [&](int by) {
        // The fitted factor is read only at step 0, since at other steps the preview's factor is
        // already multiplied. A fitted 0.4 gives 0.8 at step 1 and 1.2 at step 2.
        if (zoomStep == 0) fitted = preview->zoomFactor();
        zoomStep = std::clamp(zoomStep + by, 0, 2);
        if (zoomStep == 0)
            preview->fitInView();
        else
            preview->setZoomFactor(fitted * (1 + zoomStep));
        update();
    };
    // Tells the Print button apart from any other way the dialog may be accepted; the return below
    // asks for both.
    bool printChosen = false;
    QObject::connect(print, &QPushButton::clicked, &dlg, [&] {
        printChosen = true;
        dlg.accept();
    });
    QObject::connect(next, &QPushButton::clicked, &dlg, [&] { turn(1); });
    QObject::connect(prev, &QPushButton::clicked, &dlg, [&] { turn(-1); });
    QObject::connect(pages, &QPushButton::clicked, &dlg, [&] {
        twoPages = !twoPages;
        // "All pages" means the one or two pages PrintPaint put into the preview, not the whole
        // document.
        preview->setViewMode(twoPages ? QPrintPreviewWidget::AllPagesView : QPrintPreviewWidget::SinglePageView);
        redraw();
    });
    QObject::connect(zoomIn, &QPushButton::clicked, &dlg, [&] { zoom(1); });
    QObject::connect(zoomOut, &QPushButton::clicked, &dlg, [&] { zoom(-1); });
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::reject);
    dlg.keys = {
        {Qt::Key_PageDown, [&] { turn(1); }}, {Qt::Key_PageUp, [&] { turn(-1); }}, {Qt::Key_Plus, [&] { zoom(1); }},
        {Qt::Key_Equal, [&] { zoom(1); }},    {Qt::Key_Minus, [&] { zoom(-1); }},
    };
    // Without focus the preview cannot swallow Page Up and Page Down, which the dialog's key list
    // needs.
    preview->setFocusPolicy(Qt::NoFocus);

    // The parent's size, at least a page's worth, within the screen.
    QSize size(760, 600);
    // The screen limit comes last and wins over the minimum: an owner of 1000x500 gives 1000x600,
    // cut down further on a small screen.
    if (QWidget* owner = PrintOwner(parent)) size = size.expandedTo(owner->size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) size = size.boundedTo(screen->availableGeometry().size());
    dlg.resize(size);
    preview->updatePreview();
    preview->fitInView();
    update();
    close->setFocus();
    return PrintRunModal(dlg) == IDOK && printChosen;
}

bool RunPrintSetup(CWnd* parent, const QString& caption, const QString& printerLabel)
{
    const CPrintQtTextsInUse texts;
    QPrinter printer(QPrinter::HighResolution);
    PrintApplySetup(printer, false);
    QPageSetupDialog dlg(&printer, PrintOwner(parent));
    dlg.setWindowTitle(caption);
    QComboBox* printers = nullptr;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.size() > 1) {
        // The printer row needs a box layout to be inserted at the top; with another layout,
        // printers stays null and the printer is left as set.
        if (auto* box = qobject_cast<QBoxLayout*>(dlg.layout())) {
            auto* row = new QHBoxLayout;
            auto* label = new QLabel(printerLabel, &dlg);
            printers = new QComboBox(&dlg);
            printers->addItems(names);
            printers->setCurrentText(printer.printerName());
            label->setBuddy(printers);
            row->addWidget(label);
            row->addWidget(printers, 1);
            box->insertLayout(0, row);
        }
    }
    // The dialog hands its choice to the printer only from its own loop.
    CModalLoop::NestedScope nested([&dlg] { dlg.reject(); });
    // CloseAll can reject only scopes that exist when it runs, so a dialog asked for after it must
    // not be opened at all.
    if (CModalLoop::IsClosed() || dlg.exec() != QDialog::Accepted) return false;
    // Taken over before the set-up is kept, so that the kept name is the one chosen in the list.
    if (printers) printer.setPrinterName(printers->currentText());
    PrintKeepSetup(printer);
    return true;
}
