// The Time and Sales window against orvix-sim: a symbol typed and entered streams prints into
// the grid, and the History box loads a page of the day's prints.
#include <QApplication>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "controls/GridCtrl.h"
#include "controls/JuxDateTimeCtrl.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "protocol/framework/MsgTypes.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "windows/quotes/TimeSalesIds.h"
#include "tests/windows/QuoteSimTest.h"
#include "tests/windows/quotes/TsPictures.h"
#include "tests/windows/TestWindows.h"

using namespace TimeSalesIds;

namespace {

// Runs a Time and Sales window on quotes from a simulated broker and checks what reaches its
// model, grid and title. A test calls Start first, which registers the window family and begins
// quoting, and then Open, which makes the window and finds it by its type. Symbols go in through
// the symbol box as a user would enter them. Prints and replies arrive later, so the tests poll
// for a result with a deadline in milliseconds before they check the details.
class TimeSalesSim : public QuoteSimTest {
protected:
    void Start()
    {
        RegisterQuotesFamily(app);
        StartQuoting(200);
    }
    CTimeSalesFrame* Open()
    {
        Global().OpenTasWindow(false);
        return FirstOpenFrame<CTimeSalesFrame>();
    }
};

TEST_F(TimeSalesSim, PrintsStreamAndTheHistoryLoads)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A skip inside Start leaves Start alone and is no fatal failure, so the test body has to
    // return by itself.
    if (IsSkipped()) return;
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    EnterInField(ts->SymbolBox(), QStringLiteral("ibm"), ts->GetMainWindow());
    // The text was typed in lower case; the model holds the root in capitals.
    EXPECT_EQ(ts->Model().Root(), QStringLiteral("IBM"));
    ASSERT_TRUE(WaitFor([&] { return ts->Model().m_printsTaken >= 3; }, 15000)) << broker.sim.StdErr().constData();
    // The model counts prints before the grid has to show them, hence a second wait. Row 0 is the
    // heading, so row 1 is the first print.
    ASSERT_TRUE(WaitFor([&] { return !ts->Grid()->GetItemText(1, ts->ColumnOfKind(TsKind::Price)).isEmpty(); }, 5000));
    EXPECT_FALSE(ts->Grid()->GetItemText(1, ts->ColumnOfKind(TsKind::Time)).isEmpty());

    // History: the page before 10:00:00, newest first.
    ts->TimePicker()->SetTime(QDateTime(WallClock::Today(), QTime(9, 59, 59)));
    // Checking the box and reporting the click are separate steps: the command below is what
    // switches the model to history.
    ts->SymbolBar()->CheckDlgButton(IdcTsHistory, BST_CHECKED);
    ts->SendMessage(WM_COMMAND, IdcTsHistory, 0);
    ASSERT_TRUE(ts->Model().m_history);
    ASSERT_TRUE(WaitFor([&] { return ts->Model().HistoryCount() > 0; }, 10000)) << broker.sim.StdErr().constData();
    const int time = ts->ColumnOfKind(TsKind::Time);
    ASSERT_TRUE(WaitFor([&] { return ts->Grid()->GetRowCount() > 1; }, 2000));
    // The picker's own second belongs to the page: set to 09:59:59, it gives a first row of
    // 09:59:59.
    EXPECT_EQ(ts->Grid()->GetItemText(1, time), QStringLiteral("09:59:59"));
    const int page = ts->Grid()->GetRowCount() - 1;
    // The heading row was taken off the count, so this asks for a completely filled page.
    EXPECT_EQ(page, ts->PageSize());
    // Older pages come from what is held, then from the server.
    ts->PageOlder();
    // When the held prints are enough, nothing is outstanding and this wait ends at once.
    ASSERT_TRUE(WaitFor([&] { return !ts->RequestOutstanding(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return ts->Grid()->GetItemText(1, time) != QStringLiteral("09:59:59"); }, 10000));
    // Times have a fixed width with leading zeros, so comparing them as text orders them by time:
    // "09:59:58" sorts before "09:59:59".
    EXPECT_LT(ts->Grid()->GetItemText(1, time), QStringLiteral("09:59:59"));
}

TEST_F(TimeSalesSim, TheDescriptionTitlesTheWindowAndItsPicturesWithLivePrints)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
        // The picture program shows the unskinned build's window too.
#if ORVIX_PICTURES
    const bool builds[] = {false, true};
#else
    const bool builds[] = {false};
#endif
    for (bool unskinned : builds)
        for (bool chinese : {false, true}) {
            // Made before the window and destroyed at the end of the round, after the window has
            // been closed.
            PictureBuild build(unskinned);
            ASSERT_TRUE(LoadTestLanguage(chinese));
            CTimeSalesFrame* ts = Open();
            ASSERT_NE(ts, nullptr);
            EnterInField(ts->SymbolBox(), QStringLiteral("MSFT"), ts->GetMainWindow());
            // The space before the bracket matters: the bare title "[MSFT]" does not pass, so the
            // wait lasts until a description stands in front.
            ASSERT_TRUE(WaitFor([&] { return ts->GetTitle().endsWith(QStringLiteral(" [MSFT]")); }, 10000))
                << ts->GetTitle().toStdString();
            EXPECT_FALSE(ts->Description().isEmpty());
            // Prints come only through the time-and-sales subscription: the description's is dropped.
            for (const char* letter : {"*", "Q", "N"})
                EXPECT_FALSE(Global().GetRegTable().Holds(QStringLiteral("MSFT@") + QLatin1String(letter),
                                                          MsgTypes::QuoteMsg, ts))
                    << letter;
            // Counted after the check above, so the twelve further prints arrive without those
            // registrations: from 5 the count must reach 17.
            const quint64 before = ts->Model().m_printsTaken;
            ASSERT_TRUE(WaitFor([&] { return ts->Model().m_printsTaken >= before + 12; }, 15000));
            TsShot(ts,
                   QStringLiteral("time-and-sales-sim%1-%2.png")
                       .arg(unskinned ? QStringLiteral("-unskinned") : QString(),
                            chinese ? QStringLiteral("chi") : QStringLiteral("eng")),
                   300);
        // Open looks a window up by type, so this round's window has to go before the next one is
        // opened.
        ts->CloseWithoutSaving();
        PumpEvents(20);
        }
    // The last round loaded Chinese; English is put back for whatever runs next in this process.
    ASSERT_TRUE(LoadTestLanguage(false));
}

} // namespace
