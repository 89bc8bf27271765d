// The add-ons' typed client, per order sent: a new order object, its ten properties, SubmitOrder and
// the release, each a blocking call on the session bus, answered by a stand-in server on a thread of
// its own (its own work is nothing, so the figure is the client's and the bus's). Reported: the mean
// per order and the median and 99th percentile. Run it on a session bus (dbus-run-session).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <vector>

#include "bench/BenchPercentiles.h"
#include "bench/JuxBenchServer.h"
#include "addons/common/bus/JuxClient.h"
#include "CoreMain.h"

namespace {

void BM_JuxClientOrderSent(benchmark::State& state)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("no session bus");
        return;
    }
    JuxBenchHost host;
    const bool started = host.Started();
    if (!started) state.SkipWithError("the stand-in server did not start");
    CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jux-bench")),
                      host.Service());
    std::vector<qint64> perOrder; // ns
    QElapsedTimer clock;
    int n = 0;
    for (auto _ : state) {
        if (!started) break;
        clock.start();
        auto order = client.CreateOrder();
        order->SetAccount(QStringLiteral("DEMO1"));
        order->SetSymbol(QStringLiteral("IBM"));
        order->SetQuantity(100);
        order->SetDestination(QStringLiteral("NSDQ"));
        order->SetSide(QStringLiteral("B"));
        order->SetTif(QStringLiteral("D"));
        order->SetPriceType(5);
        order->SetLimitPrice(187.25);
        order->SetClientOrderId(QStringLiteral("DEMO1-20261219-1-%1").arg(++n));
        order->SetTag(QStringLiteral("Tech-1-/bskt"));
        benchmark::DoNotOptimize(order->SubmitOrder());
        order.reset();
        perOrder.push_back(clock.nsecsElapsed());
    }
    state.SetItemsProcessed(state.iterations());
    SetPercentileCounters(state, perOrder);
}
BENCHMARK(BM_JuxClientOrderSent)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
