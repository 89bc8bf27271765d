// The order desk with 1,000 parents x 10 staged children: a split of one parent into 10
// children (the children built with the desk's defaults and staged, then the desk file
// rewritten once, atomically), the split alone without the file, and one rewrite of the
// whole desk file after a change.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/Global.h"
#include "core/global/DeskStaging.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

constexpr int kParents = 1000;
constexpr int kChildren = 10;

COrderUpdateItem DeskBenchParent(int i)
{
    COrderUpdateItem p;
    p.m_RecordId = i;
    p.m_Sym = QStringLiteral("SYM%1").arg(i % 500);
    p.m_Acct = QStringLiteral("ACCT%1").arg(i % 4);
    p.m_Side = 'B';
    p.m_PriceType = 5;
    p.m_LmtPrice = 10 + (i % 100) * 0.01;
    p.m_Qty = 10000;
    p.m_LvsQty = 10000;
    p.m_Dest = QStringLiteral("DESK");
    p.m_User = QStringLiteral("desk trader %1").arg(i % 7);
    return p;
}

struct DeskBenchWorld {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    CGlobal g;
    CDeskStaging staging{g, g.GetCache()};
    DeskBenchWorld()
    {
        QDir::setCurrent(dir.path());
        staging.m_defaults.dest = QStringLiteral("NSDQ");
        CBaseCache::CDeskStageBatch batch(g.GetCache());
        for (int i = 1; i <= kParents; ++i)
            staging.SplitParentOrder(DeskBenchParent(i), kChildren, 0, false, QStringLiteral("B%1").arg(i));
    }
    ~DeskBenchWorld() { QDir::setCurrent(old); }
    void DropParent(int recordId) { g.GetCache().DeleteStagedOrdersOfParent(recordId); }
};

void BM_DeskSplitAndRewrite(benchmark::State& state)
{
    DeskBenchWorld w;
    const COrderUpdateItem parent = DeskBenchParent(kParents + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.staging.SplitParentOrder(parent, kChildren, 0, false, QStringLiteral("X")));
        state.PauseTiming();
        w.DropParent(parent.m_RecordId);
        state.ResumeTiming();
    }
    state.counters["staged"] = double(w.g.GetCache().m_deskStages.size());
}
BENCHMARK(BM_DeskSplitAndRewrite)->Unit(benchmark::kMillisecond);

// The split's own work: the children built and staged, the file left to the batch's end.
void BM_DeskSplitOnly(benchmark::State& state)
{
    DeskBenchWorld w;
    const COrderUpdateItem parent = DeskBenchParent(kParents + 1);
    // One batch for the whole run: the file is written once, after the timed loop, rather than at
    // every iteration's end (that rewrite, though untimed, took minutes over the iterations).
    CBaseCache::CDeskStageBatch batch(w.g.GetCache());
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.staging.SplitParentOrder(parent, kChildren, 0, false, QStringLiteral("X")));
        state.PauseTiming();
        w.DropParent(parent.m_RecordId);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeskSplitOnly)->Unit(benchmark::kMicrosecond);

// One change of one staged child: the windows told and the whole file rewritten.
void BM_DeskFileRewriteAfterChange(benchmark::State& state)
{
    DeskBenchWorld w;
    CDeskStageOrder* child = w.g.GetCache().FindDeskStageOrder(5000);
    for (auto _ : state) {
        child->m_Qty = child->m_Qty == 100 ? 200 : 100;
        w.g.GetCache().AnnounceDeskStageChange(child);
    }
    state.counters["bytes"] = double(QFileInfo(CBaseCache::DeskFile).size());
}
BENCHMARK(BM_DeskFileRewriteAfterChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
