// juxdde's server on its local socket:
// BM_HotLinks: 1,000 hot links (50 symbols x 20 fields) in one conversation fed 20,000 quotes a
//   second; counters: the server thread's CPU per quote and the change-to-client p99 (a client thread
//   on a plain socket timestamps each pushed last price, which carries the quote's number).
// BM_ManyConversations: the same links in each of 50 conversations at 20,000 quotes a second, and
//   (differing:1) sheets that link other fields in other orders, five of them on positions.
// BM_AdviseStarts: 10,000 advise starts from one client until the last is acknowledged.
// BM_RegArrayWhileServing: a REGARRAY of 15,000 symbols paced 200 a message, 50 ms apart, while
//   another conversation's requests are answered; counter: the slowest answer meanwhile.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "OffscreenMain.h"
#include "dde/layer/DdeClient.h"
#include "dde/layer/DdeFrame.h"
#include "dde/server/JuxDdeServer.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

namespace {

using Clock = std::chrono::steady_clock;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A spreadsheet's conversation on the quote topic: its connect, then an advise of fields 1 to
// fields of the symbols "S0" to "S<symbols - 1>", each symbol's fields from the field rotate places on
// (rotate 0: 1, 2, ...; 3: 4, 5, ..., 1, 2, 3).
QByteArray ConnectAndAdvise(int symbols, int fields, int rotate = 0)
{
    Dde::Frame f;
    f.kind = Dde::Connect;
    f.service = "JUXDDE";
    f.topic = "Q";
    QByteArray out = Dde::Encode(f);
    for (int i = 0; i < symbols; ++i)
        for (int k = 0; k < fields; ++k) {
            Dde::Frame a;
            a.kind = Dde::AdviseStart;
            const int n = (k + rotate) % fields + 1;
            a.item = QStringLiteral("S%1,%2").arg(i).arg(n > 20 ? n + 1 : n).toLatin1(); // field 21 is served by none
            out += Dde::Encode(a);
        }
    return out;
}

// A position sheet's conversation: the symbols' positions of account A1, fields 52 to 60.
QByteArray ConnectAndAdvisePositions(int symbols)
{
    Dde::Frame f;
    f.kind = Dde::Connect;
    f.service = "JUXDDE";
    f.topic = "P";
    QByteArray out = Dde::Encode(f);
    for (int i = 0; i < symbols; ++i)
        for (int field = 52; field <= 60; ++field) {
            Dde::Frame a;
            a.kind = Dde::AdviseStart;
            a.item = QStringLiteral("S%1_A1,%2").arg(i).arg(field).toLatin1();
            out += Dde::Encode(a);
        }
    return out;
}

bool SendAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

int ConnectPlain(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    std::memcpy(addr.sun_path, p.constData(), size_t(std::min<qsizetype>(p.size(), sizeof addr.sun_path - 1)));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A quote update of symbol S<i> whose last price is its number + 1.
std::unique_ptr<CBaseMsg> QuoteFrame(int symbol, int number)
{
    CQuoteMsg q;
    q.m_Symbol = QStringLiteral("S%1").arg(symbol);
    q.m_Exch = '*';
    q.m_LastPrice = number + 1;
    q.m_LastSize = 100 + number % 7;
    q.m_BidPrice = number + 0.5;
    q.m_AskPrice = number + 1.5;
    q.m_BidSize = 200 + number % 5;
    q.m_AskSize = 300 + number % 3;
    q.m_HighPrice = number + 2;
    q.m_LowPrice = 0.5;
    q.m_CumVolume = 1000 + number;
    q.m_UpdateTime = QStringLiteral("0930%1").arg(number % 60, 2, 10, QLatin1Char('0'));
    q.m_ValidFlags[0] = 0x01 | 0x02 | 0x04 | 0x10 | 0x20;
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = q.EncodeFrame(area);
    return MakeReceivedMsg(QByteArray(reinterpret_cast<const char*>(area), n));
}

struct Served {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("JUXDDE"));
    JuxDde::CJuxDdeServer server{QStringLiteral("BENCH"), false, [](CBaseMsg&) { return true; }};
    Served() { server.Server().Listen(path); }
};

void BM_HotLinks(benchmark::State& state)
{
    constexpr int kSymbols = 50, kFields = 20, kQuotesPerSecond = 20000, kQuotes = 40000;
    Served s;
    const int fd = ConnectPlain(s.path);
    if (fd < 0) {
        state.SkipWithError("no socket");
        return;
    }
    SendAll(fd, ConnectAndAdvise(kSymbols, kFields));

    std::vector<std::atomic<qint64>> sentAt(kQuotes);
    std::vector<qint64> latencies;
    latencies.reserve(kQuotes);
    std::atomic<int> acks{0};
    std::atomic<bool> stop{false};
    std::thread client([&] {
        Dde::CFrameReader reader;
        char buffer[65536];
        while (!stop.load()) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            const qint64 now = NowNs();
            reader.Append(buffer, n);
            Dde::Frame frame;
            while (reader.Next(frame) == Dde::CFrameReader::Result::Frame) {
                if (frame.kind == Dde::Ack) {
                    acks.fetch_add(1);
                } else if (frame.kind == Dde::AdviseData && frame.item.endsWith(",1")) {
                    const int number = int(frame.data.toDouble()) - 1;
                    if (number >= 0 && number < kQuotes) {
                        const qint64 at = sentAt[size_t(number)].load(std::memory_order_relaxed);
                        if (at > 0) latencies.push_back(now - at);
                    }
                }
            }
        }
    });
    while (acks.load() < kSymbols * kFields)
        Pump();

    std::vector<std::unique_ptr<CBaseMsg>> frames;
    for (int n = 0; n < kQuotes; ++n)
        frames.push_back(QuoteFrame(n % kSymbols, n));
    double cpu = 0;
    int quotes = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        const auto start = Clock::now();
        // 20 quotes a millisecond: 20,000 a second.
        constexpr int kPerTick = kQuotesPerSecond / 1000;
        for (int n = 0; n < kQuotes; n += kPerTick) {
            // The feed's pause: the thread sleeps, so its CPU time is juxdde's work alone.
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000LL * n / kPerTick));
            for (int k = n; k < n + kPerTick && k < kQuotes; ++k) {
                sentAt[size_t(k)].store(NowNs(), std::memory_order_relaxed);
                s.server.OnMessage(*frames[size_t(k)]);
            }
            Pump();
        }
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Pump();
        }
        cpu += ThreadCpuSeconds() - cpu0;
        quotes += kQuotes;
    }
    stop = true;
    ::shutdown(fd, SHUT_RDWR);
    client.join();
    ::close(fd);
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies.empty() ? 0 : double(latencies[latencies.size() * 99 / 100]) / 1e6;
    state.counters["cpu_us_per_quote"] = cpu / quotes * 1e6;
    state.counters["p99_ms"] = p99;
    state.counters["pushes_timed"] = double(latencies.size());
}
// Each run feeds 40,000 quotes (2 s); the frames are made once.
BENCHMARK(BM_HotLinks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 spreadsheets of about 1,000 links each (50 symbols x 20 fields) fed 20,000 quotes a second for 2 s:
// the server thread's CPU per quote and per second of feed (under one core keeps up), and how long the
// feed took beside the 2 s it was paced at. Alike (argument 0): the same fields in the same order in
// every sheet. Differing (1): each sheet's fields in an order of its own, every third sheet a field
// less, every third another a field more, and five more sheets on the symbols' positions.
void BM_ManyConversations(benchmark::State& state)
{
    constexpr int kConvs = 50, kSymbols = 50, kFields = 20, kQuotesPerSecond = 20000, kQuotes = 40000;
    const bool differing = state.range(0) != 0;
    const int positionSheets = differing ? 5 : 0;
    Served s;
    std::vector<int> fds;
    for (int c = 0; c < kConvs + positionSheets; ++c) {
        const int fd = ConnectPlain(s.path);
        if (fd < 0) {
            state.SkipWithError("no socket");
            for (int open : fds)
                ::close(open);
            return;
        }
        fds.push_back(fd);
        // Taken at once: the listen backlog (50) would hold the next connect.
        Pump();
    }
    std::atomic<int> acks{0};
    std::atomic<qint64> pushes{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (const int fd : fds) {
        clients.emplace_back([&, fd] {
            // The frames are counted by their length words and kinds, not decoded: the spreadsheets
            // are programs of their own, and on one CPU their decoding would be timed with the server.
            std::vector<char> held;
            char buffer[65536];
            while (!stop.load()) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                held.insert(held.end(), buffer, buffer + n);
                size_t at = 0;
                while (held.size() - at >= 5) {
                    const auto* p = reinterpret_cast<const unsigned char*>(held.data() + at);
                    const size_t length = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | p[3];
                    if (held.size() - at < 4 + length) break;
                    if (p[4] == Dde::Ack) acks.fetch_add(1);
                    else if (p[4] == Dde::AdviseData) pushes.fetch_add(1, std::memory_order_relaxed);
                    at += 4 + length;
                }
                held.erase(held.begin(), held.begin() + std::ptrdiff_t(at));
            }
        });
    }
    int links = 0;
    for (int c = 0; c < int(fds.size()); ++c) {
        const int fields = !differing ? kFields : c % 3 == 1 ? kFields - 1 : c % 3 == 2 ? kFields + 1 : kFields;
        if (c >= kConvs) {
            SendAll(fds[size_t(c)], ConnectAndAdvisePositions(kSymbols));
            links += kSymbols * 9;
        } else {
            SendAll(fds[size_t(c)], ConnectAndAdvise(kSymbols, fields, differing ? c % fields : 0));
            links += kSymbols * fields;
        }
    }
    while (acks.load() < links)
        Pump();
    std::vector<std::unique_ptr<CBaseMsg>> frames;
    for (int n = 0; n < kQuotes; ++n)
        frames.push_back(QuoteFrame(n % kSymbols, n));
    double cpu = 0, feed = 0;
    qint64 writes = 0;
    for (auto _ : state) {
        pushes = 0;
        const qint64 writes0 = s.server.Server().Writes();
        const double cpu0 = ThreadCpuSeconds();
        const auto start = Clock::now();
        constexpr int kPerTick = kQuotesPerSecond / 1000;
        for (int n = 0; n < kQuotes; n += kPerTick) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000LL * n / kPerTick));
            for (int k = n; k < n + kPerTick && k < kQuotes; ++k)
                s.server.OnMessage(*frames[size_t(k)]);
            Pump();
        }
        feed = std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Pump();
        }
        cpu = ThreadCpuSeconds() - cpu0;
        writes = s.server.Server().Writes() - writes0;
    }
    stop = true;
    for (const int fd : fds)
        ::shutdown(fd, SHUT_RDWR);
    for (auto& t : clients)
        t.join();
    for (const int fd : fds)
        ::close(fd);
    state.counters["cpu_us_per_quote"] = cpu / kQuotes * 1e6;
    state.counters["cpu_cores_while_fed"] = cpu / feed;
    // Kept up with room: at most half a core while fed, and the feed on time.
    state.counters["cpu_cores_goal"] = 0.5;
    state.counters["writes"] = double(writes);
    state.counters["feed_s"] = feed;
    state.counters["feed_goal_s"] = double(kQuotes) / kQuotesPerSecond;
    state.counters["pushes"] = double(pushes.load());
}
BENCHMARK(BM_ManyConversations)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("differing")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AdviseStarts(benchmark::State& state)
{
    constexpr int kLinks = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        Served s;
        CDdeClient client;
        bool connected = false;
        int acks = 0;
        client.onConnected = [&](bool) { connected = true; };
        client.onAck = [&](quint8, bool, const QByteArray&) { ++acks; };
        client.Open(s.path, "Q");
        while (!connected)
            Pump();
        state.ResumeTiming();
        for (int i = 0; i < kLinks; ++i)
            client.AdviseStart(QStringLiteral("S%1,%2").arg(i / 20).arg(i % 20 + 1).toLatin1());
        while (acks < kLinks)
            Pump();
        state.PauseTiming();
        client.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdviseStarts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RegArrayWhileServing(benchmark::State& state)
{
    constexpr int kSymbols = 15000;
    QByteArray list;
    for (int i = 0; i < kSymbols; ++i)
        list += "R" + QByteArray::number(i) + ',';
    for (auto _ : state) {
        Served s;
        CDdeClient poker, asker;
        int connected = 0, answers = 0;
        bool poked = false;
        qint64 askedAt = 0, slowest = 0;
        poker.onConnected = asker.onConnected = [&](bool) { ++connected; };
        poker.onAck = [&](quint8, bool, const QByteArray&) { poked = true; };
        asker.onReply = [&](quint32, bool, quint16, const QByteArray&) {
            slowest = std::max(slowest, NowNs() - askedAt);
            ++answers;
        };
        poker.Open(s.path, "Q");
        asker.Open(s.path, "P");
        while (connected < 2)
            Pump();
        poker.Poke("REGARRAY", list);
        while (!poked)
            Pump();
        // A request every 5 ms until the last batch has gone.
        while (s.server.Pacer().PendingBatches() > 0) {
            askedAt = NowNs();
            const int want = answers + 1;
            asker.Request("REQUESTCHECK");
            while (answers < want)
                Pump();
            const auto next = Clock::now() + std::chrono::milliseconds(5);
            while (Clock::now() < next)
                Pump();
        }
        state.counters["slowest_answer_ms"] = double(slowest) / 1e6;
        state.counters["answers"] = answers;
    }
}
BENCHMARK(BM_RegArrayWhileServing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
