// The virtual report list, offscreen, painted into a QImage: a whole viewport of a 100,000-row
// list with 10 columns and custom-drawn colours, and one row updated and repainted alone, with
// the heap allocations of that row update counted after warm-up. And the same for a list of
// 100,000 rows that keeps its own texts: one row's text set and the row repainted.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "HeapCount.h"
#include "OffscreenMain.h"
#include <vector>

#include "platformgui/ListCtrl.h"

namespace {
constexpr int kRows = 100000;
constexpr int kColumns = 10;

// The 1,000 formatted prices the lists' texts are taken from.
std::vector<QString> BenchCells()
{
    std::vector<QString> cells;
    for (int i = 0; i < 1000; ++i)
        cells.push_back(QString::number(100.0 + i * 0.25, 'f', 2));
    return cells;
}

// A 1200x800 host and its report list of kColumns columns in the data windows' colours.
void CreateList(CWnd& host, CListCtrl& list, quint32 style)
{
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 1200, 800), nullptr, 0);
    list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | style, QRect(0, 0, 1200, 800), &host, 1);
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, QStringLiteral("Column %1").arg(c), c ? LVCFMT_RIGHT : LVCFMT_LEFT, 110);
    list.SetColours(QColor(230, 230, 230), QColor(24, 24, 24), Qt::white, QColor(0, 114, 198), QColor(30, 30, 30));
}

// The host shown with row 50,000 in view; the image is the size of the rows in view.
QImage ShowMiddleRows(CWnd& host, CListCtrl& list)
{
    host.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    list.EnsureVisible(50000);
    return QImage(list.GetItemRect(list.GetTopIndex()).width(), list.GetCountPerPage() * list.GetRowHeight(),
                  QImage::Format_RGB32);
}

// Every row in view painted into the fixture's image, once a pass.
template <class Fixture> void RepaintViewport(benchmark::State& state, Fixture& b)
{
    QPainter p(&b.image);
    for (auto _ : state)
        b.list.PaintRows(p, b.image.rect());
    state.counters["rows"] = b.list.GetCountPerPage();
}

// One row update a pass, after 200 to warm up; the heap allocations per update.
template <class Update> void CountUpdateAllocations(benchmark::State& state, const Update& once)
{
    for (int w = 0; w < 200; ++w)
        once();
    const long long before = HeapAllocations();
    long long updates = 0;
    for (auto _ : state) {
        once();
        ++updates;
    }
    state.counters["allocs_per_update"] = double(HeapAllocations() - before) / double(qMax(1LL, updates));
}

// A data window's list: the texts come from formatted cells it keeps, colours by row.
class CBenchList : public CListCtrl {
public:
    CBenchList() : m_cells(BenchCells()) {}

protected:
    void GetDispInfo(NMLVDISPINFO& info) override
    {
        *info.item.pszText = m_cells[size_t((info.item.iItem * 7 + info.item.iSubItem * 13) % 1000)];
    }
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override
    {
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            cd.clrText = (cd.nmcd.dwItemSpec % 3) ? m_up : m_down;
            return CDRF_DODEFAULT;
        }
        return CDRF_DODEFAULT;
    }

private:
    std::vector<QString> m_cells;
    QColor m_up{0, 200, 0}, m_down{220, 40, 40};
};

struct Bench {
    CWnd host;
    CBenchList list;
    QImage image;
    Bench()
    {
        CreateList(host, list, LVS_OWNERDATA);
        list.SetItemCount(kRows);
        image = ShowMiddleRows(host, list);
    }
};

Bench& TheBench()
{
    return OffscreenFixture<Bench>();
}

void BM_ListViewportRepaint(benchmark::State& state)
{
    RepaintViewport(state, TheBench());
}
BENCHMARK(BM_ListViewportRepaint)->Unit(benchmark::kMillisecond);

void BM_ListRowUpdate(benchmark::State& state)
{
    Bench& b = TheBench();
    QPainter p(&b.image);
    const int top = b.list.GetTopIndex();
    int i = 0;
    const auto once = [&] {
        const int row = top + (i++ % b.list.GetCountPerPage());
        b.list.Update(row);
        b.list.PaintRows(p, b.list.GetItemRect(row));
    };
    CountUpdateAllocations(state, once);
}
BENCHMARK(BM_ListRowUpdate)->Unit(benchmark::kMicrosecond);

// The two halves of a row update apart: the invalidation, and the row's paint.
void BM_ListRowInvalidate(benchmark::State& state)
{
    Bench& b = TheBench();
    const int top = b.list.GetTopIndex();
    int i = 0;
    const long long before = HeapAllocations();
    long long n = 0;
    for (auto _ : state) {
        b.list.Update(top + (i++ % b.list.GetCountPerPage()));
        ++n;
    }
    state.counters["allocs_per_update"] = double(HeapAllocations() - before) / double(qMax(1LL, n));
    QApplication::processEvents();
}
BENCHMARK(BM_ListRowInvalidate)->Unit(benchmark::kMicrosecond);

void BM_ListRowPaint(benchmark::State& state)
{
    Bench& b = TheBench();
    QPainter p(&b.image);
    const int top = b.list.GetTopIndex();
    int i = 0;
    for (int w = 0; w < 200; ++w)
        b.list.PaintRows(p, b.list.GetItemRect(top + (w % b.list.GetCountPerPage())));
    const long long before = HeapAllocations();
    long long n = 0;
    for (auto _ : state) {
        b.list.PaintRows(p, b.list.GetItemRect(top + (i++ % b.list.GetCountPerPage())));
        ++n;
    }
    state.counters["allocs_per_row"] = double(HeapAllocations() - before) / double(qMax(1LL, n));
}
BENCHMARK(BM_ListRowPaint)->Unit(benchmark::kMicrosecond);
// A list that keeps its texts: 100,000 rows of 10 columns from the same formatted cells.
struct StoredBench {
    CWnd host;
    CListCtrl list;
    QImage image;
    std::vector<QString> cells = BenchCells();
    StoredBench()
    {
        CreateList(host, list, 0);
        for (int r = 0; r < kRows; ++r) {
            list.InsertItem(r, cells[size_t(r % 1000)]);
            for (int c = 1; c < kColumns; ++c)
                list.SetItemText(r, c, cells[size_t((r * 7 + c * 13) % 1000)]);
        }
        image = ShowMiddleRows(host, list);
    }
};

StoredBench& TheStoredBench()
{
    return OffscreenFixture<StoredBench>();
}

void BM_StoredListViewportRepaint(benchmark::State& state)
{
    RepaintViewport(state, TheStoredBench());
}
BENCHMARK(BM_StoredListViewportRepaint)->Unit(benchmark::kMillisecond);

void BM_StoredListSetTextAndRepaint(benchmark::State& state)
{
    StoredBench& b = TheStoredBench();
    QPainter p(&b.image);
    const int top = b.list.GetTopIndex();
    int i = 0;
    const auto once = [&] {
        const int row = top + (i % b.list.GetCountPerPage());
        b.list.SetItemText(row, 1 + i % (kColumns - 1), b.cells[size_t(i % 1000)]);
        ++i;
        b.list.PaintRows(p, b.list.GetItemRect(row));
    };
    CountUpdateAllocations(state, once);
    QApplication::processEvents();
}
BENCHMARK(BM_StoredListSetTextAndRepaint)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
