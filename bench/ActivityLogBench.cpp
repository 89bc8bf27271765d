// The activity log's rows: a day of 10,000 records arriving in 40 pages of 250 (each added at the
// end), then sorted once; and one live row put on top of them.
#include <benchmark/benchmark.h>

#include "windows/charts/LogRows.h"

namespace {

CLogItem Record(int id)
{
    CLogItem item;
    item.m_RecordId = id;
    item.m_Time = QStringLiteral("20261219%1").arg(93000 + (id * 7919) % 60000, 6, 10, QLatin1Char('0'));
    item.m_LogMsg = QStringLiteral("Executed Buy 100 IBM @ 194.70 NSDQ record %1").arg(id);
    item.m_Acct = QStringLiteral("DEMO1");
    return item;
}

std::vector<CLogItem> Day()
{
    std::vector<CLogItem> day;
    for (int i = 1; i <= 10000; ++i)
        day.push_back(Record(i));
    return day;
}

void BM_HistoryOf40PagesAddedAndSorted(benchmark::State& state)
{
    const std::vector<CLogItem> day = Day();
    for (auto _ : state) {
        CLogRows rows;
        for (int page = 0; page < 40; ++page)
            for (int i = 0; i < 250; ++i)
                rows.Add(day[size_t(page * 250 + i)], true);
        rows.Sort(true);
        benchmark::DoNotOptimize(rows.Count());
    }
}
BENCHMARK(BM_HistoryOf40PagesAddedAndSorted)->Unit(benchmark::kMillisecond);

void BM_LiveRowOnTop(benchmark::State& state)
{
    CLogRows rows;
    for (const CLogItem& item : Day())
        rows.Add(item, true);
    rows.Sort(true);
    const CLogItem live = Record(20001);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rows.Add(live));
    }
}
BENCHMARK(BM_LiveRowOnTop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
