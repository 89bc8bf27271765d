// The scanner window's list, offscreen: 1,000 hits a second arrive between two quarter-second ticks
// (250 a tick, each with a new high and every second one with its last size), then the tick's display
// rebuild binds the shown rows and repaints the list. BM_Rebuild times the rebuild alone; BM_TickOfHits
// the hits and the rebuild of one tick. With every filter off no row is shown and the hit list stays at
// its bound (the rows counter), so memory stays flat.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include "platformgui/Wnd.h"
#include "windows/news/ScannerView.h"

namespace {
constexpr int kHitsPerTick = 250;

struct ScannerBenchWindow {
    ScannerBenchWindow()
    {
        host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 305, 600), nullptr, 0);
        view.Create(&host, 1);
        view.BuildColumns();
        view.MoveWindow(0, 0, 305, 600, false);
        host.ShowWindow(SW_SHOW);
        view.Hits().m_formatPrice = [](double p) { return QString::number(p, 'f', 2); };
        hit.m_Symbol = QStringLiteral("IBM");
        hit.m_HitFlags = ScannerHit::NewHigh;
        hit.m_HighPrice = 101.25;
        hit.m_Time = QStringLiteral("093015");
    }
    void AddTick()
    {
        for (int i = 0; i < kHitsPerTick; ++i) {
            hit.m_LastSize = (++n % 2) ? 1500 : 0;
            view.Hits().AddStreamed(hit, true);
        }
    }
    // The tick's display rebuild, timed; the events it posts are delivered outside the timing.
    void Rebuild(benchmark::State& state)
    {
        view.RefreshDisplay();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    CWnd host;
    CScannerView view;
    ScannerHit hit;
    qint64 n = 0;
};

void BM_Rebuild(benchmark::State& state)
{
    ScannerBenchWindow w;
    const bool filtersOff = state.range(0) != 0;
    if (filtersOff) w.view.Hits().m_filters.fill(false);
    for (auto _ : state) {
        state.PauseTiming();
        w.AddTick();
        state.ResumeTiming();
        w.Rebuild(state);
    }
    state.counters["rows"] = double(w.view.Hits().RowCount());
    state.counters["shown"] = double(w.view.GetItemCount());
}
BENCHMARK(BM_Rebuild)->Arg(0)->Arg(1)->ArgName("filters_off")->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_TickOfHits(benchmark::State& state)
{
    ScannerBenchWindow w;
    for (auto _ : state) {
        w.AddTick();
        w.Rebuild(state);
    }
    state.counters["rows"] = double(w.view.Hits().RowCount());
}
BENCHMARK(BM_TickOfHits)->Unit(benchmark::kMillisecond)->Iterations(240);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
