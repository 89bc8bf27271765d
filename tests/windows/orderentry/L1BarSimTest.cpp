// The Level I quote and status bars against orvix-sim, in English and Chinese: a symbol typed and
// entered with Enter fills the line; the window is grabbed at its real size.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/EditCombos.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"

namespace {

class L1BarSim : public OrderEntrySimTest {
protected:
    static void Key(QWidget* target, int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
};

TEST_F(L1BarSim, ATypedSymbolFillsTheLineInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(StartOrderEntry("accounts=DEMO1", {"--quote-rate", "0"}));
    // A skip raised in StartOrderEntry is no fatal failure, so the assertion above lets it pass;
    // without this return the test would go on to open windows after the skip.
    if (IsSkipped()) return;
    InEachLanguage([&](bool chinese, const QString&) {
        Global().OpenLevelOneWindow(false);
        CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
        // A fatal assertion in this lambda leaves the lambda only, not the test function around
        // it.
        ASSERT_NE(l1, nullptr);
        l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
        CSymbolCombo* symbol = l1->GetSymbolCombo();
        symbol->SetFocus();
        symbol->SetWindowText(QStringLiteral("GE"));
        Key(symbol->GetEditWnd()->GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
        CL1QuoteDlgBar* bar = l1->QuoteBar();
        // The ask is the cell that tells that the quote has come; the checks after it read their
        // cells at once. If 10 seconds bring nothing, the simulator's error output is added to the
        // failure.
        ASSERT_TRUE(WaitFor([&] { return !bar->CellText(CL1QuoteDlgBar::ColAsk).isEmpty(); }, 10000))
            << broker.sim.StdErr().constData();
        EXPECT_EQ(bar->CellText(CL1QuoteDlgBar::ColSym), "GE");
        EXPECT_FALSE(bar->CellText(CL1QuoteDlgBar::ColBid).isEmpty());
        EXPECT_TRUE(bar->CellText(CL1QuoteDlgBar::ColSize).contains(u'x'));
        // The server's flags of GE for the account reach the status bar.
        l1->UpdateContext(true, QString(), QString());
        EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->FlagText(OrderEntryIds::IdcL1FlagTpp) == QLatin1String("TPP"); }, 10000));
        EXPECT_FALSE(l1->StatusBar()->PositionText().isEmpty());
        const QSize shot =
            FormWindowTest::Shoot(l1->GetWidget()->window(), chinese ? QStringLiteral("level-one-bars-chi.png")
                                                                     : QStringLiteral("level-one-bars-eng.png"));
        EXPECT_GT(shot.width(), 300);
        l1->CloseWithoutSaving();
        PumpEvents(20);
    });
}

} // namespace
