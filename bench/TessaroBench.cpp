// Tessaro's speed. BM_LevelOneUpdate: one vendor Level I update through the quote handler into the
// binary quote updates for orvix (the composite and its market copies), the bridge's CPU per
// update (the target: at most 10 us, for 20,000 updates a second). BM_EventToOrvix: vendor events
// from orvix-vendorsim's Tessaro service at 5,000 a second through the bridge on loopback into a
// listener playing orvix; the counter p99_ms is the 99th percentile from the service's send to
// orvix's receipt (the target: under 5 ms).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

#include "bridges/common/BridgeShell.h"
#include "bridges/tessaro/QuoteHandler.h"
#include "bridges/tessaro/TessaroBridge.h"
#include "bridges/tessaro/vendor/FakeBackend.h"
#include "bridges/tessaro/vendor/LoopbackBackend.h"
#include "bridges/vendorsim/TessaroService.h"
#include "platform/MessageIds.h"
#include "protocol/transport/DataSocket.h"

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

// orvix's side: takes the bridge's connection and stamps each quote update's arrival.
class CStampingOrvix : public CMsgProc {
public:
    CStampingOrvix() : listener(GetSafeHwnd()) { listener.Listen(0); }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == SocketMsgs::Accept) {
            client = std::make_unique<CDataSocket>(GetSafeHwnd());
            if (listener.Accept(*client)) client->m_state = SocketStates::Connected;
        } else if (message == SocketMsgs::Received) {
            std::unique_ptr<CBaseMsg> msg(reinterpret_cast<CBaseMsg*>(lParam));
            if (msg->GetType() == MsgTypes::IdentifyMsg) identified = true;
            if (msg->GetType() == MsgTypes::QuoteMsg) {
                const qint64 now = QDeadlineTimer::current().deadlineNSecs();
                CQuoteMsg quote(*msg);
                // The composite update, one for each vendor event.
                if (quote.Decode() && quote.m_Object.endsWith(QLatin1String("@*"))) arrivals.push_back(now);
            }
        }
        return 0;
    }
    CListenSocket listener;
    std::unique_ptr<CDataSocket> client;
    bool identified = false;
    std::vector<qint64> arrivals;
};

void Pump(const std::function<bool()>& until, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!until() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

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
    control.Connect("127.0.0.1", sim.Port());
    Pump([&] { return control.IsConnected(); }, 5000);
    control.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(Loopback::TessaroService).Frame());
    Pump([] { return false; }, 100);
    const QByteArray command =
        Loopback::CFrameWriter(TessaroWire::SimCommand).PutText(QStringLiteral("update VOD.L")).Frame();

    constexpr int Events = 5000;
    constexpr qint64 PeriodNs = 1000000000 / 5000;
    std::vector<double> latencies;
    for (auto _ : state) {
        orvix.arrivals.clear();
        std::vector<qint64> sent;
        const qint64 start = QDeadlineTimer::current().deadlineNSecs();
        for (int i = 0; i < Events; ++i) {
            const qint64 due = start + i * PeriodNs;
            while (QDeadlineTimer::current().deadlineNSecs() < due)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            sent.push_back(QDeadlineTimer::current().deadlineNSecs());
            control.Send(command);
        }
        Pump([&] { return orvix.arrivals.size() >= size_t(Events); }, 10000);
        for (size_t i = 0; i < sent.size() && i < orvix.arrivals.size(); ++i)
            latencies.push_back(double(orvix.arrivals[i] - sent[i]) / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["p50_ms"] = latencies[latencies.size() / 2];
        state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    }
    state.counters["events"] = double(latencies.size());
}
BENCHMARK(BM_EventToOrvix)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
