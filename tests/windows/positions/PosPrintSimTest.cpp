// Printing Position Summary against orvix-sim: the report of all rows or of the selection with
// its heading, the print dialog from the menu, and the preview that goes on to the print dialog;
// pictures of the preview in both languages.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/PdfPages.h"
#include "common/SharedPictures.h"
#include "controls/ReportPrint.h"
#include "platform/Resources.h"
#include "tests/windows/TestWindows.h"
#include "tests/windows/positions/PosWindowTestUtil.h"
#include "windows/positions/PosPrintIds.h"
#include "windows/positions/PositionsIds.h"

namespace {

using PosPrintSim = PosSimAppTest;

// Gives every row its state in turn, so that exactly the row at index ends up selected and focused
// and an earlier selection is cleared. An index that matches no row, such as -1, leaves nothing
// selected.
void PpSelect(CPositionSummaryView* v, int index)
{
    for (int i = 0; i < v->RowCount(); ++i)
        v->SetItemState(i, i == index ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
}

TEST_F(PosPrintSim, TheReportTakesAllRowsOrTheSelectionFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Start is a function of its own, so a skip raised inside it returns from Start alone; the
    // test body has to leave by itself.
    if (IsSkipped()) return;
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    Send("IBM", 'B', 300, "PP-1");
    Send("MSFT", 'B', 100, "PP-2");
    // The trades come back as position rows some time after Send, so both rows must be listed
    // before their indexes mean anything. On a timeout the simulator's error output is printed.
    ASSERT_TRUE(WaitFor([&] { return Index(v, "IBM") >= 0 && Index(v, "MSFT") >= 0; }, 10000)) << broker.sim.StdErr().constData();

    PpSelect(v, Index(v, "MSFT"));
    const ReportPrint::CReport selected = w->MakeReport(true);
    EXPECT_EQ(selected.heading, QStringLiteral("Report:  Position Summary - selected positions"));
    // The report's rows are indexes of the view, not copies of the rows, and cell is called with
    // such an index and a column.
    ASSERT_EQ(selected.rows, std::vector<int>({Index(v, "MSFT")}));
    ASSERT_FALSE(selected.titles.isEmpty());
    EXPECT_EQ(selected.titles.size(), qsizetype(selected.widths.size()));
    EXPECT_EQ(selected.cell(selected.rows[0], 0), QStringLiteral("MSFT")) << "Sym leads the default order";
    const ReportPrint::CReport all = w->MakeReport(false);
    EXPECT_EQ(all.heading, QStringLiteral("Report:  Position Summary - all positions"));
    EXPECT_EQ(int(all.rows.size()), v->RowCount());
    // A hidden column is not printed.
    const QString acct = LoadResString(PositionsIds::IdsPsColumnFirst + UINT(PosColumns::Acct));
    // The title has to be there first, or its absence from the narrower report would prove
    // nothing.
    ASSERT_TRUE(all.titles.contains(acct));
    v->SetColumnWidthById(PosColumns::Acct, 0);
    const ReportPrint::CReport narrower = w->MakeReport(false);
    EXPECT_FALSE(narrower.titles.contains(acct));
    // One title fewer shows that only the hidden column dropped out.
    EXPECT_EQ(narrower.titles.size(), all.titles.size() - 1);

    // Print from the menu: the Selection is offered and chosen.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("selected.pdf"));
    bool offered = false, chosen = false;
    {
        ModalScript script;
        // The answer is queued before the command is sent, because the step count is read as soon
        // as SendMessage returns.
        script.Then([&](const Modal& m) { AnswerPrintDialog(m, pdf, &offered, &chosen); });
        w->SendMessage(WM_COMMAND, PositionsIds::IdcPsPrint, 0);
        EXPECT_EQ(script.Ran(), 1);
    }
    EXPECT_TRUE(offered);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(PdfPages(pdf), 1);

    // The preview's Print (Alt+P) goes on to the print dialog; nothing selected: no Selection.
    PpSelect(v, -1);
    const QString fromPreview = dir.filePath(QStringLiteral("preview.pdf"));
    int pages = 0;
    {
        ModalScript script;
        // Two modal steps run here, the preview and then the print dialog it opens, hence the
        // count of 2 below.
        PrintFromPreview(script, pages, fromPreview, &offered, &chosen);
        w->SendMessage(WM_COMMAND, PosPrintIds::IdcPsPrintPreview, 0);
        EXPECT_EQ(script.Ran(), 2);
    }
    EXPECT_EQ(pages, 1);
    // Both flags still hold true from the menu's print, so a false here was written by this second
    // run.
    EXPECT_FALSE(offered);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(PdfPages(fromPreview), 1);
}

#if ORVIX_PICTURES
TEST_F(PosPrintSim, Pictures)
{
    const QString shots = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    Send("IBM", 'B', 300, "PP-3");
    ASSERT_TRUE(WaitFor([&] { return Index(w->View(), "IBM") >= 0; }, 10000));
    InEachLanguage([&](bool chinese, const QString& lang) {
        ModalScript script;
        script.Then([&](const Modal& m) {
            // Events are pumped first so that the preview has painted itself before it is grabbed.
            PumpEvents(100);
            m.widget->grab().save(QDir(shots).filePath(chinese ? "possummary_preview_chi.png" : "possummary_preview_eng.png"));
            // Escape closes the preview and lets the SendMessage below return, so the next
            // language starts without an open window.
            KeyTo(m.widget, Qt::Key_Escape);
        });
        w->SendMessage(WM_COMMAND, PosPrintIds::IdcPsPrintPreview, 0);
        EXPECT_EQ(script.Ran(), 1);
    });
}
#endif

} // namespace
