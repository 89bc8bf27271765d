// The price alerts window's log: the day's triggered-alert list (10,000 lines, the cache's bound)
// read into the pending rows, and one 100 ms tick of it: 200 rows taken and put into a list
// control of the log's columns (offscreen).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include "platformgui/ListCtrl.h"
#include "windows/alerts/PriceAlertForm.h"
#include "windows/alerts/PriceAlertsViews.h"

namespace {

QStringList DayLines()
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines.append(QStringLiteral("%1,20261219%2,S%3, breakout %3, L %4.25, C 1.10")
                         .arg(i % 300 + 1)
                         .arg(93000 + i % 6000, 6, 10, QLatin1Char('0'))
                         .arg(i % 1000)
                         .arg(100 + i % 50));
    return lines;
}

void BM_LogLoad(benchmark::State& state)
{
    const QStringList lines = DayLines();
    CAlertLogQueue queue;
    for (auto _ : state) {
        queue.Load(lines);
        benchmark::DoNotOptimize(queue.Size());
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_LogLoad)->Unit(benchmark::kMillisecond);

void BM_LogTick(benchmark::State& state)
{
    const QStringList lines = DayLines();
    CListCtrl list;
    list.Create(QString(), WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, QRect(0, 0, 640, 200), nullptr, 1);
    for (int c = 0; c < 5; ++c)
        list.InsertColumn(c, QStringLiteral("C"), LVCFMT_LEFT, 80);
    CAlertLogQueue queue;
    for (auto _ : state) {
        state.PauseTiming();
        if (queue.Size() < CAlertLogQueue::Batch) {
            list.DeleteAllItems();
            queue.Load(lines);
        }
        state.ResumeTiming();
        for (const CAlertLogRow& row : queue.TakeBatch(false))
            InsertAlertLogRow(list, row, true, true);
    }
    state.SetItemsProcessed(state.iterations() * CAlertLogQueue::Batch);
}
BENCHMARK(BM_LogTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
