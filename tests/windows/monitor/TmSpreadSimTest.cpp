// Complex option orders from orvix-sim in the monitor: the parents listed with their quantities
// from their legs, the legs opened under a parent by a click in its lead cell, and a parent's
// cancel taking its legs; pictures of the legs and of the export's progress in both languages.
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TmSimUtil.h"
#include "common/SharedPictures.h"
#include "controls/ProgressWnd.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ModalLoop.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/MonitorDlgsIds.h"
#include "windows/monitor/TmListIds.h"

namespace {

// Runs whole spread orders through the simulated server and the monitor window. A test first calls
// OpenWithSpreads, which starts the session, sends two spreads, waits for their orders and opens
// the window; it then clicks, cancels, changes or exports as a user would. Answers arrive later,
// so the tests wait on conditions and read the order records behind the rows. The file dialog hook
// is a free function with no test object to ask, so the path it returns is held in this string.
QString tmSpreadAnswer;
QString TmSpreadAnswerPath(const CFileDialog&) { return tmSpreadAnswer; }

class TmSpreadSim : public TmSimTest {
protected:
    // The hook is static and outlives the test object, so TearDown has to take it out again.
    TmSpreadSim() { CFileDialog::s_answer = &TmSpreadAnswerPath; }
    void TearDown() override
    {
        CFileDialog::s_answer = nullptr;
        // Takes back the change right that one test sets in the global configuration. Doing it
        // here also covers a test that stopped early at a failed assertion.
        Global().m_stationCfg.m_features[3] &= ~0x40000000u;
        SimAppTest::TearDown();
    }
    // A spread of two option legs (ratios 1 and 2) at a limit price (0: market).
    static void SendSpread(const QString& tempId, double limit)
    {
        COrderMsg order;
        order.m_Instrument = 'O';
        order.m_Acct = QStringLiteral("DEMO1");
        order.m_Sym = QStringLiteral("SPX");
        order.m_Side = 'B';
        order.m_Qty = 10;
        order.m_PriceType = limit > 0 ? PriceTypes::Lmt : PriceTypes::Mkt;
        order.m_LmtPrice = limit;
        order.m_Tif = 'D';
        order.m_TempId = tempId;
        // The parent's quantity of 10 is multiplied by each ratio, which makes legs of 10 and 20.
        for (int ratio : {1, 2}) {
            auto leg = std::make_unique<COrderLegItem>();
            leg->m_LegInstrument = 'O';
            leg->m_LegSym = QStringLiteral("SPX %1").arg(ratio);
            leg->m_LegSide = 'B';
            leg->m_LegRatioQty = ratio;
            order.AddLeg(std::move(leg));
        }
        order.AddMsgReason(MsgReasons::Create);
        Global().SendToServer(order);
    }
    static int OptionOrders()
    {
        // A missing map counts as 0, so this can be polled before the first option order arrives.
        const auto* map = Global().GetCache().GetOrderMap('O');
        return map ? int(map->size()) : 0;
    }
    // Searches the rows shown for the sender's temporary id. The tests keep the returned pointer
    // and poll its quantities, which relies on later updates changing that same record.
    static const COrderUpdateItem* ParentOf(CTmList& list, const QString& tempId)
    {
        for (int i = 0; i < list.RowCount(); ++i)
            if (const CTmOrderRow* row = list.OrderRowAt(i); row && row->Order && row->Order->m_TempId == tempId)
                return row->Order;
        return nullptr;
    }
    // Row numbers shift when a parent opens or closes, so the index is looked up just before it is
    // used; -1 means the order is not shown.
    static int IndexOf(CTmList& list, const COrderUpdateItem* order)
    {
        for (int i = 0; i < list.RowCount(); ++i)
            if (list.OrderRowAt(i)->Order == order) return i;
        return -1;
    }
    void OpenWithSpreads()
    {
        // Multi-leg orders need the station's complex-options right.
        ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1,DEMO2 complex"));
        // A skip inside Start leaves only Start and is no fatal failure, so the assertion above
        // lets it pass. The tests ask again after this method for the same reason; w would still
        // be null.
        if (IsSkipped()) return;
        SendSpread(QStringLiteral("CX-FILLED"), 0);
        SendSpread(QStringLiteral("CX-RESTING"), 0.01);
        // Six orders are two spreads of one parent and two legs. The list further down shows just
        // two rows, since legs stay hidden until their parent is opened.
        ASSERT_TRUE(WaitFor([] { return OptionOrders() == 6; }, 10000)) << broker.sim.StdErr().constData();
        w = Open();
        ASSERT_NE(w, nullptr);
        w->GetMainWindow()->resize(1000, 260);
        ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() == 2; }, 5000));
    }
    // A left click in the lead cell of a row.
    void ClickLead(int index)
    {
        QWidget* viewport = w->List()->GetScrollArea()->viewport();
        const QPoint at(4, w->List()->GetItemRect(index).center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The release carries no pressed buttons because Qt reports the state after the event.
            QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
        PumpEvents(20);
    }
    // Null until OpenWithSpreads has opened the window; the pictures test replaces it on each
    // reopening.
    CTradingMonitorFrame* w = nullptr;
};

TEST_F(TmSpreadSim, ParentsListTheirLegsAndCancelWithThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSpreads());
    if (IsSkipped()) return;
    CTmList& list = *w->List();
    const COrderUpdateItem* filled = ParentOf(list, QStringLiteral("CX-FILLED"));
    const COrderUpdateItem* resting = ParentOf(list, QStringLiteral("CX-RESTING"));
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(resting, nullptr);
    // (10 + 20) / (1 + 2) executed; the resting one leaves (10 + 20) / 3.
    EXPECT_EQ(filled->m_CumExecQty, 10);
    EXPECT_EQ(filled->m_LvsQty, 0);
    EXPECT_EQ(resting->m_LvsQty, 10);

    // A click in the lead cell opens the parent: its two legs under it, then closes it.
    ClickLead(IndexOf(list, resting));
    ASSERT_EQ(list.RowCount(), 4);
    // The index is taken again after the click, and the legs are expected directly below it.
    const int parent = IndexOf(list, resting);
    for (int leg : {parent + 1, parent + 2}) {
        const CTmOrderRow* row = list.OrderRowAt(leg);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Order->m_BatchId, resting->m_BatchId);
        EXPECT_TRUE(row->Order->m_OrderFlags2 & 0x10);
    }
    EXPECT_EQ(list.OrderRowAt(parent + 2)->Order->m_LegRatioQty, 2);

    // Cancel on the parent: the sim cancels it and its legs; the parent shows what its legs leave.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(parent, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    w->CancelMarked();
    ASSERT_TRUE(WaitFor([&] { return resting->m_LvsQty == 0; }, 10000)) << broker.sim.StdErr().constData();
    // Parent and leg are separate records, so the leg's change is waited for on its own. Cancelled
    // orders stay listed, hence still four rows.
    ASSERT_TRUE(WaitFor([&] { return list.OrderRowAt(parent + 1)->Order->m_LvsQty == 0; }, 5000));
    EXPECT_EQ(list.RowCount(), 4);

    ClickLead(IndexOf(list, resting));
    EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(TmSpreadSim, ChangingAParentReplacesItsLegsByTheirRatios)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSpreads());
    if (IsSkipped()) return;
    Global().m_stationCfg.m_features[3] |= 0x40000000u; // the change right
    CTmList& list = *w->List();
    const COrderUpdateItem* resting = ParentOf(list, QStringLiteral("CX-RESTING"));
    ASSERT_NE(resting, nullptr);
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(IndexOf(list, resting), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The steps are queued before ChangeOrder is called, because its dialog runs modally and the
    // test cannot act from outside until it closes.
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        m.wnd->SetDlgItemText(MonitorDlgsIds::IdcOcQty, QStringLiteral("15"));
        KeyTo(m.widget, Qt::Key_Return, Qt::ControlModifier);
        // If the key did not close the dialog, it is cancelled here, so the test goes on and fails
        // at the wait below instead of hanging.
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    // Questions of the order road (no quote at the sim: one per order) are answered yes.
    QStringList seen;
    for (int i = 0; i < 3; ++i)
        script.Then([&](const Modal& m) {
            // The texts are collected so that a failed wait can show which questions came up.
            seen << m.BoxText() + (m.wnd ? m.wnd->GetWindowText() : QString());
            m.End(IDYES);
        });
    w->ChangeOrder(false, 0);
    // The legs go to 15 and 30; the parent's leaves follow them.
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto* map = Global().GetCache().GetOrderMap('O');
            int changed = 0;
            // Counts the legs of this batch that reached 15 times their ratio, so the other
            // spread's legs do not matter. The map can be used without a null check because six
            // option orders were already seen in it.
            for (const auto& [key, o] : *map)
                if ((o->m_OrderFlags2 & 0x10) && o->m_BatchId == resting->m_BatchId)
                    changed += o->m_Qty == 15 * o->m_LegRatioQty ? 1 : 0;
            return changed == 2;
        },
        10000))
        << seen.join(u'|').toStdString() << broker.sim.StdErr().constData();
    // (15 + 30) / (1 + 2) = 15.
    ASSERT_TRUE(WaitFor([&] { return resting->m_LvsQty == 15; }, 5000)) << resting->m_LvsQty;
}

#if ORVIX_PICTURES
TEST_F(TmSpreadSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithSpreads());
    if (IsSkipped()) return;
    const QString dir = PictureDir();
    QTemporaryDir files;
    InEachLanguage([&](bool, const QString& language) {
        const QString lang = u'_' + language + QStringLiteral(".png");
        w = Reopen(w, 1000, 260);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() == 2; }, 5000));
        // Goes from the last row up: opening a parent inserts its legs below it, so the rows still
        // to be clicked keep their numbers. Two parents with two legs each make six rows.
        for (int i = w->List()->RowCount() - 1; i >= 0; --i) ClickLead(i);
        ASSERT_EQ(w->List()->RowCount(), 6);
        w->List()->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        w->List()->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The mouse over the first row's cancel cell.
        CHeaderView* header = w->List()->GetHeaderCtrl()->GetHeaderView();
        QWidget* viewport = w->List()->GetScrollArea()->viewport();
        const QPoint cxl(header->sectionViewportPosition(w->List()->ColumnPosOf(TmColumnIds::Cxl)) + 6,
                         w->List()->GetItemRect(0).center().y());
        // A move with no button held is sent straight to the viewport, so the picture does not
        // depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(cxl), QPointF(viewport->mapToGlobal(cxl)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        PumpEvents(100);
        EXPECT_TRUE(w->List()->HoverInCxl());
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/tm_legs") + lang));

        // The export's progress window, grabbed as it shows.
        bool grabbed = false;
        w->OnExportProgress = [&](CProgressWnd& progress) {
            // Position 0 is passed over so that the bar shows some progress. A failed save leaves
            // grabbed false, and the next report tries again.
            if (grabbed || progress.GetPos() == 0) return;
            grabbed = progress.GetWidget()->grab().save(dir + QStringLiteral("/tm_export_progress") + lang);
        };
        tmSpreadAnswer = files.filePath(QStringLiteral("basket.txt"));
        ModalScript script;
        // The answer to the export's modal window must be queued before the export starts.
        script.Then([](const Modal& m) { m.End(IDOK); });
        w->ExportRowsToBasket(true);
        EXPECT_TRUE(grabbed);
        // The callback refers to locals of this lambda, while the window lives on after it
        // returns, so it has to be removed here.
        w->OnExportProgress = nullptr;
    });
}
#endif

} // namespace
