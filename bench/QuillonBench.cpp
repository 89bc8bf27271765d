// Quillon's speed: a backlog of 10,000 service events drained in one notification (within 50 ms),
// the full list of a 100,000-record book (purge and rebuild, within 20 ms), the bridge's CPU per
// Level I update (at most 10 us), and BM_QuillonEventToOrvix: vendor events from orvix-vendorsim's
// Quillon service at 5,000 a second through the bridge (its program's app object on the loopback
// back end) into a listener playing orvix; the counter p99_ms is the 99th percentile from the
// service's send to orvix's receipt (the target: under 5 ms).
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "bench/BridgeBench.h"
#include "bridges/common/QuillonWire.h"
#include "bridges/quillon/QuillonApp.h"
#include "bridges/quillon/QuillonBook.h"
#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "bridges/quillon/vendor/VendorQLoopback.h"
#include "bridges/vendorsim/VendorSim.h"
#include "platform/IniFile.h"
#include "protocol/framework/BaseMsg.h"

namespace {
class CBenchHost : public IQuillonHost {
public:
    qint64 sentBytes = 0;
    void Log(const QByteArray&) override {}
    void SetStatusIcon(int, int) override {}
    bool HasLink() override { return true; }
    bool Send(CBaseMsg& msg) override
    {
        QByteArray frame;
        msg.Encode(frame);
        sentBytes += frame.size();
        return true;
    }
    bool ConnectToMain() override { return true; }
    void ShowError(const QByteArray&) override {}
    void PostExit() override {}
    qint64 NowMs() override { return 0; }
};

QByteArray QuoteRecord(int i)
{
    CRecordWriter w(QuillonRecords::QuoteRecordSize);
    w.U32(0, 0xE0000000u | (1u << 21) | (1u << 18) | (1u << 17)).U8(84, 2);
    w.I32(8, 10000 + i % 100).I32(12, 9990 + i % 100).I32(16, 10010 + i % 100).I32(48, 100).I32(60, 5).I32(64, 7);
    return w.Bytes();
}

struct Bridge {
    CVendorQFake vendor;
    CBenchHost host;
    CQuillonFrame frame{vendor, host, CQuillonFrame::Settings{"*", "u", "p", {}}};
    Bridge()
    {
        vendor.StartLibrary();
        frame.OpenAllConnections();
        for (int s = 0; s < 100; ++s)
            frame.SymbolMap().Set("SYM" + QByteArray::number(s), "SYM" + QByteArray::number(s));
    }
};

void BM_QuillonBacklog10000(benchmark::State& state)
{
    Bridge b;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            b.vendor.QueueEvent(VendorQ::ServiceL1,
                                VendorQ::Event{23, 0, "SYM" + QByteArray::number(i % 100), QuoteRecord(i)});
        state.ResumeTiming();
        b.frame.OnNotify(Quillon::L1);
    }
    benchmark::DoNotOptimize(b.host.sentBytes);
}
BENCHMARK(BM_QuillonBacklog10000)->Unit(benchmark::kMillisecond);

void BM_QuillonLevelOneUpdate(benchmark::State& state)
{
    Bridge b;
    const QByteArray record = QuoteRecord(1);
    for (auto _ : state)
        b.frame.OnQuoteData("SYM1", CRecordView(record));
    benchmark::DoNotOptimize(b.host.sentBytes);
}
BENCHMARK(BM_QuillonLevelOneUpdate)->Unit(benchmark::kMicrosecond);

// A book of 100,000 orders of one symbol among others: the full list purges it and enters it again.
void BM_QuillonBookFullList100000(benchmark::State& state)
{
    CBookState book;
    std::vector<BookRecord> rows(100000);
    for (int i = 0; i < 100000; ++i) {
        rows[size_t(i)].orderId = QByteArray::number(i);
        rows[size_t(i)].exchange = "ARCA";
        rows[size_t(i)].side = i % 2;
        rows[size_t(i)].price = 100 + (i % 500) * 0.01;
        rows[size_t(i)].size = 100;
    }
    for (const char* other : {"AAPL", "MSFT", "ZZZ"})
        for (int i = 0; i < 10000; ++i) {
            BookRecord r = rows[size_t(i)];
            book.Enter(other, r);
        }
    for (const BookRecord& r : rows)
        book.Enter("IBM", r);
    for (auto _ : state) {
        book.Purge("IBM", "ARCA");
        book.Reserve("IBM", "ARCA", int(rows.size()));
        book.EnterAll("IBM", rows);
    }
    state.counters["orders"] = book.OrderCount();
}
BENCHMARK(BM_QuillonBookFullList100000)->Unit(benchmark::kMillisecond);

void BM_QuillonBookPurge100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CBookState book;
        for (int i = 0; i < 100000; ++i) {
            BookRecord r;
            r.orderId = QByteArray::number(i);
            r.exchange = "ARCA";
            r.price = 100 + (i % 500) * 0.01;
            book.Enter("IBM", r);
            if (i % 10 == 0) book.Enter("IBMX", r);
        }
        state.ResumeTiming();
        book.Purge("IBM", "ARCA");
        benchmark::DoNotOptimize(book.OrderCount());
        state.PauseTiming();
        book.Clear();
        state.ResumeTiming();
    }
}
// Each iteration builds its book untimed first: a fixed count keeps the run short.
BENCHMARK(BM_QuillonBookPurge100000)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_QuillonEventToOrvix(benchmark::State& state)
{
    // The service sends only what the test's commands ask for.
    CSimOptions options;
    options.Set(QStringLiteral("rate"), QStringLiteral("0"));
    options.Set(QStringLiteral("churn"), QStringLiteral("0"));
    CVendorSim sim(options);
    RegisterVendorServices(sim);
    sim.Listen();
    CStampingOrvix orvix;
    QTemporaryDir dir;
    Ini::WriteString(QStringLiteral("Service"), QStringLiteral("HostPattern"),
                     QStringLiteral("127.0.0.1:%1").arg(sim.Port()),
                     QDir(dir.path()).filePath(QString::fromLatin1(CQuillonApp::SettingsFile)));
    CVendorQLoopback vendor;
    CQuillonApp bridge(vendor, dir.path());
    bridge.Start({QStringLiteral("/Pid:bench"), QStringLiteral("/ServerIp:127.0.0.1"),
                  QStringLiteral("/ServerPort:%1").arg(orvix.listener.Port()), QStringLiteral("/Username:bench")},
                 false);
    Pump([&] { return orvix.identified; }, 10000);
    // Level I that orvix asked for: its first record is the reply and one update.
    CQuoteRqstMsg request;
    request.AddSymbol("IBM");
    request.m_Registering = true;
    orvix.client->SendMsg(request);
    Pump([&] { return !orvix.arrivals.empty(); }, 5000);
    Loopback::CChannel control;
    ConnectControl(control, sim.Port(), Loopback::QuillonService);
    const QByteArray command = Loopback::CFrameWriter(QuillonWire::SimCommand).PutBytes("update IBM").Frame();

    MeasureEventsToOrvix(state, orvix, control, command);
}
BENCHMARK(BM_QuillonEventToOrvix)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBridgeBenchmarks(argc, argv);
}
