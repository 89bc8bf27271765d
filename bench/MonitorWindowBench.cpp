// The Trading Monitor's list with 100,000 orders and 100,000 executions (the records stand in
// for the data cache's): one order update applied, filtered and its row marked, then the
// 125 ms tick's repaint of the visible rows; the viewport painted offscreen; the day's rows
// shown and a sort of the whole tab.
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/OffscreenMain.h"
#include "bench/TmBenchRecords.h"
#include "platformgui/Wnd.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/monitor/TmList.h"

namespace {

constexpr int kTmwRows = 100000;
constexpr int kTmwAccounts = 50;

struct TmwBench {
    std::unordered_map<QString, std::unique_ptr<CAcctItem>> accounts;
    std::vector<COrderUpdateItem> orders;
    std::vector<CTradeUpdateItem> trades;
    CWnd host;
    std::unique_ptr<CTmList> list;
    QImage image;

    TmwBench() : orders(kTmwRows), trades(kTmwRows)
    {
        static const char* syms[] = {"IBM", "MSFT", "AAPL", "ORCL", "INTC", "CSCO", "AMD", "QCOM"};
        std::mt19937 rnd(11);
        for (int a = 0; a < kTmwAccounts; ++a) {
            auto acct = std::make_unique<CAcctItem>();
            acct->m_Acct = QStringLiteral("ACCT%1").arg(a);
            accounts[acct->m_Acct] = std::move(acct);
        }
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        for (int i = 0; i < kTmwRows; ++i) {
            COrderUpdateItem& o = orders[size_t(i)];
            o.m_RecordId = i + 1;
            o.m_Acct = QStringLiteral("ACCT%1").arg(i % kTmwAccounts);
            o.m_Sym = QString::fromLatin1(syms[rnd() % 8]);
            o.m_Side = "BST"[rnd() % 3];
            o.m_Qty = 100 * int(1 + rnd() % 50);
            o.m_LvsQty = o.m_Qty / 2;
            o.m_LmtPrice = 10 + (rnd() % 10000) / 100.0;
            o.m_Dest = QStringLiteral("NSDQ");
            o.m_OrderTime = today + QStringLiteral("%1").arg(93000 + int(rnd() % 60000), 6, 10, QLatin1Char('0'));
            FillHalfAtLimit(o, trades[size_t(i)]);
        }
        list = std::make_unique<CTmList>([this](QStringView acct) -> const CAcctItem* {
            const auto it = accounts.find(acct.toString());
            return it == accounts.end() ? nullptr : it->second.get();
        });
        host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 1200, 700), nullptr, 0);
        list->Create(&host, 1);
        list->MoveWindow(0, 0, 1200, 700, false);
        for (auto& o : orders) list->Store().ApplyOrder(&o);
        for (auto& t : trades) list->Store().ApplyTrade(&t);
        list->SetupColumns();
        list->TakeTodayRows();
        host.ShowWindow(SW_SHOW);
        QApplication::processEvents();
        image = QImage(1200, list->GetCountPerPage() * list->GetRowHeight(), QImage::Format_RGB32);
    }
};

TmwBench& TheTmwBench()
{
    return OffscreenFixture<TmwBench>();
}

// An update of a working order shown in the list: applied, filtered, marked for the tick.
void BM_MonitorWindowOrderUpdate(benchmark::State& state)
{
    TmwBench& b = TheTmwBench();
    COrderUpdateMsg msg;
    int i = 0;
    for (auto _ : state) {
        COrderUpdateItem& record = b.orders[size_t(i++ % kTmwRows)];
        record.m_CumExecQty += 1;
        msg.m_RecordId = record.m_RecordId;
        msg.m_OrderTime = record.m_OrderTime;
        b.list->OnOrderUpdate(msg, &record);
    }
    b.list->RepaintChanged();
}
BENCHMARK(BM_MonitorWindowOrderUpdate);

// The 125 ms tick after updates: the changed rows of the visible page are invalidated and painted.
void BM_MonitorWindowTickRepaint(benchmark::State& state)
{
    TmwBench& b = TheTmwBench();
    COrderUpdateMsg msg;
    for (auto _ : state) {
        COrderUpdateItem* shown = b.list->OrderRowAt(b.list->GetTopIndex() + 3)->Order;
        msg.m_RecordId = shown->m_RecordId;
        msg.m_OrderTime = shown->m_OrderTime;
        b.list->OnOrderUpdate(msg, shown);
        b.list->RepaintChanged();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MonitorWindowTickRepaint)->Unit(benchmark::kMicrosecond);

// One paint of the whole viewport (the rows that fit, every column).
void BM_MonitorWindowViewportPaint(benchmark::State& state)
{
    TmwBench& b = TheTmwBench();
    for (auto _ : state) {
        QPainter p(&b.image);
        b.list->PaintRows(p, b.image.rect());
    }
}
BENCHMARK(BM_MonitorWindowViewportPaint)->Unit(benchmark::kMillisecond);

// The day's 100,000 orders shown again from their rows (a tab switch), sorted by the tab's column.
void BM_MonitorWindowShowTab(benchmark::State& state)
{
    TmwBench& b = TheTmwBench();
    for (auto _ : state) b.list->RefreshRows();
}
BENCHMARK(BM_MonitorWindowShowTab)->Unit(benchmark::kMillisecond);

// A header click on "Sym": the 100,000 rows sorted.
void BM_MonitorWindowSort(benchmark::State& state)
{
    TmwBench& b = TheTmwBench();
    const int pos = b.list->ColumnPosOf(8);
    for (auto _ : state) b.list->OnHeaderClick(pos);
}
BENCHMARK(BM_MonitorWindowSort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
