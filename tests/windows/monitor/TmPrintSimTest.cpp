// Printing the monitor against orvix-sim from its menu: the print dialog with the Selection
// choice when rows are selected, the preview driven by keyboard, the printer set-up, and the
// commands' availability; pictures of the three in both languages.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/PdfPages.h"
#include "TmSimUtil.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Printing.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCommandIds.h"
#include "controls/ReportPrint.h"
#include "platformgui/HeaderCtrl.h"
#include "windows/monitor/TmPrintIds.h"

namespace {

using namespace TmCommandIds;
using namespace TmPrintIds;

// Takes the place of a menu item while the window is asked about a command. It keeps the last
// value handed to Enable and starts at false, so a command for which Enable is not called reads as
// disabled.
struct TpCmdState : CCmdUI {
    bool enabled = false;
    void Enable(bool on) override { enabled = on; }
};

// Shared set-up for the printing tests. Each test calls OpenWithOrders first, which fills w, and
// then works through the menu commands with Command, so the dialogs come up the way they do for
// the trader.
class TmPrintSim : public TmSimTest {
protected:
    // Sends two orders, waits until the cache holds both in a settled state, and only then opens
    // the monitor. A failed ASSERT or a skip in here leaves only this function, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE and check IsSkipped again before they use w.
    void OpenWithOrders()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        if (IsSkipped()) return;
        // A buy at 1.00 and a sell at 9999.00 are priced to stay unfilled. The test of the empty
        // executions tab depends on that.
        SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, QStringLiteral("TP-1"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("MSFT"), 'S', 300, 9999.00, QStringLiteral("TP-2"));
        // Both orders acknowledged: a later update would change the texts between two printouts.
        ASSERT_TRUE(WaitFor([] { return CachedOrders() >= 2 && AllOrdersAcknowledged(); }, 10000))
            << broker.sim.StdErr().constData();
        w = Open();
        ASSERT_NE(w, nullptr);
        // The cache having the orders is not enough; the list must show them as rows before a test
        // selects or prints.
        ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() >= 2; }, 10000));
    }
    // True when no order in the 'E' map is without a record id, unknown or still pending. An empty
    // map also gives true, so the caller checks CachedOrders() >= 2 beside it.
    static bool AllOrdersAcknowledged()
    {
        const auto* orders = Global().GetCache().GetOrderMap('E');
        if (!orders) return false;
        for (const auto& [key, order] : *orders)
            if (order->m_RecordId <= 0 || order->m_Status == OrderStatus::Unknown ||
                order->m_Status == OrderStatus::PendingNew)
                return false;
        return true;
    }
    bool Enabled(UINT id)
    {
        TpCmdState ui;
        ui.m_nID = id;
        ui.DoUpdate(w, true);
        return ui.enabled;
    }
    // Leaves exactly row 0 selected: index -1 addresses all rows and clears them first, then the
    // first row gets both the selection and the focus.
    void SelectFirst()
    {
        w->List()->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        w->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Print from the menu: the dialog's Selection state, then Enter with the PDF named.
    void PrintByKeyboard(const QString& pdf, bool* offered, bool* chosen)
    {
        // The script must exist before the command goes out, because the dialog is answered while
        // Command is still running. Ran() then proves that the dialog really came up.
        ModalScript script;
        script.Then([&](const Modal& m) { AnswerPrintDialog(m, pdf, offered, chosen); });
        Command(w, IdcTmPrint);
        EXPECT_EQ(script.Ran(), 1);
    }
    CTradingMonitorFrame* w = nullptr;
};

TEST_F(TmPrintSim, PrintOffersTheSelectionOnlyWhenRowsAreSelected)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    QTemporaryDir dir;
    w->List()->SetItemState(-1, 0, LVIS_SELECTED);
    // Both start as true, so the two EXPECT_FALSE checks pass only if the dialog's answer wrote
    // them. The second printout needs them turned back to true in the same way.
    bool offered = true, chosen = true;
    const QString all = dir.filePath(QStringLiteral("all.pdf"));
    PrintByKeyboard(all, &offered, &chosen);
    EXPECT_FALSE(offered);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(PdfPages(all), 1);

    SelectFirst();
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    PrintByKeyboard(one, &offered, &chosen);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(chosen);
    // Both reports fit on one page, so the page count cannot tell them apart; the file sizes
    // compared next do.
    EXPECT_EQ(PdfPages(one), 1);
    // The selection's report is the smaller one.
    EXPECT_LT(QFileInfo(one).size(), QFileInfo(all).size());
}

TEST_F(TmPrintSim, TheReportFollowsTheColumnsAsTheTraderArrangedThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    CTmList& list = *w->List();
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // The Sym column dragged to the front (after the lead column).
    const int sym = list.Layout().ColumnPosOf(TmColumns::OrderSymbolId);
    // Position 0 is the lead column and 1 is the place Sym is moved to. If Sym stood there
    // already, the move would change nothing and the test would prove nothing.
    ASSERT_GT(sym, 1);
    std::vector<int> order = header->GetOrderArray();
    // The array lists column positions in display order. With sym = 3, {0, 1, 2, 3} becomes {0, 1,
    // 2} and then {0, 3, 1, 2}.
    std::erase(order, sym);
    order.insert(order.begin() + 1, sym);
    ASSERT_TRUE(header->SetOrderArray(order));
    const ReportPrint::CReport report = w->MakeReport(false);
    ASSERT_EQ(report.titles.size(), qsizetype(list.HeaderCount() - 1));
    ASSERT_GE(report.titles.size(), 3);
    EXPECT_TRUE(report.titles[1].startsWith(QStringLiteral("Sym"))) << report.titles.join(u'|').toStdString();
    // The report is asked by displayed place (1) and the list by the column's own position (sym),
    // so equal texts show that the cells moved along with their title.
    for (int r = 0; r < int(report.rows.size()); ++r)
        EXPECT_EQ(report.cell(report.rows[size_t(r)], 1), list.CellText(report.rows[size_t(r)], sym));
}

TEST_F(TmPrintSim, PrintAndPreviewNeedRowsAndSetupIsAlwaysThere)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    EXPECT_TRUE(Enabled(IdcTmPrint));
    EXPECT_TRUE(Enabled(IdcTmPrintPreview));
    EXPECT_TRUE(Enabled(IdcTmPrintSetup));
    // The executions tab is empty: the orders rest far from the market.
    w->SelectTab(TmTabTrades);
    ASSERT_EQ(w->List()->RowCount(), 0);
    EXPECT_FALSE(Enabled(IdcTmPrint));
    EXPECT_FALSE(Enabled(IdcTmPrintPreview));
    EXPECT_TRUE(Enabled(IdcTmPrintSetup));
}

TEST_F(TmPrintSim, ThePreviewOpensAtAPagesSizeAndClosesByKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    ModalScript script;
    // The zero page count and the unset size fail the checks below if the script does not get as
    // far as filling them.
    int pages = 0;
    QSize size;
    script.Then([&](const Modal& m) {
        auto* preview = m.widget->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        size = m.widget->size();
        KeyTo(m.widget, Qt::Key_PageDown);
        KeyTo(m.widget, Qt::Key_Escape);
        // Ends the loop by hand if Escape did not, so that Command returns instead of hanging the
        // test.
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    Command(w, IdcTmPrintPreview);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(pages, 1);
    EXPECT_GE(size.height(), 500);
}

TEST_F(TmPrintSim, ThePrintDialogSpeaksTheProgramsLanguage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    // Chinese comes first so that the last pass leaves English loaded.
    for (bool chinese : {true, false}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        QStringList texts;
        ModalScript script;
        script.Then([&](const Modal& m) {
            // The button's text goes in before the window title, the order the expected lists use.
            // A missing button leaves the list one entry short and the comparison fails.
            if (auto* selection = m.widget->findChild<QRadioButton*>(QStringLiteral("printSelection"))) texts << selection->text();
            texts << m.widget->windowTitle();
            KeyTo(m.widget, Qt::Key_Escape);
        });
        Command(w, IdcTmPrint);
        EXPECT_EQ(script.Ran(), 1);
        EXPECT_EQ(texts, chinese ? QStringList({"选定范围", "打印"}) : QStringList({"Selection", "Print"}));
        // Outside the print dialogs Qt's texts stay its own.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
}

#if ORVIX_PICTURES
TEST_F(TmPrintSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    PicturesInBothLanguages(w, false, [this](const QString& dir, const QString& lang, bool) {
        w->List()->SetupColumns(); // the printed titles are the header's
        SelectFirst();
        ModalScript script;
        script.Then([&](const Modal& m) {
            PumpEvents(100);
            m.widget->grab().save(dir + QStringLiteral("/tm_print_preview") + lang);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        // The steps run in the order they were added, so the preview command must be sent before
        // the print command below.
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(dir + QStringLiteral("/tm_print_dialog") + lang);
            KeyTo(m.widget, Qt::Key_Escape);
        });
        Command(w, IdcTmPrintPreview);
        Command(w, IdcTmPrint);
        EXPECT_EQ(script.Ran(), 2);
        // The set-up dialog is caught by a timer and not by the script. The timer is started
        // before the command so that it can fire while the dialog is open.
        QTimer::singleShot(100, [&] {
            if (QWidget* setup = QApplication::activeModalWidget()) {
                setup->grab().save(dir + QStringLiteral("/tm_print_setup") + lang);
                KeyTo(setup, Qt::Key_Escape);
            }
        });
        Command(w, IdcTmPrintSetup);
    });
}
#endif

} // namespace
