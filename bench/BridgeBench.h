#pragma once
// What the bridges' benchmarks share: a listener playing orvix that stamps the arrival of each
// composite quote update ("SYM@*"), and the run of vendor events at a steady rate from a test's
// command channel to orvix-vendorsim, whose send-to-arrival times become the counters p50_ms and
// p99_ms.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

#include "bench/CoreMain.h"
#include "bridges/common/LoopbackFrame.h"
#include "platform/MessageIds.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"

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

inline void Pump(const std::function<bool()>& until, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!until() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// control connected to orvix-vendorsim's port as a test's command channel for one vendor's service.
inline void ConnectControl(Loopback::CChannel& control, int simPort, char service)
{
    control.Connect("127.0.0.1", simPort);
    Pump([&] { return control.IsConnected(); }, 5000);
    control.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(quint8(service)).Frame());
}

// Per iteration, 5,000 commands at 5,000 a second on control, each making one vendor event that
// the bridge turns into one composite update for orvix.
inline void MeasureEventsToOrvix(benchmark::State& state, CStampingOrvix& orvix, Loopback::CChannel& control,
                                 const QByteArray& command)
{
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

// The main of a bridge's benchmark program; the programs it starts run on the offscreen platform.
inline int RunBridgeBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunCoreBenchmarks(argc, argv);
}
