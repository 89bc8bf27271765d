// Tessaro's speed. BM_LevelOneUpdate: one vendor Level I update through the quote handler into the
// binary quote updates for orvix (the composite and its market copies), the bridge's CPU per
// update (the target: at most 10 us, for 20,000 updates a second). BM_EventToOrvix: vendor events
// from orvix-vendorsim's Tessaro service at 5,000 a second through the bridge on loopback into a
// listener playing orvix; the counter p99_ms is the 99th percentile from the service's send to
// orvix's receipt (the target: under 5 ms).
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

#include "bench/BridgeBench.h"
#include "bridges/common/BridgeShell.h"
#include "bridges/tessaro/QuoteHandler.h"
#include "bridges/tessaro/TessaroBridge.h"
#include "bridges/tessaro/vendor/FakeBackend.h"
#include "bridges/tessaro/vendor/LoopbackBackend.h"
#include "bridges/vendorsim/TessaroService.h"

namespace {

using VendorT::Value;

class CCountingOutput : public ITessaroOutput {
public:
    void Log(const QString&) override {}
    bool SendMsg(CBaseMsg&) override { return true; }
    bool SendData(const char*, int length) override
    {
        bytes += length;
        ++frames;
        return true;
    }
    qint64 bytes = 0;
    qint64 frames = 0;
};

double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_LevelOneUpdate(benchmark::State& state)
{
    CCountingOutput out;
    VendorT::CRoot root(std::make_unique<VendorT::CFakeBackend>());
    CTessaroState tessaro(out, root);
    CQuoteHandler handler(tessaro);
    CQuoteRqstMsg request;
    request.m_Registering = true;
    handler.MonitorQuote("VOD.L", true, request, "VOD.LN");
    auto quote = root.Quote(root.Live().front());
    quote->DeliverImage({{5051, Value::OfText("VOD.L")}});
    const VendorT::Fields trade = {
        {2, Value::OfDouble(72.25)}, {3, Value::OfInt(300)}, {100, Value::OfInt(120000)}, {1, Value::OfDate(46000.5)}};
    const VendorT::Fields quoteSide = {{4, Value::OfDouble(72.2)},
                                       {6, Value::OfInt(900)},
                                       {5, Value::OfDouble(72.3)},
                                       {7, Value::OfInt(800)},
                                       {1, Value::OfDate(46000.5)}};
    qint64 updates = 0;
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        quote->DeliverUpdate(updates % 2 ? trade : quoteSide);
        ++updates;
    }
    const double cpu = CpuSeconds() - cpu0;
    state.counters["cpu_us/update"] = cpu * 1e6 / double(std::max<qint64>(updates, 1));
    state.counters["msgs/update"] = double(out.frames) / double(std::max<qint64>(updates, 1));
    state.counters["updates/s"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOneUpdate);

void BM_EventToOrvix(benchmark::State& state)
{
    CSimOptions options;
    CVendorSim sim(options);
    RegisterVendorServices(sim);
    sim.Listen();
    CStampingOrvix orvix;
    CBridgeShell shell(CBridgeCmdLineInfo::Bridge::Tessaro, QDir::tempPath());
    shell.Start({"/Pid:bench", "/VendorIP:127.0.0.1", QStringLiteral("/VendorPort:%1").arg(sim.Port()),
                 "/ServerIP:127.0.0.1", QStringLiteral("/ServerPort:%1").arg(orvix.listener.Port())});
    CTessaroBridge bridge(shell, std::make_unique<VendorT::CLoopbackBackend>());
    bridge.OpenFeed();
    Pump([&] { return orvix.identified; }, 5000);
    // A quote object that orvix asked for; its updates come from the test's commands.
    CQuoteRqstMsg request;
    request.AddSymbol("VOD.LN");
    request.m_Registering = true;
    orvix.client->SendMsg(request);
    Loopback::CChannel control;
    ConnectControl(control, sim.Port(), Loopback::TessaroService);
    Pump([] { return false; }, 100);
    const QByteArray command =
        Loopback::CFrameWriter(TessaroWire::SimCommand).PutText(QStringLiteral("update VOD.L")).Frame();

    MeasureEventsToOrvix(state, orvix, control, command);
}
BENCHMARK(BM_EventToOrvix)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBridgeBenchmarks(argc, argv);
}
