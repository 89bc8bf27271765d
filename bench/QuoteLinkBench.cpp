// Quote link throughput on loopback: binary quote frames (type 13) written by a peer,
// cut by the connection's worker, built and decoded by its builder, queued in the
// global received list and drained on the user-interface thread, which gives them back
// to the connection; plain and zlib-compressed streams. Nothing is cached and nobody
// subscribes: the quote path with its records and subscribers is QuotePathBench.
// BM_QuoteLinkPaced: a quiet link (one frame every 1.25 ms, the alert feed's 800 a second)
// and the CPU time its three threads spend per message.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/MessageIds.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/FrameCut.h"
#include "CoreMain.h"
#include "LoopbackPeer.h"
#include "WalkQuotes.h"

namespace {

constexpr int kFramesPerBatch = 100000;

// Quotes of 500 symbols: bid and ask, or a trade, from random walks.
QByteArray Frames(int count)
{
    std::mt19937 rng(7);
    std::vector<int> cents(500);
    for (int& c : cents)
        c = WalkStart(rng);
    QByteArray out;
    unsigned char area[Frame::MaxBinaryFrameLen];
    for (int n = 0; n < count; ++n) {
        const int i = int(rng() % cents.size());
        int& c = cents[size_t(i)];
        WalkStep(c, rng);
        CQuoteMsg q;
        q.m_Symbol = QStringLiteral("S%1").arg(i);
        q.m_Exch = "NQPZ"[i % 4];
        q.m_UpdateTime = QStringLiteral("0930%1").arg(n / 2000 % 60, 2, 10, QLatin1Char('0'));
        if (n % 4 == 0)
            SetWalkTrade(q, c, rng);
        else
            SetWalkBidAsk(q, c, rng);
        out.append(reinterpret_cast<const char*>(area), q.EncodeFrame(area));
    }
    return out;
}

class Drain : public CMsgProc {
public:
    explicit Drain(CGlobal& g) : m_g(g) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SocketMsgs::Received) {
            ++wakes;
            m_g.OnQuoteMsgReceived(GetSafeHwnd(), [&](CBaseMsg& m, CSocketThread* from) {
                m_g.GetMsgHandler().HandleQueuedMessage(&m, from);
            });
            count += m_g.GetMsgHandler().TakeQueuedCount();
        }
        return 0;
    }
    qint64 count = 0;
    qint64 wakes = 0;

private:
    CGlobal& m_g;
};

// A connection to a loopback peer with its own global services and drain; the peer's
// socket blocks.
struct LinkToPeer {
    CGlobal g;
    Drain drain{g};
    CSocketThread conn{drain.GetSafeHwnd(), &g};
    LoopbackPeer server{conn};
};

// CPU time in microseconds from the scheduler's own count (exact, unlike the sampled
// rusage): of one thread, or of every thread of the process.
qint64 SchedMicros(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toLongLong() / 1000 : 0;
}
qint64 ThreadCpuMicros()
{
    return SchedMicros(QStringLiteral("/proc/thread-self/schedstat"));
}
qint64 ProcessCpuMicros()
{
    qint64 sum = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sum += SchedMicros("/proc/self/task/" + task + "/schedstat");
    return sum;
}

void BM_QuoteLink(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    LinkToPeer link;
    Drain& drain = link.drain;
    const int peer = link.server.Fd();
    const QByteArray batch = Frames(kFramesPerBatch);
    Deflater z;
    if (compressed) link.server.TurnOnCompression();

    qint64 target = 0;
    qint64 wireBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray wire = compressed ? z.Sync(batch) : batch;
        state.ResumeTiming();
        wireBytes += wire.size();
        target += kFramesPerBatch;
        std::thread writer([&] { WriteAll(peer, wire); });
        while (drain.count < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        writer.join();
    }
    state.counters["frames/s"] = benchmark::Counter(double(target), benchmark::Counter::kIsRate);
    state.counters["wire_bytes/frame"] = double(wireBytes) / double(std::max<qint64>(target, 1));
    state.SetBytesProcessed(qint64(batch.size()) * state.iterations());
}

BENCHMARK(BM_QuoteLink)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMillisecond)->UseRealTime();

// The alert feed's rate: 800 frames a second, each written on its own, for two seconds an
// iteration. cpu_us/msg is the process's CPU time less the writer's, per frame.
void BM_QuoteLinkPaced(benchmark::State& state)
{
    constexpr int kRate = 800;
    constexpr int kFrames = 1600;
    LinkToPeer link;
    Drain& drain = link.drain;
    const int peer = link.server.Fd();
    const QByteArray frames = Frames(kFrames);
    std::vector<QByteArray> each;
    for (int at = 0; at < frames.size();) {
        int total = 0;
        FrameCut::PeekFrame(frames.constData() + at, int(frames.size() - at), total);
        each.push_back(frames.mid(at, total));
        at += total;
    }
    qint64 target = 0, cpu = 0;
    for (auto _ : state) {
        target += qint64(each.size());
        std::atomic<qint64> writerCpu{0};
        std::atomic<bool> measured{false};
        const qint64 before = ProcessCpuMicros();
        std::thread writer([&] {
            auto next = std::chrono::steady_clock::now();
            for (const QByteArray& frame : each) {
                next += std::chrono::microseconds(1000000 / kRate);
                std::this_thread::sleep_until(next);
                WriteAll(peer, frame);
            }
            writerCpu = ThreadCpuMicros();
            while (!measured)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (drain.count < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The writer is still there to be counted, and subtracted.
        while (writerCpu == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const qint64 after = ProcessCpuMicros();
        measured = true;
        writer.join();
        cpu += after - before - writerCpu;
    }
    state.counters["cpu_us/msg"] = double(cpu) / double(std::max<qint64>(target, 1));
    state.counters["msgs/wake"] = double(target) / double(std::max<qint64>(drain.wakes, 1));
    state.counters["frames/s"] = benchmark::Counter(double(target), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuoteLinkPaced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
