// Quote updates to one automation client on the session bus: 10,000 Level I updates a second
// enter the server where the cache hands them over, and a client on its own connection (its
// own thread) takes their signals. Reported: the latency from the hand-over to the client's
// receipt (50th and 99th percentile, longest) and the longest stall of the user-interface
// thread (the longest gap between the beats of a 1 ms timer, less the beat), beside the same
// beat's longest gap with nothing delivered (the machine's own noise), and the longest time one beat
// spent handing its updates over (the server's own share of a stall).
// Needs a session bus (run under dbus-run-session).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <vector>

#include "automation/AxClassTable.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "CoreMain.h"

namespace {

constexpr int axBenchRate = 10000;  // updates a second
constexpr int axBenchSeconds = 3;
constexpr int axBenchTotal = axBenchRate * axBenchSeconds;
const QString axBenchService = QStringLiteral("com.brevant.OrvixBench.Quotes");

QElapsedTimer axBenchClock;
std::vector<qint64> axBenchSent(axBenchTotal, 0);     // ns at the hand-over, by sequence
std::vector<qint64> axBenchLatency(axBenchTotal, -1); // ns to the client, by sequence
std::atomic<int> axBenchReceived{0};

// The client's side: its connection lives in its own thread.
class AxBenchClient : public QObject {
    Q_OBJECT
public:
    QString path;
    std::atomic<bool> ready{false};
    void Open()
    {
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("axbench-client")));
        QDBusMessage create = QDBusMessage::createMethodCall(axBenchService, QLatin1String(AxBus::ServerPath),
                                                             QLatin1String(AxBus::ServerInterface),
                                                             QStringLiteral("CreateObject"));
        create.setArguments({QStringLiteral("Brevant.JUXQuote")});
        const QDBusMessage reply = m_bus->call(create, QDBus::Block, 5000);
        path = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        m_bus->connect(QString(), path, QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents"),
                       QStringLiteral("OnJUXQuoteUpdate"), this, SLOT(OnUpdate(QDBusMessage)));
        ready = true;
    }
    void Close()
    {
        const QString name = m_bus->name();
        m_bus.reset();
        QDBusConnection::disconnectFromBus(name);
    }
public slots:
    void OnUpdate(const QDBusMessage& message)
    {
        const QVariantMap record = qdbus_cast<QVariantMap>(message.arguments().value(0));
        const int seq = record.value(QStringLiteral("nLastSize")).toInt();
        if (seq >= 0 && seq < axBenchTotal && axBenchLatency[size_t(seq)] < 0) {
            axBenchLatency[size_t(seq)] = axBenchClock.nsecsElapsed() - axBenchSent[size_t(seq)];
            ++axBenchReceived;
        }
    }

private:
    std::unique_ptr<QDBusConnection> m_bus;
};

void WaitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_AxQuoteUpdatesToOneClient(benchmark::State& state)
{
    for (auto _ : state) {
        CAxServer server(QDBusConnection::sessionBus(), axBenchService);
        QString error;
        if (!server.Start(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        server.QuoteEvents().SetAllowed([] { return true; });

        QThread thread;
        AxBenchClient client;
        client.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&client, [&client] { client.Open(); }, Qt::QueuedConnection);
        for (int i = 0; i < 500 && !client.ready; ++i)
            WaitMs(10);
        CAxObject* object = server.FindObject(client.path);
        if (!object) {
            state.SkipWithError("no client object");
            thread.quit();
            thread.wait();
            return;
        }
        WaitMs(100); // the client's match rule on the bus
        server.RegTable().AddRegistration(QStringLiteral("BNCH@*"), CAxQuoteEvents::QuoteMsgType, object);

        CQuoteMsg quote;
        quote.m_Symbol = QStringLiteral("BNCH");
        quote.m_Exch = '*';
        quote.m_Object = QStringLiteral("BNCH@*");
        quote.m_UpdateTime = QStringLiteral("093000");
        quote.m_ValidFlags[0] = 0x07;

        // The machine's own noise: the same beat for a second with nothing delivered.
        axBenchClock.start();
        qint64 idleLast = axBenchClock.nsecsElapsed(), idleGap = 0;
        {
            QTimer idle;
            idle.setTimerType(Qt::PreciseTimer);
            QObject::connect(&idle, &QTimer::timeout, [&] {
                const qint64 now = axBenchClock.nsecsElapsed();
                idleGap = std::max(idleGap, now - idleLast);
                idleLast = now;
            });
            idle.start(1);
            while (axBenchClock.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }

        axBenchClock.start();
        int seq = 0;
        qint64 lastBeat = axBenchClock.nsecsElapsed(), longestGap = 0, longestWork = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = axBenchClock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastBeat);
            lastBeat = now;
            // The updates due by now, as the cache hands them over.
            const qint64 due = std::min<qint64>(axBenchTotal, now * axBenchRate / 1000000000 + 1);
            for (; seq < due; ++seq) {
                quote.m_LastSize = seq;
                quote.m_LastPrice = 100 + (seq % 100) / 100.0;
                quote.m_BidPrice = quote.m_LastPrice - 0.01;
                quote.m_AskPrice = quote.m_LastPrice + 0.01;
                axBenchSent[size_t(seq)] = axBenchClock.nsecsElapsed();
                server.DeliverQuote(quote, nullptr);
            }
            longestWork = std::max(longestWork, axBenchClock.nsecsElapsed() - now);
        });
        beat.start(1);
        while (seq < axBenchTotal || (axBenchReceived < axBenchTotal && axBenchClock.elapsed() < 1000 * (axBenchSeconds + 5)))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        beat.stop();

        std::vector<qint64> got;
        for (qint64 ns : axBenchLatency)
            if (ns >= 0) got.push_back(ns);
        std::sort(got.begin(), got.end());
        auto pct = [&](double p) { return got.empty() ? -1.0 : got[size_t(p * double(got.size() - 1))] / 1e6; };
        state.counters["delivered"] = double(got.size());
        state.counters["sent"] = double(axBenchTotal);
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["max_ms"] = pct(1.0);
        state.counters["ui_stall_ms"] = std::max<qint64>(0, longestGap - 1000000) / 1e6;
        state.counters["ui_stall_idle_ms"] = std::max<qint64>(0, idleGap - 1000000) / 1e6;
        state.counters["ui_work_ms"] = longestWork / 1e6;

        QMetaObject::invokeMethod(&client, [&client] { client.Close(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
}
BENCHMARK(BM_AxQuoteUpdatesToOneClient)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}

#include "AxQuoteBench.moc"
