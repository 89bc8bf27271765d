// The whole check road of a plain limit order, without a dialog: CheckAndSendOrder with
// its checks, recording in the cache and the throttle, to a send that drops the order.
#include <benchmark/benchmark.h>

#include "bench/BenchAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

constexpr int kClearEvery = 4096; // sent orders kept in the cache between clears

class RoadBenchUi : public IOrderCheckUi {
public:
    bool AskYesNo(CRegBase*, const QString&, const QString&, bool) override { return false; }
    void ShowReport(CDataSocket*, CRegBase*, const QString&, const QString&, const QString&) override { ++reports; }
    void ShowMessage(CRegBase*, const QString&, const QString&, int) override {}
    void SetStatusText(int, const QString&) override {}
    void Pump() override {}
    int ReadSettingInt(const QString&, const QString&, int defaultValue) override { return defaultValue; }
    double ReadSettingDouble(const QString&, const QString&, double defaultValue) override { return defaultValue; }
    int reports = 0;
};

class RoadBenchSink : public IOrderSendSink {
public:
    bool Send(COrderMsg&) override { return true; }
};

void BM_CheckAndSendPlainLimit(benchmark::State& state)
{
    CGlobal g;
    g.m_cmdInfo.m_strPid = QStringLiteral("TRADER1");
    g.m_stationCfg.m_features[0] = 0x10000000; // the throttle would hold the bench at 25 a second
    StoreOneAccount(g.GetCache(), QStringLiteral("A1"));
    RoadBenchUi ui;
    RoadBenchSink sink;
    COrderChecker& checker = g.GetOrderChecker();
    checker.SetUi(&ui);
    checker.SetSendSink(&sink);

    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Acct = QStringLiteral("A1");
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = 100;
    order.m_PriceType = 5;
    order.m_LmtPrice = 10.25;
    order.m_Tif = 'D';
    order.m_Dest = QStringLiteral("NSDQ");
    int n = 0;
    int refused = 0;
    for (auto _ : state) {
        refused += checker.CheckAndSendOrder(order, nullptr, nullptr).isEmpty();
        if (++n % kClearEvery == 0) {
            state.PauseTiming();
            g.GetCache().ClearOrders('E');
            state.ResumeTiming();
        }
    }
    checker.SetUi(nullptr);
    checker.SetSendSink(nullptr);
    if (refused) state.SkipWithError("the order was refused");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckAndSendPlainLimit);

} // namespace

BENCHMARK_MAIN();
