// A trader's desk at full speed on orvix-sim: the program logged in on loopback with three Level II
// books, a Stock Watch of 200 symbols, Time and Sales, the options chain, a chart and the Trading
// Monitor open (offscreen), and orvix-sim streaming quotes over all their subscriptions at the rate
// given, 20,000 or 100,000 updates a second, through the program's own quote connection, queue and
// windows. Over ten seconds of that flow: the program's CPU time as a share of one core (all its
// threads; orvix-sim runs in its own process), the same per 100,000 messages taken, and the messages
// it took a second; over five more, the longest stretch the event loop went unserved ("stall_ms") and
// the most CPU time the user-interface thread spent in one stretch ("stall_cpu_ms": the work of the
// longest turn, without the waits for a core of a shared machine), and the longest paint of the Stock
// Watch's list ("sw_paint_ms", "sw_paint_cpu_ms"), its window as tall as a desk's (about 55 rows in
// view). The CPU per 100,000 is also split between the user-interface thread and the others, and the
// message path's own cost a message is given ("path_us": the drains of the received list on the
// user-interface thread, the windows' hooks included, and the connections' threads that read, cut and
// build the messages). Goal at 100,000 a second: within a quarter of a core (2.5 us a message, the
// path 1.5 us of it), no stall over 8 ms.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include "BenchSimApp.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"
#include "app/frames/BaseFrame.h"
#include "core/global/DrainClock.h"
#include "core/global/Global.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/StockWatchFrame.h"

void RegisterWindowFamilies(CBaseApp& app);

namespace {

constexpr int kDeskSeconds = 10;
constexpr int kWatchSymbols = 200;
constexpr int kWatchRowsShown = 55; // a desk's Stock Watch

// The Stock Watch's list: the desk's own symbols first, then made-up ones orvix-sim quotes as well.
bool WriteWatchList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QString text;
    const char* known[] = {"IBM", "MSFT", "XYZ", "AAPL"};
    for (const char* s : known)
        text += QLatin1String(s) + QStringLiteral("\r\n");
    for (int i = int(std::size(known)); i < kWatchSymbols; ++i)
        text += QStringLiteral("S%1\r\n").arg(i, 3, 10, QLatin1Char('0'));
    return file.write(text.toLatin1()) > 0;
}

CStockWatchFrame* OpenDesk(CGlobal& g, const QString& listPath)
{
    g.OpenLevelTwoWindow(false, QStringLiteral("IBM"));
    g.OpenLevelTwoWindow(false, QStringLiteral("MSFT"));
    g.OpenLevelTwoWindow(false, QStringLiteral("XYZ"));
    g.OpenTasWindow(false, QStringLiteral("IBM"));
    g.OpenOptionsChain(QStringLiteral("XYZ"));
    g.OpenChartWindow(false, QStringLiteral("IBM"));
    g.OpenTradingMonitor();
    g.OpenStockWatch(false);
    CStockWatchFrame* watch = nullptr;
    for (CBaseFrame* frame : std::as_const(g.m_allFrames))
        if (auto* w = dynamic_cast<CStockWatchFrame*>(frame)) watch = w;
    if (watch && !watch->LoadList(listPath)) watch = nullptr;
    return watch;
}

// The program's resident memory now, in megabytes (0 when the system does not tell).
double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Makes the Stock Watch's window tall enough for rows rows in view.
void SizeWatch(CStockWatchFrame& watch, int rows)
{
    CListCtrl* list = watch.List();
    for (int attempt = 0; attempt < 4 && list->GetCountPerPage() < rows; ++attempt) {
        const QRect frame = watch.GetWindowRect();
        const int more = (rows - list->GetCountPerPage()) * std::max(list->GetRowHeight(), 1);
        watch.MoveWindow(frame.x(), 0, std::max(frame.width(), 1000), frame.height() + more);
        QCoreApplication::processEvents();
    }
}

void BM_DeskAtSpeed(benchmark::State& state)
{
    CGlobal& g = Global();
    CBenchSimApp sim;
    const QString rate = QString::number(state.range(0));
    if (SkipIfFailed(state, sim.StartWithQuotes({"--quote-rate", rate}, RegisterWindowFamilies))) return;
    const QString listPath = sim.folder->Path(QStringLiteral("Desk.stk"));
    if (!WriteWatchList(listPath)) {
        state.SkipWithError("cannot write the watch list");
        return;
    }
    CStockWatchFrame* watch = OpenDesk(g, listPath);
    if (!watch) {
        state.SkipWithError("no Stock Watch with its list");
        return;
    }
    SizeWatch(*watch, kWatchRowsShown);
    const int windows = int(g.m_allFrames.size());
    WaitFor([] { return false; }, 3000); // the windows' first requests answered, the flow steady

    CLoopWatch loop;
    CTurnLog turns;
    loop.SetTurnLog(&turns);
    QAbstractScrollArea* watchArea = watch->List()->GetScrollArea();
    CEventTimer watchPaint(watchArea ? watchArea->viewport() : nullptr, QEvent::Paint);
    double share = 0, uiShare = 0, quotesPerSecond = 0, watchPerSecond = 0, pathNsPerMsg = 0;
    DrainClock::SetOn(true);
    for (auto _ : state) {
        const qint64 quotesBefore = qint64(g.m_quoteMsgTotal) + g.m_quoteMsgCount;
        const quint64 watchBefore = watch->QuotesTaken();
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = ProcessCpuNs(), uiCpu = ThreadCpuNs(), drainCpu = DrainClock::CpuNs();
        RunEventLoopFor(kDeskSeconds * 1000);
        const qint64 wall = clock.nsecsElapsed();
        const qint64 allNs = ProcessCpuNs() - cpu, uiNs = ThreadCpuNs() - uiCpu;
        const qint64 taken = qint64(g.m_quoteMsgTotal) + g.m_quoteMsgCount - quotesBefore;
        share = double(allNs) / double(wall);
        uiShare = double(uiNs) / double(wall);
        pathNsPerMsg = taken > 0 ? double(DrainClock::CpuNs() - drainCpu + (allNs - uiNs)) / double(taken) : 0;
        const double seconds = double(wall) / 1e9;
        quotesPerSecond = double(taken) / seconds;
        watchPerSecond = double(watch->QuotesTaken() - watchBefore) / seconds;
        state.SetIterationTime(seconds);
        loop.Start();
        turns.Start();
        watchPaint.Start();
        RunEventLoopFor(kDeskSeconds * 1000 / 2);
        watchPaint.Stop();
        turns.Stop();
        loop.Stop();
    }
    DrainClock::SetOn(false);
    turns.Print(("BM_DeskAtSpeed/" + rate.toStdString()).c_str());
    state.counters["windows"] = windows;
    state.counters["cpu_share"] = share;
    state.counters["cpu_per_100k"] = quotesPerSecond > 0 ? share * 100000 / quotesPerSecond : 0;
    // The same split: the user-interface thread, and the rest (the connections' worker and builder).
    state.counters["ui_per_100k"] = quotesPerSecond > 0 ? uiShare * 100000 / quotesPerSecond : 0;
    state.counters["others_per_100k"] = quotesPerSecond > 0 ? (share - uiShare) * 100000 / quotesPerSecond : 0;
    state.counters["messages_per_s"] = quotesPerSecond;
    state.counters["path_us"] = pathNsPerMsg / 1000;
    state.counters["watch_quotes_per_s"] = watchPerSecond;
    state.counters["stall_ms"] = loop.LongestMs();
    state.counters["stall_cpu_ms"] = loop.LongestCpuMs();
    // The Stock Watch's longest paint of its list (the rows it was asked to paint), and its rows in view.
    state.counters["sw_paint_ms"] = watchPaint.LongestMs();
    state.counters["sw_paint_cpu_ms"] = watchPaint.LongestCpuMs();
    state.counters["sw_paint_mean_cpu_ms"] = watchPaint.MeanCpuMs();
    state.counters["sw_paints"] = double(watchPaint.Count());
    state.counters["rss_mb"] = ResidentMb(); // after fifteen seconds at the rate
    state.counters["sw_rows_shown"] = watch->List()->GetCountPerPage();
    state.counters["cpu_per_100k_goal"] = 0.25;
    state.counters["path_goal_us"] = 1.5;
    state.counters["stall_goal_ms"] = 8;
}
BENCHMARK(BM_DeskAtSpeed)->Arg(20000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
