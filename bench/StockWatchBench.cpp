// The stock watch's update path: 250 rows bound to quote records, one quote update taken into its
// row (texts and highlight countdowns), and a quarter-second's repaint of every row of a list whose
// texts come from the rows (the default columns, and all 62), painted offscreen into an image; and
// the window's own list (its painted rows, texts laid out once per change) with the visible rows of a
// 250-row list changed and repainted, all 62 columns shown.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "bench/LoopWatch.h"
#include "bench/OffscreenMain.h"
#include "core/cache/QuoteInfo.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/StockWatchList.h"
#include "windows/quotes/StockWatchRows.h"
#include "windows/quotes/StockWatchSettings.h"

namespace {
constexpr int kSwBenchRows = 250;
constexpr int kSwBenchColumns = 62;

// The list of kSwBenchColumns columns of 60 pixels and kSwBenchRows rows, filling a host of
// width x height, shown; the image is the size of the rows in view.
QImage ShowSwList(CWnd& host, CListCtrl& list, int width, int height)
{
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, width, height), nullptr, 0);
    list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(0, 0, width, height), &host, 1);
    for (int c = 0; c < kSwBenchColumns; ++c)
        list.InsertColumn(c, QStringLiteral("C%1").arg(c), c ? LVCFMT_RIGHT : LVCFMT_LEFT, 60);
    list.SetItemCount(kSwBenchRows);
    host.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    return QImage(list.GetItemRect(0).width(), list.GetCountPerPage() * list.GetRowHeight(), QImage::Format_RGB32);
}

class CSwBenchList : public CListCtrl {
public:
    CSwBenchList(const CStockWatchRows& rows, const CStockWatchLook& look) : m_rows(rows), m_look(look) {}

protected:
    void GetDispInfo(NMLVDISPINFO& info) override
    {
        *info.item.pszText = m_rows.CellText(info.item.iItem, info.item.iSubItem, m_look);
    }

private:
    const CStockWatchRows& m_rows;
    const CStockWatchLook& m_look;
};

struct SwBench {
    CStockWatchRows rows;
    CStockWatchLook look;
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    CWnd host;
    std::unique_ptr<CSwBenchList> list;
    QImage image;
    SwBench()
    {
        for (int i = 0; i < kSwBenchRows; ++i) {
            auto q = std::make_unique<CQuoteInfo>();
            q->m_Symbol = QStringLiteral("S%1").arg(i);
            q->m_LastPrice = 50 + i * 0.37;
            q->m_BidPrice = q->m_LastPrice - 0.01;
            q->m_AskPrice = q->m_LastPrice + 0.01;
            q->m_HighPrice = q->m_LastPrice + 1;
            q->m_LowPrice = q->m_LastPrice - 1;
            q->m_CumVolume = 100000 + i;
            q->m_BidSize = q->m_AskSize = 500;
            const int at = rows.InsertSymbol(-1, q->m_Symbol);
            rows.BindQuote(at, q.get(), look);
            records.push_back(std::move(q));
        }
        list = std::make_unique<CSwBenchList>(rows, look);
        image = ShowSwList(host, *list, 4000, 4600);
    }
};

SwBench& TheSwBench()
{
    return OffscreenFixture<SwBench>();
}

void BM_StockWatchQuoteUpdate(benchmark::State& state)
{
    SwBench& b = TheSwBench();
    CStockWatchRows::QuoteChange change;
    change.bits = CStockWatchRows::LastChanged | CStockWatchRows::BidChanged;
    change.lastSize = 100;
    change.tick = 'U';
    int i = 0;
    for (auto _ : state) {
        const int row = i++ % kSwBenchRows;
        b.records[size_t(row)]->m_LastPrice += (i & 1) ? 0.01 : -0.01;
        benchmark::DoNotOptimize(b.rows.ApplyQuote(row, change, b.look));
    }
}
BENCHMARK(BM_StockWatchQuoteUpdate)->Unit(benchmark::kMicrosecond);

// Every visible row changed since the last tick: each repainted alone, as the tick does. Argument 0:
// the default columns shown (11); 1: all 62 columns 60 pixels wide.
void BM_StockWatchChangedRowsRepaint(benchmark::State& state)
{
    SwBench& b = TheSwBench();
    for (int c = 0; c < kSwBenchColumns; ++c)
        b.list->SetColumnWidth(c, state.range(0) ? 60 : CStockWatchRows::DefaultColumnWidth(c));
    QPainter p(&b.image);
    const int rows = std::min(kSwBenchRows, b.list->GetCountPerPage());
    for (auto _ : state)
        for (int row = 0; row < rows; ++row)
            b.list->PaintRows(p, b.list->GetItemRect(row));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StockWatchChangedRowsRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's list, 62 columns of 60 pixels in a window of 1200 x 640 (the visible rows of 250).
struct SwVisibleBench {
    CStockWatchSettings settings;
    CWnd host;
    std::unique_ptr<CStockWatchList> list;
    QImage image;
    SwVisibleBench()
    {
        SwBench& b = TheSwBench();
        list = std::make_unique<CStockWatchList>(b.rows, settings);
        image = ShowSwList(host, *list, 1200, 640);
    }
};

// One quarter-second repaint of the changed visible rows, each row painted alone. Argument 0: every
// visible row changed (its texts laid out again); 1: the texts kept (the paint alone).
void BM_StockWatchVisibleRowsRepaint(benchmark::State& state)
{
    SwVisibleBench& v = OffscreenFixture<SwVisibleBench>();
    QPainter p(&v.image);
    const int rows = std::min(kSwBenchRows, v.list->GetCountPerPage());
    qint64 worst = 0;
    for (auto _ : state) {
        const qint64 cpu = ThreadCpuNs();
        for (int row = 0; row < rows; ++row) {
            if (state.range(0) == 0) v.list->InvalidateRow(row);
            v.list->PaintRows(p, v.list->GetItemRect(row));
        }
        worst = std::max(worst, ThreadCpuNs() - cpu);
    }
    state.counters["rows"] = rows;
    // The longest repaint of the page (CPU time), which holds up the window's event loop.
    state.counters["worst_page_cpu_ms"] = double(worst) / 1e6;
    state.counters["us_per_row"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StockWatchVisibleRowsRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One paint of a page of the list (out of line: callgrind's --toggle-collect=*PaintListPage* counts
// it alone).
[[gnu::noinline]] void PaintListPage(CListCtrl& list, QPainter& p, const QRect& page)
{
    list.PaintRows(p, page);
}

// The desk's case: every visible row quoted since the last tick with prices, sizes and a volume it
// has not shown before (all its changed texts laid out anew), and the page repainted in one paint of
// the changed rows, as the window's list gets it. Argument 0: the default columns; 1: all 62, 60
// pixels wide. The texts' formatting is the paint's (it happens at the row's first read).
void BM_StockWatchQuotedPageRepaint(benchmark::State& state)
{
    SwBench& b = TheSwBench();
    SwVisibleBench& v = OffscreenFixture<SwVisibleBench>();
    for (int c = 0; c < kSwBenchColumns; ++c)
        v.list->SetColumnWidth(c, state.range(0) ? 60 : CStockWatchRows::DefaultColumnWidth(c));
    QPainter p(&v.image);
    const int rows = std::min(kSwBenchRows, v.list->GetCountPerPage());
    const QRect page(0, 0, v.image.width(), rows * v.list->GetRowHeight());
    CStockWatchRows::QuoteChange change;
    change.bits = CStockWatchRows::LastChanged | CStockWatchRows::BidChanged | CStockWatchRows::AskChanged;
    change.lastSize = change.bidSize = change.askSize = 100;
    change.tick = 'U';
    qint64 worst = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++step;
        for (int row = 0; row < rows; ++row) {
            CQuoteInfo& q = *b.records[size_t(row)];
            q.m_LastPrice += 0.01;
            q.m_BidPrice = q.m_LastPrice - 0.01;
            q.m_AskPrice = q.m_LastPrice + 0.01;
            q.m_CumVolume += 100;
            q.m_BidSize = 500 + 100 * (step % 50);
            q.m_AskSize = 700 + 100 * (step % 30);
            change.volume = q.m_CumVolume;
            b.rows.ApplyQuote(row, change, b.look);
            v.list->InvalidateRow(row);
        }
        state.ResumeTiming();
        const qint64 cpu = ThreadCpuNs();
        PaintListPage(*v.list, p, page);
        worst = std::max(worst, ThreadCpuNs() - cpu);
    }
    state.counters["rows"] = rows;
    state.counters["worst_page_cpu_ms"] = double(worst) / 1e6;
}
BENCHMARK(BM_StockWatchQuotedPageRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
