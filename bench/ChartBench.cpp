// The chart window's speed: a chart reply of 1,500 and 5,000 bars decoded from its frame, added to the
// chart and first painted; a live quote on the last candle before painting; a page left and right with
// three studies repainted.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtCharts/QCandlestickSeries>
#include <QtCharts/QCandlestickSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"
#include <cmath>
#include <ctime>
#include <memory>

#include "windows/charts/StockChartX.h"
#include "platform/ResTemplates.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/transport/ReceivedMsg.h"
#include "windows/charts/ChartView.h"

namespace {

// A reply of n minute bars, newest first, ending at 15:59 of a weekday (or at the time given, a page
// of older bars with the request type '<').
QByteArray ChartBenchFrame(int n, QDateTime t = QDateTime(QDate(2026, 12, 18), QTime(15, 59)), char type = '=')
{
    CChartRplyMsg reply;
    reply.m_Sym = QStringLiteral("IBM@*");
    reply.m_RqstType = type;
    for (int i = 0; i < n; ++i) {
        auto bar = std::make_unique<CChartItem>();
        const double p = 180 + 5 * std::sin(i / 50.0);
        bar->m_OpenPrice = std::round(p * 100) / 100;
        bar->m_ClosePrice = std::round((p + 0.05) * 100) / 100;
        bar->m_HighPrice = bar->m_ClosePrice + 0.1;
        bar->m_LowPrice = bar->m_OpenPrice - 0.1;
        bar->m_Volume = 1000 + i % 700;
        bar->m_BarTime = t.toString(QStringLiteral("yyyyMMddHHmm"));
        bar->m_BarId = bar->m_BarTime;
        reply.m_Items.push_back(std::move(bar));
        t = t.addSecs(-60);
    }
    QByteArray out;
    reply.Encode(out);
    return out;
}

std::unique_ptr<CChartRplyMsg> ChartBenchDecode(const QByteArray& frame)
{
    auto base = MakeReceivedMsg(frame);
    bool ok = false;
    auto msg = CreateMessageOfType(*base, &ok);
    return std::unique_ptr<CChartRplyMsg>(dynamic_cast<CChartRplyMsg*>(msg.release()));
}

// IBM's composite trade of 100 now; a benchmark sets its price.
void SetChartBenchTrade(CQuoteMsg& quote)
{
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_Exch = '*';
    quote.m_ValidFlags[0] = 0x01;
    quote.m_LastSize = 100;
    quote.m_UpdateTime = QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

struct ChartBenchWindow {
    CStockChartX chart;
    CChartView view{chart, CChartViewHost()};
    ChartBenchWindow()
    {
        view.Settings().timeRange = false;
        view.FirstUpdate(2);
        view.SetSymbol(QStringLiteral("IBM"));
    }
};

void BM_ChartReplyDecodedAddedPainted(benchmark::State& state)
{
    const QByteArray frame = ChartBenchFrame(int(state.range(0)));
    for (auto _ : state) {
        ChartBenchWindow w;
        auto reply = ChartBenchDecode(frame);
        w.view.OnChartReply(*reply);
        benchmark::DoNotOptimize(w.chart.Picture());
    }
}
BENCHMARK(BM_ChartReplyDecodedAddedPainted)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ChartLiveQuote(benchmark::State& state)
{
    ChartBenchWindow w;
    auto reply = ChartBenchDecode(ChartBenchFrame(1500));
    w.view.OnChartReply(*reply);
    CQuoteMsg quote;
    SetChartBenchTrade(quote);
    int i = 0;
    for (auto _ : state) {
        quote.m_LastPrice = 180 + (i++ % 50) * 0.01;
        w.view.OnLiveQuote(quote);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartLiveQuote)->Unit(benchmark::kMicrosecond);

void BM_ChartPageWithThreeStudies(benchmark::State& state)
{
    ChartBenchWindow w;
    auto reply = ChartBenchDecode(ChartBenchFrame(5000));
    w.view.OnChartReply(*reply);
    w.view.AddIndicator(0);
    w.view.AddIndicator(2);
    w.view.AddIndicator(10);
    QImage first = w.chart.Picture();
    bool left = true;
    for (auto _ : state) {
        if (left)
            w.view.PageLeft();
        else
            w.view.PageRight();
        left = !left;
        benchmark::DoNotOptimize(w.chart.Picture());
    }
}
BENCHMARK(BM_ChartPageWithThreeStudies)->Unit(benchmark::kMillisecond);

// A year of one-minute bars (98,280: 252 days of 390) paged back into the chart 5,000 at a time (the
// server's most a reply), each page decoded, put in front and the chart painted in one turn: the whole
// and the longest turn beside their goals (under 0.5 s; no turn over 50 ms).
void BM_ChartPageBackYear(benchmark::State& state)
{
    constexpr int yearBars = 98280, pageBars = 5000;
    const QDateTime newest(QDate(2026, 12, 18), QTime(15, 59));
    std::vector<QByteArray> pages;
    for (int have = 0; have < yearBars; have += pageBars)
        pages.push_back(ChartBenchFrame(std::min(pageBars, yearBars - have), newest.addSecs(-60LL * have),
                                        have == 0 ? '=' : '<'));
    // The thread's CPU time beside the wall time: on a loaded machine the wall time holds others' work.
    const auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    double longest = 0, total = 0, longestCpu = 0, totalCpu = 0;
    int records = 0;
    for (auto _ : state) {
        ChartBenchWindow w;
        QElapsedTimer whole;
        whole.start();
        const double cpuStart = cpuMs();
        for (const QByteArray& frame : pages) {
            QElapsedTimer turn;
            turn.start();
            const double cpuTurn = cpuMs();
            auto reply = ChartBenchDecode(frame);
            w.view.OnChartReply(*reply);
            benchmark::DoNotOptimize(w.chart.Picture());
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
            longestCpu = std::max(longestCpu, cpuMs() - cpuTurn);
        }
        total = whole.nsecsElapsed() / 1e9;
        totalCpu = (cpuMs() - cpuStart) / 1e3;
        records = w.chart.RecordCount();
    }
    state.counters["records"] = records;
    state.counters["total_s"] = total;
    state.counters["total_cpu_s"] = totalCpu;
    state.counters["total_goal_s"] = 0.5;
    state.counters["longest_turn_ms"] = longest;
    state.counters["longest_turn_cpu_ms"] = longestCpu;
    state.counters["turn_goal_ms"] = 50;
}
BENCHMARK(BM_ChartPageBackYear)->Iterations(1)->Unit(benchmark::kMillisecond);

// The gate for the price panel's own item: the same bars as Qt Charts' own candlesticks, all records
// in the series and a page of them shown, built and first painted.
void BM_QtChartsCandlesticksBuiltPainted(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        QGraphicsScene scene;
        auto* chartItem = new QChart();
        scene.addItem(chartItem);
        QChart& chart = *chartItem;
        chart.legend()->hide();
        auto* series = new QCandlestickSeries();
        for (int i = 0; i < n; ++i) {
            const double p = 180 + 5 * std::sin(i / 50.0);
            series->append(new QCandlestickSet(p, p + 0.15, p - 0.1, p + 0.05, i));
        }
        chart.addSeries(series);
        auto* x = new QValueAxis();
        auto* y = new QValueAxis();
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignRight);
        series->attachAxis(x);
        series->attachAxis(y);
        x->setRange(n - 150.5, n - 0.5);
        y->setRange(174, 186);
        chart.setGeometry(QRectF(0, 0, 700, 450));
        chart.layout()->activate();
        QImage image(700, 450, QImage::Format_RGB32);
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, 700, 450), QRectF(0, 0, 700, 450));
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QtChartsCandlesticksBuiltPainted)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

// One second of 20,000 quotes a second on the chart's symbol, the chart shown: the paints it makes
// (counter "paints", at most 30 wanted) and the longest event-loop turn ("longest_turn_ms").
void BM_ChartQuoteStormOneSecond(benchmark::State& state)
{
    ChartBenchWindow w;
    if (!w.chart.Create(QString(), WS_POPUP | WS_VISIBLE, QRect(0, 0, 700, 450), nullptr, 1)) {
        state.SkipWithError("no chart window");
        return;
    }
    auto reply = ChartBenchDecode(ChartBenchFrame(1500));
    w.view.OnChartReply(*reply);
    w.view.AddIndicator(0);
    CQuoteMsg quote;
    SetChartBenchTrade(quote);
    // Shown and painted once before the second starts.
    w.chart.Update();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    double longest = 0;
    int paints = 0;
    for (auto _ : state) {
        const int before = w.chart.Paints();
        QElapsedTimer second;
        second.start();
        int sent = 0;
        while (second.elapsed() < 1000) {
            QElapsedTimer turn;
            turn.start();
            // The quotes due by now, then one turn of the event loop (its paints included).
            const qint64 due = second.nsecsElapsed() / 50000;
            for (; sent < due; ++sent) {
                quote.m_LastPrice = 180 + (sent % 50) * 0.01;
                w.view.OnLiveQuote(quote);
            }
            QCoreApplication::processEvents();
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        }
        paints = w.chart.Paints() - before;
    }
    state.counters["paints"] = paints;
    state.counters["longest_turn_ms"] = longest;
    w.chart.DestroyWindow();
}
BENCHMARK(BM_ChartQuoteStormOneSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
