// The news window's headline list, offscreen: streamed headlines of every symbol into an
// all-symbols list that keeps 500 rows, each taken as the window takes it (filters, the set of
// headlines listed, the row on top, the list told), with the events of the list delivered every
// 1,000 headlines as the frame's second would. The set of listed headlines stays at its bound.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include "protocol/marketinfo/NewsMsgs.h"
#include "windows/news/NewsHeadlineView.h"

namespace {
void BM_StreamedHeadline(benchmark::State& state)
{
    CNewsSelection selection;
    selection.symbol.clear(); // all symbols
    selection.filterOn = true;
    selection.hide = true;
    selection.patterns = {QStringLiteral("XX*")};
    CWnd host;
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 650, 300), nullptr, 0);
    CNewsHeadlineView view(selection);
    view.Create(&host, 1);
    view.BuildColumns();
    view.MoveWindow(0, 0, 650, 300, false);
    host.ShowWindow(SW_SHOW);
    CNewsHeadlineMsg msg;
    msg.m_Service = QStringLiteral("DJN");
    msg.m_Time = QStringLiteral("20240105093015");
    msg.m_Key = {QStringLiteral("IBM")};
    msg.m_Text = QStringLiteral("IBM shares rise after the quarter's figures");
    qint64 n = 0;
    for (auto _ : state) {
        msg.m_SeqNo = QString::number(++n);
        view.AddHeadline(msg);
        if (n % 1000 == 0) {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = view.RowCount();
    state.counters["seen"] = view.Seen().Size();
}
BENCHMARK(BM_StreamedHeadline)->Unit(benchmark::kMicrosecond)->Iterations(60000);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
