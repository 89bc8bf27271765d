// A trader's whole desk on orvix-sim at full rate: the program logged in on loopback with every window
// family registered, some thirty windows open at once (quotes, books, time and sales, the options
// chain and order entry, the monitors, alerts, news, charts, the desk, baskets, futures), and orvix-sim
// streaming quotes at 5,000 updates a second over all their symbols. Over ten seconds of that flow:
// the program's CPU share (all its threads, the share of one core) and the messages it took a second
// (the registration table's counter); over five more, the longest stretch the event loop went unserved
// ("frame_ms"), which is what a trader feels as a stall.
#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchSimApp.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"
#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"

void RegisterWindowFamilies(CBaseApp& app);

namespace {

constexpr int kDeskSeconds = 10;

void OpenDesk(CGlobal& g)
{
    const QString symbols[] = {QStringLiteral("IBM"), QStringLiteral("MSFT"), QStringLiteral("XYZ"),
                               QStringLiteral("AAPL")};
    for (const QString& s : symbols)
        g.OpenLevelOneWindow(false, s);
    g.OpenLevelTwoWindow(false, QStringLiteral("IBM"));
    g.OpenLevelTwoWindow(false, QStringLiteral("MSFT"));
    g.OpenTasWindow(false, QStringLiteral("IBM"));
    g.OpenTasWindow(false, QStringLiteral("XYZ"));
    g.OpenStockWatch(false);
    g.OpenOptionsChain(QStringLiteral("XYZ"));
    g.OpenOptionsOeWindow(false, QStringLiteral("XYZ"));
    g.OpenMiniOeWindow(QStringLiteral("AAPL"));
    g.OpenDomeWindow(QStringLiteral("ESZ6"));
    g.OpenChartWindow(false, QStringLiteral("IBM"));
    g.OpenNewsWindow(QStringLiteral("IBM"));
    g.OpenMdxWindow();
    g.OpenAlerts(false);
    g.OpenImbalanceMonitor();
    g.OpenLocateMonitor();
    g.OpenBookOfBrokers();
    g.OpenTopTen();
    g.OpenTradeSummary();
    g.OpenPositionSummaryWindow();
    g.OpenTradingMonitor();
    g.OpenAccountValues();
    g.OpenActivityLog(false);
    g.OpenOrderHistoryWindow(0, 0, 0);
    g.OpenDesk(false);
    g.OpenBasketWindow();
    g.OpenClock(false);
    g.OpenScanner(false);
}

void BM_WholeDeskOnSim(benchmark::State& state)
{
    CGlobal& g = Global();
    CBenchSimApp sim;
    if (SkipIfFailed(state, sim.StartWithQuotes({"--quote-rate", "5000"}, RegisterWindowFamilies))) return;
    OpenDesk(g);
    const int windows = int(g.m_allFrames.size());
    WaitFor([] { return false; }, 3000); // the windows' first requests answered

    const DeskLoopRun run =
        RunDeskLoops(state, kDeskSeconds, [&g] { return qint64(g.m_quoteMsgTotal) + g.m_quoteMsgCount; });
    state.counters["windows"] = windows;
    state.counters["messages_per_s"] = run.PerSecond();
}
BENCHMARK(BM_WholeDeskOnSim)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
