// The quote path end to end: binary quote frames (type 13) from a loopback peer, cut
// and decoded on the quote connection's worker, queued, drained on the user-interface
// thread by the message handler, applied to the cached quote records and handed to the
// subscribers of a 1,000-symbol subscription table; plain and zlib-compressed streams.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>
#include <thread>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/MessageIds.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/ReceivedMsg.h"
#include "CoreMain.h"
#include "LoopbackPeer.h"
#include "WalkQuotes.h"

namespace {

constexpr int kSymbols = 1000;
constexpr int kFramesPerBatch = 200000;
const char kExchanges[] = "NQPZ";

QString Symbol(int i)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString s;
    int n = i + 26;
    while (n > 0) {
        s.prepend(QLatin1Char(letters[n % 26]));
        n /= 26;
    }
    return s;
}

// A market of kSymbols symbols moving by random walks: quotes (bid and ask) and trades.
class Market {
public:
    Market() : m_rng(20250117)
    {
        for (int i = 0; i < kSymbols; ++i)
            m_cents.push_back(WalkStart(m_rng));
    }
    QByteArray Frames(int count)
    {
        QByteArray out;
        out.reserve(qsizetype(count) * 48);
        unsigned char area[Frame::MaxBinaryFrameLen];
        for (int n = 0; n < count; ++n) {
            const int i = int(m_rng() % kSymbols);
            int& c = m_cents[size_t(i)];
            WalkStep(c, m_rng);
            CQuoteMsg q;
            q.m_Symbol = Symbol(i);
            q.m_Exch = kExchanges[i % 4];
            q.m_QuoteService = 127;
            const int s = m_second++ / 997;
            q.m_UpdateTime = QStringLiteral("%1%2%3")
                                 .arg(9 + s / 3600 % 7, 2, 10, QLatin1Char('0'))
                                 .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(s % 60, 2, 10, QLatin1Char('0'));
            if (m_rng() % 4 == 0) {
                SetWalkTrade(q, c, m_rng);
                q.m_LastExch = kExchanges[m_rng() % 4];
                q.m_CumVolume = m_volume += q.m_LastSize;
            } else {
                SetWalkBidAsk(q, c, m_rng);
                q.m_BidExch = kExchanges[m_rng() % 4];
                q.m_AskExch = kExchanges[m_rng() % 4];
            }
            const int len = q.EncodeFrame(area);
            out.append(reinterpret_cast<const char*>(area), len);
        }
        return out;
    }

private:
    std::mt19937 m_rng;
    std::vector<int> m_cents;
    int m_second = 0;
    qint32 m_volume = 1000;
};

class Subscriber : public CRegBase {
public:
    qint32 ReceiverId() const override { return 0x5000; }
    void OnServerMessage(CBaseMsg&, void* item) override
    {
        ++count;
        withRecord += item != nullptr;
    }
    qint64 count = 0;
    qint64 withRecord = 0;
};

// Every symbol's record in g's cache, as fill leaves its item, and its key subscribed by subscriber.
template <class Fill> void CacheAndSubscribe(CGlobal& g, CRegBase& subscriber, const Fill& fill)
{
    CQuoteRplyMsg reply;
    for (int i = 0; i < kSymbols; ++i) {
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = Symbol(i);
        item.m_Exch = kExchanges[i % 4];
        fill(item);
        g.GetRegTable().Register(item.m_Symbol + QLatin1Char('@') + QLatin1Char(item.m_Exch), MsgTypes::QuoteMsg,
                                 &subscriber);
    }
    g.GetCache().ApplyQuoteReply(reply, nullptr);
}

class MainWindow : public CMsgProc {
public:
    explicit MainWindow(CGlobal& g) : m_g(g) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SocketMsgs::Received)
            m_g.OnQuoteMsgReceived(GetSafeHwnd(), [&](CBaseMsg& m, CSocketThread* from) {
                m_g.GetMsgHandler().HandleQueuedMessage(&m, from);
            });
        return 0;
    }

private:
    CGlobal& m_g;
};

// CPU time in nanoseconds, of this thread (RUSAGE_THREAD) or of the process (RUSAGE_SELF). The
// user-interface thread waits for its events: it does not spin for CPU the connection's worker needs.
qint64 CpuNs(int who)
{
    rusage u{};
    getrusage(who, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000 +
           (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000;
}

void BM_QuotePath(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    CGlobal g;
    MainWindow main(g);
    Subscriber subscriber;
    // The cache holds every symbol's record, with its close; the table has 1,000 subscribed keys.
    CacheAndSubscribe(g, subscriber, [](CQuoteItem& item) {
        item.m_ValidFlags[0] = QuoteValid::Close;
        item.m_ClosePrice = 50;
    });

    CSocketThread link(main.GetSafeHwnd(), &g);
    LoopbackPeer server(link);
    const int peer = server.Fd();
    Deflater z;
    if (compressed) server.TurnOnCompression();

    Market market;
    qint64 target = 0, wireBytes = 0, frameBytes = 0;
    // The CPU time of each side while quotes flow: the user-interface thread (this one),
    // the peer's writer and the rest, which is the connection's worker.
    qint64 uiNs = 0, writerNs = 0, allNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray frames = market.Frames(kFramesPerBatch);
        const QByteArray wire = compressed ? z.Sync(frames) : frames;
        state.ResumeTiming();
        const qint64 ui0 = CpuNs(RUSAGE_THREAD), all0 = CpuNs(RUSAGE_SELF);
        frameBytes += frames.size();
        wireBytes += wire.size();
        target += kFramesPerBatch;
        std::thread writer([&] {
            const qint64 w0 = CpuNs(RUSAGE_THREAD);
            WriteAll(peer, wire);
            writerNs += CpuNs(RUSAGE_THREAD) - w0;
        });
        while (subscriber.count < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        writer.join();
        uiNs += CpuNs(RUSAGE_THREAD) - ui0;
        allNs += CpuNs(RUSAGE_SELF) - all0;
    }
    const double quotes = double(std::max<qint64>(target, 1));
    state.counters["ui_ns"] = double(uiNs) / quotes;
    state.counters["worker_ns"] = double(allNs - uiNs - writerNs) / quotes;
    if (subscriber.withRecord != subscriber.count)
        state.SkipWithError("a quote reached its subscriber without its record");
    state.counters["quotes/s"] = benchmark::Counter(double(target), benchmark::Counter::kIsRate);
    state.counters["frame_bytes"] = double(frameBytes) / double(std::max<qint64>(target, 1));
    state.counters["wire_bytes"] = double(wireBytes) / double(std::max<qint64>(target, 1));
}

BENCHMARK(BM_QuotePath)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMillisecond)->UseRealTime();

// The shares alone, on one thread: the user-interface thread's (decoded messages from
// the received list to their subscribers), and the connection's (received frames made
// into base messages and built into their classes by the message factory).
void BM_QuoteHandling(benchmark::State& state)
{
    CGlobal g;
    Subscriber subscriber;
    CacheAndSubscribe(g, subscriber, [](CQuoteItem&) {});
    Market market;
    const QByteArray frames = market.Frames(10000);
    std::vector<CBaseMsg*> msgs;
    for (auto _ : state) {
        state.PauseTiming();
        for (qsizetype at = 0; at < frames.size();) {
            const int len = quint8(frames[at + 1]) + 3;
            auto base = MakeReceivedMsg(frames.mid(at, len));
            msgs.push_back(CreateMessageOfType(*base).release());
            at += len;
        }
        g.QueueReceivedMsgs(msgs, nullptr);
        msgs.clear();
        state.ResumeTiming();
        while (g.DrainReceivedMsgs(
                   [&](CBaseMsg& m, CSocketThread* from) { g.GetMsgHandler().HandleQueuedMessage(&m, from); }) > 0) {
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_QuoteHandling)->Unit(benchmark::kMillisecond);

void BM_QuoteCutAndBuild(benchmark::State& state)
{
    Market market;
    const QByteArray frames = market.Frames(10000);
    std::vector<CBaseMsg*> built;
    for (auto _ : state) {
        for (qsizetype at = 0; at < frames.size();) {
            const int len = quint8(frames[at + 1]) + 3;
            auto base = MakeReceivedMsg(QByteArray(frames.constData() + at, len));
            built.push_back(CreateMessageOfType(*base).release());
            at += len;
        }
        state.PauseTiming();
        qDeleteAll(built);
        built.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_QuoteCutAndBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
