// The automation submit round trip: a client's SubmitOrder call on the session bus, the order
// object's checks and the automation send to a sink that drops the order, and the reply back.
// Reported: the mean per call and, per call, the median and 99th percentile round trip.
// Run it on a session bus (dbus-run-session).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <vector>

#include "bench/BenchAccounts.h"
#include "bench/BenchPercentiles.h"
#include "automation/AxOrder.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/transport/DataSocket.h"
#include "CoreMain.h"

namespace {

constexpr int kAxBenchClearEvery = 4096; // sent orders kept in the cache between clears

class AxBenchSink : public IOrderSendSink {
public:
    bool Send(COrderMsg&) override { return true; }
};

QDBusMessage AxBenchCall(QDBusConnection& bus, const QDBusMessage& call)
{
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!pending.isFinished()) loop.exec();
    return pending.reply();
}

void BM_AxSubmitRoundTrip(benchmark::State& state)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        state.SkipWithError("no session bus");
        return;
    }
    CGlobal& g = Global();
    g.m_cmdInfo.m_strPid = QStringLiteral("TRADER1");
    // Automation allowed; the pacing lifted, or the bench would run at 25 a second.
    g.m_stationCfg.m_features[0] = 0x10 | 0x10000000;
    CDataSocket socket;
    g.m_pDataSocket = &socket;
    StoreOneAccount(g.GetCache(), QStringLiteral("A1"));
    AxBenchSink sink;
    g.GetOrderChecker().SetSendSink(&sink);

    const QString service = QStringLiteral("com.brevant.OrvixBench.P%1").arg(QCoreApplication::applicationPid());
    CAxServer server(bus, service);
    RegisterAxOrderClasses(server);
    QString error;
    if (!server.Start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("ax-bench"));
    QDBusMessage create = QDBusMessage::createMethodCall(service, QLatin1String(AxBus::ServerPath),
                                                         QLatin1String(AxBus::ServerInterface),
                                                         QStringLiteral("CreateObject"));
    create.setArguments({QStringLiteral("Brevant.JUXOrder")});
    const QString path = qvariant_cast<QDBusObjectPath>(AxBenchCall(client, create).arguments().value(0)).path();
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
    const std::pair<const char*, QVariant> fields[] = {
        {"Symbol", QStringLiteral("IBM")}, {"Side", QStringLiteral("B")},     {"Quantity", 100},
        {"LimitPrice", 10.25},             {"PriceType", 5},                  {"Tif", QStringLiteral("D")},
        {"Account", QStringLiteral("A1")}, {"Destination", QStringLiteral("NSDQ")},
    };
    for (const auto& [name, value] : fields) {
        QDBusMessage set = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
        set.setArguments({iface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
        AxBenchCall(client, set);
    }
    const QDBusMessage submit = QDBusMessage::createMethodCall(service, path, iface, QStringLiteral("SubmitOrder"));
    int n = 0;
    int refused = 0;
    std::vector<qint64> roundTrips; // ns per call
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        const QDBusMessage reply = AxBenchCall(client, submit);
        roundTrips.push_back(clock.nsecsElapsed());
        const int result = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toInt() : 1;
        if (result != 0 && !refused++) state.SkipWithError(qPrintable(QStringLiteral("the order was refused: %1").arg(result)));
        if (++n % kAxBenchClearEvery == 0) {
            state.PauseTiming();
            g.GetCache().ClearOrders('E');
            state.ResumeTiming();
        }
    }
    g.GetOrderChecker().SetSendSink(nullptr);
    g.m_pDataSocket = nullptr;
    state.SetItemsProcessed(state.iterations());
    SetPercentileCounters(state, roundTrips);
}
BENCHMARK(BM_AxSubmitRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
