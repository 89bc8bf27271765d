// The Position Summary window against orvix-sim: fills at the simulator bring their positions
// into the window's rows and its totals as they stream, without the window asking again.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "tests/windows/positions/PosWindowTestUtil.h"

namespace {

using PosWindowSim = PosSimAppTest;


TEST_F(PosWindowSim, FillsBringTheirRowsAndTotals)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    const int before = v->RowCount();

    Send("IBM", 'B', 300, "PS-1");
    Send("MSFT", 'B', 100, "PS-2");
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PosColumns::Pos) == QLatin1String("300"); }, 10000))
        << Cell(v, "IBM", PosColumns::Pos).toStdString() << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "MSFT", PosColumns::Pos) == QLatin1String("100"); }, 10000));
    EXPECT_EQ(v->RowCount(), before + 2);
    EXPECT_EQ(Cell(v, "IBM", PosColumns::Acct), "DEMO1");
    EXPECT_EQ(Cell(v, "IBM", PosColumns::QtyBot), "300");

    // A partial sale moves the same row.
    Send("IBM", 'S', 120, "PS-3");
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PosColumns::Pos) == QLatin1String("180"); }, 10000));
    EXPECT_EQ(Cell(v, "IBM", PosColumns::QtySld), "120");
    EXPECT_EQ(v->RowCount(), before + 2);
    EXPECT_EQ(v->Totals().Total().m_position, 280) << "the totals follow the updates";

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        PumpEvents(300);
        w->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("possummary-sim.png"));
    }
#endif
}

} // namespace
