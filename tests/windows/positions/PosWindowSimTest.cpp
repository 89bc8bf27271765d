// The Position Summary window against orvix-sim: fills at the simulator bring their positions
// into the window's rows and its totals as they stream, without the window asking again.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"

namespace {

class PosWindowSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterPositionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "0"}, QStringLiteral("DEMO"),
                                         "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    }
    void TearDown() override
    {
        SimAppTest::TearDown();
        Global().ResetInstanceCounters(); // the shutdown's desktop save numbered the window
    }
    static CPositionSummaryFrame* Open()
    {
        Global().OpenPositionSummaryWindow();
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CPositionSummaryFrame*>(f)) return w;
        return nullptr;
    }
    static void Send(const char* sym, char side, int qty, const char* tempId)
    {
        COrderMsg order;
        order.m_Acct = QStringLiteral("DEMO1");
        order.m_Sym = QLatin1String(sym);
        order.m_Side = side;
        order.m_Qty = qty;
        order.m_PriceType = PriceTypes::Mkt;
        order.m_Tif = 'D';
        order.m_TempId = QLatin1String(tempId);
        order.AddMsgReason(MsgReasons::Create);
        Global().SendToServer(order);
    }
    static QString Cell(CPositionSummaryView* v, const char* sym, int column)
    {
        for (int i = 0; i < v->RowCount(); ++i)
            if (v->CellText(i, PosColumns::Sym) == QLatin1String(sym)) return v->CellText(i, column);
        return QStringLiteral("<no row>");
    }
};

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

    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        PumpEvents(300);
        w->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("possummary-sim.png"));
    }
}

} // namespace
