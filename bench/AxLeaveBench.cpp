// A client of the automation server leaves the session bus holding n objects: the time from its
// leaving until the server has released them all, which the user-interface thread spends in one
// go (the goal: under 100 ms for 10,000 objects, linear in n). Needs a session bus (run under
// dbus-run-session).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <memory>

#include "automation/AxClassTable.h"
#include "automation/AxServer.h"
#include "CoreMain.h"

namespace {

const QString axLeaveService = QStringLiteral("com.brevant.OrvixBench.Leave");

void BM_AxClientLeaves(benchmark::State& state)
{
    CAxServer server(QDBusConnection::sessionBus(), axLeaveService);
    QString error;
    if (!server.Start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const CAxClass* cls = FindAxClassByProgId(QStringLiteral("Brevant.JUXBook"));
    const int n = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QStringLiteral("axbench-leave-%1").arg(++round);
        {
            QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            for (int i = 0; i < n; ++i)
                server.AddObject(std::make_unique<CAxObject>(*cls), client.baseService());
            // A round trip on the server's connection: the bus has its watch of the client before
            // the client leaves (the bus may otherwise see the leaving first, and the run wait forever).
            QDBusConnection::sessionBus().interface()->isServiceRegistered(client.baseService());
            QDBusConnection::disconnectFromBus(name);
        }
        // The bus tells the server; the release runs in one go when it does.
        state.ResumeTiming();
        while (server.ObjectCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AxClientLeaves)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
