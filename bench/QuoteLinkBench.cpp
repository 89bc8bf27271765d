// Quote link throughput on loopback: ~100-byte frames written by a peer, cut by the
// connection's worker, queued in the global received list and drained on the
// user-interface thread; plain and zlib-compressed streams.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <thread>
#include <zlib.h>

#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/Net.h"

namespace {

constexpr int kFramesPerBatch = 10000;

QByteArray Frame(int i)
{
    const QByteArray body = "690=1~12=1~147=" + QByteArray::number(i).rightJustified(68, 'v') + "~";
    return "1=" + QByteArray::number(body.size()).rightJustified(6, '0') + "~2=0032~" + body;
}

class Drain : public CMsgProc {
public:
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_APP + 1)
            Global().OnQuoteMsgReceived(GetSafeHwnd(), [this](CBaseMsg&, CSocketThread*) { ++count; });
        return 0;
    }
    qint64 count = 0;
};

void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else
            std::this_thread::yield();
    }
}

void BM_QuoteLink(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    int listenFd = Net::ListenLoopback(0, 1);
    QString ip;
    int port = 0;
    Net::LocalAddress(listenFd, ip, port);
    Drain drain;
    CSocketThread conn(drain.GetSafeHwnd());
    conn.Connect("127.0.0.1", port);
    int peer = -1;
    while (peer < 0)
        peer = Net::AcceptOne(listenFd);
    while (conn.GetState() != CSocketThread::Connected)
        QCoreApplication::processEvents();

    QByteArray batch;
    for (int i = 0; i < kFramesPerBatch; ++i)
        batch += Frame(i);
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    auto deflateSync = [&z](const QByteArray& in) {
        QByteArray out(int(deflateBound(&z, uLong(in.size()))) + 64, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_SYNC_FLUSH);
        out.truncate(out.size() - z.avail_out);
        return out;
    };
    if (compressed) {
        WriteAll(peer, "1=000017~2=0170~690=1~12=1~543=1~");
        while (!conn.IsCompressed())
            QCoreApplication::processEvents();
    }

    qint64 target = 0;
    qint64 wireBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray wire = compressed ? deflateSync(batch) : batch;
        state.ResumeTiming();
        wireBytes += wire.size();
        target += kFramesPerBatch;
        std::thread writer([&] { WriteAll(peer, wire); });
        while (drain.count < target)
            QCoreApplication::processEvents();
        writer.join();
    }
    deflateEnd(&z);
    state.counters["frames/s"] = benchmark::Counter(double(target), benchmark::Counter::kIsRate);
    state.counters["wire_bytes/frame"] = double(wireBytes) / double(std::max<qint64>(target, 1));
    state.SetBytesProcessed(qint64(batch.size()) * state.iterations());
    Net::Close(peer);
    Net::Close(listenFd);
}

BENCHMARK(BM_QuoteLink)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
