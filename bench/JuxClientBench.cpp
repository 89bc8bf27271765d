// The add-ons' typed client, per order sent: a new order object, its ten properties, SubmitOrder and
// the release, each a blocking call on the session bus, answered by a stand-in server on a thread of
// its own (its own work is nothing, so the figure is the client's and the bus's). Reported: the mean
// per order and the median and 99th percentile. Run it on a session bus (dbus-run-session).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <vector>

#include "addons/common/bus/JuxClient.h"

namespace {

// Answers every call at once: a new path for CreateObject, 0 for SubmitOrder, nothing for the rest.
class JuxBenchServer : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QVariantList out;
        if (message.member() == QLatin1String("CreateObject"))
            out.append(
                QVariant::fromValue(QDBusObjectPath(QStringLiteral("/com/brevant/Orvix/JUXOrder/%1").arg(++m_n))));
        else if (message.member() == QLatin1String("SubmitOrder"))
            out.append(0);
        connection.send(message.createReply(out));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    int m_n = 0;
};

void BM_JuxClientOrderSent(benchmark::State& state)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("no session bus");
        return;
    }
    const QString service = QStringLiteral("com.brevant.OrvixJuxBench.P%1").arg(QCoreApplication::applicationPid());
    QThread thread;
    auto* server = new JuxBenchServer;
    server->moveToThread(&thread);
    thread.start();
    bool started = false;
    QMetaObject::invokeMethod(
        server,
        [&] {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jux-bench-server"));
            started =
                bus.registerVirtualObject(QStringLiteral("/com/brevant/Orvix"), server, QDBusConnection::SubPath) &&
                bus.registerService(service);
        },
        Qt::BlockingQueuedConnection);
    if (!started) state.SkipWithError("the stand-in server did not start");
    CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jux-bench")), service);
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
    QMetaObject::invokeMethod(
        server,
        [&] {
            QDBusConnection::disconnectFromBus(QStringLiteral("jux-bench-server"));
            delete server;
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    state.SetItemsProcessed(state.iterations());
    std::sort(perOrder.begin(), perOrder.end());
    auto pct = [&](double p) {
        return perOrder.empty() ? -1.0 : double(perOrder[size_t(p * double(perOrder.size() - 1))]) / 1e3;
    };
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
}
BENCHMARK(BM_JuxClientOrderSent)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
