// The data-window base over orvix-sim's quote stream, in the running program: the quote watch window
// opened by the program's opening operation subscribes its symbols, takes the quotes into its rows and repaints each
// changed row once a tick, gives its subscriptions up when closed and asks again after a reconnect.
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <ctime>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/MsgTypes.h"
#include "tests/windows/quotewatch/family/QuoteWatchFamily.h"
#include "tests/windows/quotewatch/family/QuoteWatchFrame.h"
#include "tests/windows/QuoteSimTest.h"

namespace {

class QuoteWatchSim : public QuoteSimTest {
protected:
    void Start(int rate)
    {
        RegisterQuoteWatchFamily(app);
        StartQuoting(rate);
    }
    CQuoteWatchFrame* Open()
    {
        // The program's opening operation of the kind (the main menu's Stock Watch command calls it).
        Global().OpenStockWatch(false);
        return FirstOpenFrame<CQuoteWatchFrame>();
    }
    // Start(rate), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CQuoteWatchFrame* StartAndOpenWatch(int rate)
    {
        return StartAndOpen([&] { Start(rate); }, [&] { return Open(); });
    }
    static int Registered(CRegBase* window)
    {
        int n = 0;
        Global().GetRegTable().ForEach([&](const QString&, int type, CRegBase* receiver) {
            if (receiver == window && type == MsgTypes::QuoteMsg) ++n;
        });
        return n;
    }
    static bool AllRowsShown(CQuoteWatchFrame* w)
    {
        for (int row = 0; row < w->List()->GetItemCount(); ++row)
            if (w->List()->GetItemText(row, CQuoteWatchFrame::ColBid).isEmpty()) return false;
        return true;
    }
};

TEST_F(QuoteWatchSim, RowsFollowTheQuoteStreamAndRepaintOncePerTick)
{
    CQuoteWatchFrame* w = StartAndOpenWatch(2000);
    if (!w) return;
    // IBM twice: both rows follow the one subscription.
    w->SetSymbols({QStringLiteral("IBM"), QStringLiteral("MSFT"), QStringLiteral("AAPL"), QStringLiteral("IBM")});
    ASSERT_TRUE(WaitFor([&] { return AllRowsShown(w); }, 5000));
    EXPECT_GE(Registered(w), 3);
    EXPECT_EQ(w->List()->GetItemText(0, CQuoteWatchFrame::ColSymbol), "IBM");
    EXPECT_EQ(w->List()->GetItemText(0, CQuoteWatchFrame::ColLast), w->List()->GetItemText(3, CQuoteWatchFrame::ColLast));

    // Under the stream, a tick repaints each changed row once however many quotes came in between.
    const quint64 quotes0 = w->QuotesTaken(), rows0 = w->RowsRepainted();
    ASSERT_TRUE(WaitFor([&] { return w->QuotesTaken() > quotes0 + 200 && w->RowsRepainted() > rows0 + 8; }, 10000));
    // Between two ticks: messages only mark rows.
    EXPECT_LE(w->DirtyRowCount(), 4);
    const quint64 quotes = w->QuotesTaken() - quotes0, rows = w->RowsRepainted() - rows0;
    EXPECT_LT(rows, quotes / 2) << "rows are repainted per message, not per tick";
    // A flush leaves nothing dirty, and a second flush repaints nothing.
    w->FlushDirtyRows();
    EXPECT_EQ(w->DirtyRowCount(), 0);
    const quint64 after = w->RowsRepainted();
    w->FlushDirtyRows();
    EXPECT_EQ(w->RowsRepainted(), after);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        w->GetWidget()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("quote-watch.png")));
#endif
}

TEST_F(QuoteWatchSim, ChangedSymbolsCloseAndReconnect)
{
    CQuoteWatchFrame* w = StartAndOpenWatch(500);
    if (!w) return;
    w->SetSymbols({QStringLiteral("IBM"), QStringLiteral("MSFT")});
    ASSERT_TRUE(WaitFor([&] { return AllRowsShown(w) && Registered(w) == 2; }, 5000));

    // A symbol dropped from the rows is given up; the new one is subscribed.
    w->SetSymbols({QStringLiteral("IBM"), QStringLiteral("CSCO")});
    ASSERT_TRUE(WaitFor([&] { return AllRowsShown(w); }, 5000));
    bool msft = false, csco = false;
    Global().GetRegTable().ForEach([&](const QString& key, int, CRegBase* receiver) {
        if (receiver != w) return;
        msft |= key.startsWith(QLatin1String("MSFT@"));
        csco |= key.startsWith(QLatin1String("CSCO@"));
    });
    EXPECT_FALSE(msft);
    EXPECT_TRUE(csco);

    // After a reconnect the table is built again from the windows: the window asks again.
    Global().GetRegTable().UnregisterReceiver(w);
    ASSERT_EQ(Registered(w), 0);
    Global().GetWindowHost().RegisterAllSubscriptions(true);
    ASSERT_TRUE(WaitFor([&] { return Registered(w) == 2; }, 5000));
    const quint64 taken = w->QuotesTaken();
    EXPECT_TRUE(WaitFor([&] { return w->QuotesTaken() > taken; }, 5000));

    // Closed: nothing of the window is left in the table.
    w->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return Global().m_allFrames.isEmpty(); }, 5000));
    EXPECT_EQ(Registered(w), 0);
}

// The cost of one quote in the window at full rate: the process CPU time over the quotes taken.
TEST_F(QuoteWatchSim, CpuPerQuoteAtFullRate)
{
    CQuoteWatchFrame* w = StartAndOpenWatch(5000);
    if (!w) return;
    QStringList symbols;
    for (const char* s : {"IBM", "MSFT", "AAPL", "CSCO", "INTC", "ORCL", "AMD", "NVDA", "QCOM", "TXN"})
        symbols << QString::fromLatin1(s);
    w->SetSymbols(symbols);
    ASSERT_TRUE(WaitFor([&] { return AllRowsShown(w); }, 5000));
    const quint64 taken = w->QuotesTaken();
    const std::clock_t cpu = std::clock();
    QElapsedTimer wall;
    wall.start();
    WaitFor([] { return false; }, 2000);
    const double seconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const quint64 quotes = w->QuotesTaken() - taken;
    ASSERT_GT(quotes, 0u);
    RecordProperty("quotes_per_second", int(quotes * 1000 / quint64(std::max<qint64>(wall.elapsed(), 1))));
    RecordProperty("cpu_us_per_quote", int(seconds * 1e6 / double(quotes)));
    std::printf("quote watch: %llu quotes in %lld ms, %.1f us CPU per quote, %llu rows repainted\n",
                static_cast<unsigned long long>(quotes), static_cast<long long>(wall.elapsed()),
                seconds * 1e6 / double(quotes), static_cast<unsigned long long>(w->RowsRepainted()));
}

} // namespace
