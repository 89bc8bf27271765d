// The print dialog (no page ranges, the Selection choice only with selected rows), the preview
// (pages turned and closed by keyboard) and the printer set-up kept for later prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "common/PdfPages.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Printing.h"

namespace {

// Runs step on the window of the next modal loop (the program's dialogs) or, with exec, on the
// next modal widget of Qt's own loop.
void PdOnModal(std::function<void(QWidget*)> step, bool exec = false)
{
    // The timer lives on the heap because it has to outlast this call: the test arms it first and
    // then enters a blocking modal call, whose event loop fires it. It polls every 10 ms until a
    // visible window turns up, runs the step once and then disposes of itself.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step, exec] {
        // The two kinds of loop are tracked in different places. A dialog run by CModalLoop is
        // found through Innermost(), while one run by Qt's own exec is found through
        // activeModalWidget(), so a wrong exec flag would make the timer look in the wrong place.
        QWidget* w = exec ? QApplication::activeModalWidget() : (CModalLoop::Innermost() ? CModalLoop::Innermost()->Widget() : nullptr);
        if (!w || !w->isVisible()) return;
        // Stopped before the step, since key presses sent by the step may process events and would
        // otherwise start the step a second time. deleteLater is used because the timer is still
        // emitting its own signal here.
        timer->stop();
        timer->deleteLater();
        step(w);
    });
    timer->start(10);
}

// A job whose page count depends on the choice: 3 pages for all rows, 1 for the selection.
struct PdJobs {
    // One entry for each call of Make, in order, holding the choice it was given.
    std::vector<bool> asked;
    CPrintJob Make(bool selection)
    {
        asked.push_back(selection);
        CPrintJob job;
        job.title = QStringLiteral("Orders");
        // The differing counts let a test tell from the finished PDF alone which choice reached
        // the job.
        job.begin = [selection](QPainter&, const QRect&) { return selection ? 1 : 3; };
        job.drawPage = [](QPainter& p, const QRect& page, int i) { p.drawText(page, Qt::AlignCenter, QString::number(i + 1)); };
        return job;
    }
};

TEST(PrintDialogs, TheSelectionIsOfferedAndChosenOnlyWithSelectedRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        bool selected;
        int pages;
    } cases[] = {{true, 1}, {false, 3}};
    for (const Case& c : cases) {
        PdJobs jobs;
        CPrintDialogRun run;
        run.caption = QStringLiteral("Print");
        run.title = QStringLiteral("Orders");
        run.offerSelection = c.selected;
        run.makeJob = [&jobs](bool selection) { return jobs.Make(selection); };
        run.pdfPath = dir.filePath(c.selected ? QStringLiteral("selected.pdf") : QStringLiteral("all.pdf"));
        // Each value starts as the opposite of what is expected below, so a step that never ran
        // cannot pass. With selected rows, for example, offered starts false and must become true;
        // pageRanges starts true and must become false in both cases.
        bool offered = !c.selected, chosen = !c.selected, pageRanges = true;
        QString caption;
        PdOnModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QPrintDialog*>(w);
            if (!dlg) return;
            caption = dlg->windowTitle();
            auto* selection = dlg->findChild<QRadioButton*>(QStringLiteral("printSelection"));
            auto* range = dlg->findChild<QRadioButton*>(QStringLiteral("printRange"));
            ASSERT_TRUE(selection && range);
            offered = selection->isEnabled() && selection->isVisible();
            chosen = selection->isChecked();
            pageRanges = range->isEnabled();
            // Return accepts the dialog, which lets the blocked RunPrintDialog call go on to print
            // and come back.
            PressKeyIn(dlg, Qt::Key_Return);
        });
        QString printedTo;
        ASSERT_TRUE(RunPrintDialog(nullptr, run, &printedTo)) << c.selected;
        EXPECT_EQ(caption, QStringLiteral("Print"));
        EXPECT_EQ(offered, c.selected);
        EXPECT_EQ(chosen, c.selected);
        EXPECT_FALSE(pageRanges);
        EXPECT_EQ(printedTo, run.pdfPath);
        EXPECT_EQ(PdfPages(run.pdfPath), c.pages);
        // Only the last call counts, as the check leaves open how often makeJob is called before
        // printing.
        EXPECT_EQ(jobs.asked.back(), c.selected);
    }
}

TEST(PrintDialogs, EscapeInThePrintDialogPrintsNothing)
{
    QTemporaryDir dir;
    PdJobs jobs;
    CPrintDialogRun run;
    run.makeJob = [&jobs](bool selection) { return jobs.Make(selection); };
    run.pdfPath = dir.filePath(QStringLiteral("none.pdf"));
    // No job should reach the file, so the false result is checked together with the absence of
    // the PDF.
    PdOnModal([](QWidget* w) { PressKeyIn(w, Qt::Key_Escape); });
    EXPECT_FALSE(RunPrintDialog(nullptr, run));
    EXPECT_FALSE(QFile::exists(run.pdfPath));
}

TEST(PrintDialogs, ThePreviewTurnsItsPagesByKeyboardAndPrintsOnAltP)
{
    PdJobs jobs;
    // Made without a selection, so the preview has three pages to turn.
    const CPrintJob job = jobs.Make(false);
    const CPrintPreviewTexts texts{QStringLiteral("Print Preview"), QStringLiteral("&Print..."), QStringLiteral("&Next Page"),
                                   QStringLiteral("Pr&ev Page"),    QStringLiteral("&Two Page"),  QStringLiteral("&One Page"),
                                   QStringLiteral("Zoom &In"),      QStringLiteral("Zoom O&ut"),  QStringLiteral("&Close"),
                                   QStringLiteral("Page %u of %u")};
    // Both ways out of the preview are run: Escape must give false and Alt+P must give true as the
    // result of RunPrintPreview.
    for (bool print : {false, true}) {
        QStringList pages;
        QSize size;
        PdOnModal([&](QWidget* w) {
            auto* label = w->findChild<QLabel*>(QStringLiteral("previewPage"));
            if (!label) return;
            size = w->size();
            pages << label->text();
            // From page 1 the three presses go to 2, to 3 and stay at 3; the single PageUp then
            // goes back to 2. The label is read before, between and after, which gives the three
            // texts compared below.
            PressKeyIn(w, Qt::Key_PageDown);
            PressKeyIn(w, Qt::Key_PageDown);
            PressKeyIn(w, Qt::Key_PageDown); // stays on the last page
            pages << label->text();
            PressKeyIn(w, Qt::Key_PageUp);
            pages << label->text();
            if (print)
                PressKeyIn(w, Qt::Key_P, Qt::AltModifier);
            else
                PressKeyIn(w, Qt::Key_Escape);
        });
        EXPECT_EQ(RunPrintPreview(nullptr, texts, job), print);
        EXPECT_EQ(pages, QStringList({"Page 1 of 3", "Page 3 of 3", "Page 2 of 3"}));
        EXPECT_GE(size.width(), 700);
        EXPECT_GE(size.height(), 500);
    }
}

// A long document costs the preview only the pages it shows.
TEST(PrintDialogs, ThePreviewDrawsOnlyThePagesShown)
{
    // Zero-based page indexes in the order they were drawn, repeats included.
    std::vector<int> drawn;
    CPrintJob job;
    // So many pages that drawing the whole document could not stay under the small limit checked
    // at the end.
    job.begin = [](QPainter&, const QRect&) { return 2000; };
    job.drawPage = [&drawn](QPainter& p, const QRect& page, int i) {
        drawn.push_back(i);
        p.drawText(page, Qt::AlignCenter, QString::number(i + 1));
    };
    CPrintPreviewTexts texts;
    texts.twoPages = QStringLiteral("&Two Page");
    texts.onePage = QStringLiteral("&One Page");
    texts.pageOf = QStringLiteral("Page %u of %u");
    QString shown;
    PdOnModal([&](QWidget* w) {
        // Drops what was drawn while the preview opened, so that only the work from the two-page
        // view onwards is counted.
        drawn.clear();
        PressKeyIn(w, Qt::Key_T, Qt::AltModifier); // two pages side by side
        // An active window's mnemonic clicks its button a moment later.
        const auto twoShown = [w] {
            // The switch has happened once a button carries the text for going back to one page.
            // Turning the page before that would still move by a single page.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("&One Page")) return true;
            return false;
        };
        WaitFor(twoShown, 1000);
        // With two pages side by side a turn moves by a pair, from 1 and 2 to 3 and 4, so the
        // label names page 3.
        PressKeyIn(w, Qt::Key_PageDown);
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("previewPage"))) shown = label->text();
#if ORVIX_PICTURES
        if (const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/print_preview_two_pages.png"));
#endif
        PressKeyIn(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunPrintPreview(nullptr, texts, job));
    EXPECT_EQ(shown, QStringLiteral("Page 3 of 2000"));
    // Two pairs make four drawings at most. Index 3 is page 4, the right-hand page of the second
    // pair, which shows that both pages of the view are drawn and not just the one named in the
    // label.
    EXPECT_LE(drawn.size(), 4u);
    EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), 3) != drawn.end());
}

TEST(PrintDialogs, ThePrinterSetUpIsKeptForLaterPrints)
{
    // PrinterSetup() gives access to state shared by the whole process. This copy is put back on
    // the last line, so that tests run later do not inherit landscape.
    const CPrinterSetup before = PrinterSetup();
    QString caption;
    // The set-up dialog runs in Qt's own loop, hence the true passed as the last argument.
    PdOnModal(
        [&](QWidget* w) {
            auto* dlg = qobject_cast<QPageSetupDialog*>(w);
            if (!dlg) return;
            caption = dlg->windowTitle();
            if (auto* landscape = dlg->findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
            PressKeyIn(dlg, Qt::Key_Return);
        },
        true);
    ASSERT_TRUE(RunPrintSetup(nullptr, QStringLiteral("Print Setup"), QStringLiteral("&Printer:")));
    EXPECT_EQ(caption, QStringLiteral("Print Setup"));
    // The orientation is optional and must hold a value before it is dereferenced on the next
    // line.
    ASSERT_TRUE(PrinterSetup().orientation.has_value());
    EXPECT_EQ(*PrinterSetup().orientation, QPageLayout::Landscape);

    // A portrait job now prints landscape; Escape in the set-up changes nothing.
    QTemporaryDir dir;
    QSize page;
    CPrintJob job;
    // Draws nothing and just records the area handed to it; wider than high means that the kept
    // orientation reached a job which never asked for one.
    job.drawPage = [&page](QPainter&, const QRect& area, int) { page = area.size(); };
    ASSERT_TRUE(PrintDocument(job, dir.filePath(QStringLiteral("setup.pdf"))));
    EXPECT_GT(page.width(), page.height());
    // The same dialog again, left by Escape this time: the call returns false and the landscape
    // accepted earlier stays.
    PdOnModal([](QWidget* w) { PressKeyIn(w, Qt::Key_Escape); }, true);
    EXPECT_FALSE(RunPrintSetup(nullptr, QStringLiteral("Print Setup"), QStringLiteral("&Printer:")));
    EXPECT_EQ(*PrinterSetup().orientation, QPageLayout::Landscape);
    PrinterSetup() = before;
}

} // namespace
