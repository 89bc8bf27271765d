// Classic Algo Order Entry, offscreen, opened as the program opens it: the staged-order line parsed
// and formatted; a stage of 1,000 rows: its column rebuild, the strategy cells of one row, the
// stage file saved and loaded (the file alone and the pane's whole path); 10,000 short import
// lines staged; the order pane's reload over 100,000 cached orders of which 1,000 carry the algo
// flag, and one order update of a shown row; Send Selected of 500 rows through the order road and
// its throttle, with the longest stretch the event loop waited.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "BenchDesk.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"

#include "core/cache/PropDestItemEx.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/StagedOrder.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/algo/AlgoFamily.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicOrderView.h"
#include "windows/algo/ClassicStageView.h"
#include "windows/algo/ClassicStaged.h"

namespace {

constexpr int kAoeStageRows = 1000;
constexpr int kAoeCachedOrders = 100000;
constexpr int kAoeAlgoOrders = 1000;
constexpr int kAoeImportLines = 10000;
constexpr qint32 kAoeAlgoFlag = 0x4000;

struct AoeDesk : CBenchDesk {
    QString old = QDir::currentPath();
    std::vector<std::unique_ptr<COrderUpdateItem>> orders;
    CAoeFrame* frame = nullptr;

    AoeDesk()
    {
        QDir::setCurrent(dir.path());
        CGlobal& g = Global();
        g.m_stationCfg.m_features[0] |= 1u << 15; // the algo orders right
        RegisterAlgoFamily(app);
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = QStringLiteral("AOE1");
        g.GetCache().m_accounts[account->m_Acct] = std::move(account);
        // FBCO as the sim lists it: an algo destination whose equity record names its real one, so
        // that the rows keep their VWAP and its parameter cells.
        for (const char instrument : {'A', 'E'}) {
            auto dest = MakeOwned<CPropDestItemEx>();
            dest->m_Dest = dest->m_RealDest = QStringLiteral("FBCO");
            dest->m_Instrument = instrument;
            g.GetCache().m_destProperties.push_back(std::move(dest));
        }
        CBaseCache::COrderMap& map = *g.GetCache().GetOrderMap('E');
        static const char* syms[] = {"IBM", "MSFT", "AAPL", "ORCL", "INTC", "CSCO", "AMD", "QCOM"};
        for (int i = 0; i < kAoeCachedOrders; ++i) {
            auto o = std::make_unique<COrderUpdateItem>();
            o->m_RecordId = i + 1;
            o->m_Acct = QStringLiteral("AOE1");
            o->m_Sym = QString::fromLatin1(syms[i % 8]);
            o->m_Side = 'B';
            o->m_Qty = 1000;
            o->m_LvsQty = 600;
            o->m_LmtPrice = 20 + (i % 100) * 0.01;
            const bool algo = i % (kAoeCachedOrders / kAoeAlgoOrders) == 0;
            o->m_Dest = algo ? QStringLiteral("FBCO") : QStringLiteral("NSDQ");
            o->m_Strategy = algo ? QStringLiteral("VWAP") : QString();
            o->m_MaxPctVolume = algo ? 20 : 0;
            o->m_OrderFlags = algo ? kAoeAlgoFlag : 0;
            map[QString::number(o->m_RecordId)] = o.get();
            orders.push_back(std::move(o));
        }
        g.GetCache().Lists().m_orderListComplete[0] = true;
        g.OpenClassicAlgoOrderEntry(false);
        for (CBaseFrame* f : g.m_allFrames)
            if (auto* w = dynamic_cast<CAoeFrame*>(f)) frame = w;
        CAoeOrderDefaults& d = Stage().m_settings.defaults;
        d.dest = QStringLiteral("FBCO");
        d.strategy = QStringLiteral("VWAP");
        d.acct = QStringLiteral("AOE1");
        d.price = QStringLiteral("MKT");
        d.maxVol = QStringLiteral("10");
        Stage().StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), kAoeStageRows * 100, kAoeStageRows);
        QApplication::processEvents();
    }
    ~AoeDesk()
    {
        frame->CloseWithoutSaving();
        QApplication::processEvents();
        Global().GetCache().GetOrderMap('E')->clear();
        QDir::setCurrent(old);
    }
    CAoeStagedView& Stage() { return *frame->StageView(); }
    CAoeOrderView& Orders() { return *frame->OrderView(); }
};

AoeDesk& TheAoeDesk()
{
    return OffscreenFixture<AoeDesk>();
}

QString AoeSampleLine()
{
    CStagedOrder order;
    order.SetText(CStagedOrder::SideText, QStringLiteral("BUY"));
    order.SetText(CStagedOrder::Sym, QStringLiteral("IBM"));
    order.SetInt(CStagedOrder::Qty, 334);
    order.SetText(CStagedOrder::Dest, QStringLiteral("FBCO"));
    order.SetText(CStagedOrder::Strategy, QStringLiteral("VWAP"));
    order.SetText(CStagedOrder::PriceText, QStringLiteral("MKT"));
    order.SetText(CStagedOrder::Acct, QStringLiteral("AOE1"));
    order.SetText(CStagedOrder::Tif, QStringLiteral("DAY"));
    order.SetInt(CStagedOrder::MaxPctVolume, 20);
    order.SetDouble(CStagedOrder::QtyPct, 33.4);
    return order.FormatText();
}

void BM_AoeStagedLineParse(benchmark::State& state)
{
    const QString line = AoeSampleLine();
    CStagedOrder order;
    for (auto _ : state)
        benchmark::DoNotOptimize(order.ParseText(line));
}
BENCHMARK(BM_AoeStagedLineParse);

void BM_AoeStagedLineFormat(benchmark::State& state)
{
    CStagedOrder order;
    order.ParseText(AoeSampleLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(order.FormatText());
}
BENCHMARK(BM_AoeStagedLineFormat);

// The stage's columns rebuilt from its set (the 1,000 rows filled again).
void BM_AoeStageColumnRebuild(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    const GridPane::Columns columns = d.Stage().GetColumns();
    for (auto _ : state)
        d.Stage().BuildColumns(columns);
    state.counters["rows"] = d.Stage().RowCount();
    if (d.Stage().Text(1, QStringLiteral("Strategy")) != QLatin1String("VWAP")) state.SkipWithError("no strategy");
}
BENCHMARK(BM_AoeStageColumnRebuild)->Unit(benchmark::kMillisecond);

void BM_AoeApplyStrategyCells(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    int row = 0;
    for (auto _ : state)
        d.frame->ApplyStrategyCells(1 + row++ % kAoeStageRows, d.Stage());
}
BENCHMARK(BM_AoeApplyStrategyCells)->Unit(benchmark::kMicrosecond);

// ".\$JuxAoe.dat" of the 1,000 rows: the rows read into records and the file written whole.
void BM_AoeStageFileSave(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Stage().SaveStagedFile());
    state.counters["bytes"] = double(QFile(CAoeStagedView::StagedFile).size());
}
BENCHMARK(BM_AoeStageFileSave)->Unit(benchmark::kMillisecond);

// The file read and its 1,000 rows staged (the stage emptied between rounds).
void BM_AoeStageFileLoad(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    d.Stage().SaveStagedFile();
    for (auto _ : state) {
        state.PauseTiming();
        d.Stage().DeleteAllRows();
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.Stage().LoadStagedFile());
    }
    state.counters["rows"] = d.Stage().RowCount();
}
BENCHMARK(BM_AoeStageFileLoad)->Unit(benchmark::kMillisecond);

// The file's own part: 1,000 records formatted and written, and read back and parsed.
void BM_AoeStageFileAlone(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    const QList<CStagedOrder> records = d.Stage().Records();
    const QString today = QStringLiteral("20261219");
    const QString path = QStringLiteral("alone.dat");
    for (auto _ : state) {
        ClassicStaged::WriteStagedFile(path, records, today);
        QString text;
        ClassicStaged::ReadTextFile(path, text);
        benchmark::DoNotOptimize(ClassicStaged::ParseStagedText(text, today, true, false));
    }
}
BENCHMARK(BM_AoeStageFileAlone)->Unit(benchmark::kMillisecond);

// 10,000 short import lines staged on an empty stage (the stage file follows once).
void BM_AoeImportShortLines(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    const QString path = QStringLiteral("import.csv");
    {
        QString text;
        for (int i = 0; i < kAoeImportLines; ++i)
            text += QStringLiteral("%1,SYM%2,%3\r\n").arg(i % 2 ? u'S' : u'B').arg(i % 500).arg(100 + i % 900);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("\xFF\xFE");
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    for (auto _ : state) {
        state.PauseTiming();
        d.Stage().DeleteAllRows();
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.Stage().ImportLines(path, false));
    }
    state.counters["rows"] = d.Stage().RowCount();
    d.Stage().DeleteAllRows();
    d.Stage().StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), kAoeStageRows * 100, kAoeStageRows);
}
BENCHMARK(BM_AoeImportShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// The order pane emptied and refilled from the cache's 100,000 orders.
void BM_AoeOrderPaneReload(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    for (auto _ : state)
        d.Orders().Reload();
    state.counters["rows"] = d.Orders().RowCount();
}
BENCHMARK(BM_AoeOrderPaneReload)->Unit(benchmark::kMillisecond);

// An update of a shown order: its row found and filled again.
void BM_AoeOrderUpdate(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    if (d.Orders().RowCount() == 0) d.Orders().Reload();
    COrderUpdateMsg msg;
    msg.m_OrderFlags = kAoeAlgoFlag;
    msg.m_Action = 'C';
    int i = 0;
    for (auto _ : state) {
        COrderUpdateItem& record = *d.orders[size_t(i++ % kAoeAlgoOrders) * (kAoeCachedOrders / kAoeAlgoOrders)];
        record.m_LvsQty = record.m_LvsQty == 600 ? 500 : 600;
        d.Orders().OnOrderUpdate(msg, &record);
    }
}
BENCHMARK(BM_AoeOrderUpdate)->Unit(benchmark::kMicrosecond);

class AoeCountingSink : public IOrderSendSink {
public:
    bool Send(COrderMsg&) override { return ++sent > 0; }
    int sent = 0;
};

// Send Selected of 500 checked rows, every question answered by its default (Yes), the road's
// throttle on: "frame" is the longest the event loop went unserved while the rows went out.
void BM_AoeSendSelected(benchmark::State& state)
{
    AoeDesk& d = TheAoeDesk();
    AoeCountingSink sink;
    COrderChecker& checker = Global().GetOrderChecker();
    checker.SetSendSink(&sink);
    if (d.settings.m_OrderConfirm) d.settings.m_OrderConfirm = false;
    SetUnattendedMessageBoxes([](const QString&, const QString&) {});
    CLoopWatch watch;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.Stage().DeleteAllRows();
        d.Stage().StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 500 * 100, 500);
        d.Stage().SelectAll();
        sink.sent = 0;
        state.ResumeTiming();
        watch.Start();
        d.Stage().SendSelected();
        watch.Stop();
        left = d.Stage().RowCount();
    }
    state.counters["sent"] = sink.sent;
    state.counters["left"] = left;
    state.counters["frame_ms"] = watch.LongestMs();
    SetUnattendedMessageBoxes({});
    checker.SetSendSink(nullptr);
    d.Stage().DeleteAllRows();
    d.Stage().StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), kAoeStageRows * 100, kAoeStageRows);
}
BENCHMARK(BM_AoeSendSelected)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
