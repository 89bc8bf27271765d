// The basket add-on's speed: a 500-stock basket pasted, shown and computed; quote updates at 2,000 a
// second over 500 rows and the 200-ms tick; 5,000 tracked orders rebuilt into basket rows; the orders
// of a 100-row basket planned; an order button's orders sent over the session bus to a stand-in server
// (the client's time per order); the start with 1,000 baskets of 100 stocks, a 500-stock basket loaded
// from the database and Save As of 500 rows. Run it on a session bus (dbus-run-session).
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"
#include "bench/BenchPercentiles.h"
#include "bench/JuxBenchServer.h"
#include "addons/basket/HamperyFrame.h"
#include "addons/basket/BasketLink.h"
#include "addons/basket/BasketOrders.h"
#include "addons/basket/BasketQuotes.h"
#include "addons/basket/BasketSend.h"
#include "addons/basket/BasketWindow.h"
#include "addons/basket/BusLink.h"
#include "addons/basket/SaveAsDialog.h"
#include "addons/common/basketdb/BasketDb.h"
#include "addons/basket/IndexBaskets.h"
#include "addons/basket/PasteText.h"
#include "addons/basket/Quantities.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include <ctime>

namespace {

QString Symbol(int i)
{
    return QStringLiteral("S%1").arg(i);
}

QString BasketText(int rows)
{
    QString text;
    for (int i = 0; i < rows; ++i)
        text += Symbol(i) + QStringLiteral("\t%1\tNYSE\r\n").arg(100 + i);
    return text;
}

class CNullLink : public CBasketLink {
public:
    void RegisterQuote(const QString&, const QString&) override { ++registered; }
    void DeregisterAllQuotes() override {}
    qint32 SubmitOrder(const BasketSend::Order&, QString*) override { return 0; }
    bool CancelOrder(const QString&, qint32, QString*) override { return true; }
    int registered = 0;
};

// A 500-stock basket pasted into the window: rows, quote registrations (not awaited), totals.
void BM_PasteAndShow500(benchmark::State& state)
{
    QTemporaryDir folder;
    SetUnattendedMessageBoxes([](const QString&, const QString&) {});
    CNullLink link;
    auto* frame = new CHamperyFrame(folder.path(), &link);
    if (!frame->Start()) {
        state.SkipWithError("no window");
        return;
    }
    CBasketWindow* window = frame->Window();
    const QString text = BasketText(500);
    for (auto _ : state) {
        window->ProcessInputText(text);
        window->PasteInputText();
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(window->Stocks()->GetItemCount());
    frame->SendMessage(WM_CLOSE);
    SetUnattendedMessageBoxes({});
}
BENCHMARK(BM_PasteAndShow500)->Unit(benchmark::kMillisecond);

void BM_CalcBasket500(benchmark::State& state)
{
    std::vector<Quantities::Row> rows(500);
    for (int i = 0; i < 500; ++i)
        rows[size_t(i)] = {QString::number(100 + i), QStringLiteral("12.34"), {}, true};
    std::vector<float> values;
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state)
        benchmark::DoNotOptimize(Quantities::Calc(rows, "2", "50", 100, values, locale));
}
BENCHMARK(BM_CalcBasket500)->Unit(benchmark::kMicrosecond);

// One second of quote updates (2,000 over 500 symbols) and the five ticks that show them.
void BM_QuoteSecond500(benchmark::State& state)
{
    BasketQuotes::CQuoteBook book;
    for (int i = 0; i < 500; ++i)
        book.Add(Symbol(i), i);
    std::vector<JuxQuoteUpdate> updates(2000);
    for (int i = 0; i < 2000; ++i) {
        updates[size_t(i)].symbol = Symbol(i % 500);
        updates[size_t(i)].bidPrice = 10 + i % 7 * 0.01;
        updates[size_t(i)].lastPrice = 10.02 + i % 5 * 0.01;
        updates[size_t(i)].cumVolume = 1000 + i;
    }
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    qint64 cells = 0;
    for (auto _ : state) {
        for (int tick = 0; tick < 5; ++tick) {
            for (int i = tick * 400; i < (tick + 1) * 400; ++i)
                book.OnUpdate(updates[size_t(i)]);
            book.Tick([&](int, int, const QString&) { ++cells; }, 2, 1, 1000000, locale);
        }
    }
    benchmark::DoNotOptimize(cells);
}
BENCHMARK(BM_QuoteSecond500)->Unit(benchmark::kMillisecond);

void BM_RebuildOrders5000(benchmark::State& state)
{
    BasketOrders::COrderBook book;
    for (int i = 0; i < 5000; ++i) {
        JuxOrderUpdate u;
        u.batchId = QStringLiteral("B%1-%2-/bskt").arg(i / 100).arg(i / 100 + 1);
        u.orderRecordId = i + 1;
        u.symbol = Symbol(i % 100);
        u.side = "B";
        u.quantity = 100;
        u.lvsQuantity = i % 3 ? 100 : 0;
        u.cumExecQuantity = 100 - u.lvsQuantity;
        u.avgExecPrice = 10;
        u.lmtPrice = 10;
        book.Apply(u);
    }
    IndexBaskets::CIndexData index;
    const auto price = [](const QString&, bool) -> std::optional<double> { return 10.0; };
    for (auto _ : state) {
        const std::vector<BasketOrders::COrderRow> rows = book.Rows(false);
        for (const BasketOrders::COrderRow& row : rows)
            benchmark::DoNotOptimize(book.Refresh(row, price, index));
    }
}
BENCHMARK(BM_RebuildOrders5000)->Unit(benchmark::kMillisecond);

void BM_PlanOrders100(benchmark::State& state)
{
    std::vector<BasketSend::Row> rows(100);
    for (int i = 0; i < 100; ++i)
        rows[size_t(i)] = {Symbol(i), "100", "NYSE", "0", "DAY", "10.00", "10.01", "10.00", ""};
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BasketSend::PlanOrders(rows, 1, "DEMO1", "Basket", 1, 1, QDate(2026, 12, 19), {}, locale));
}
BENCHMARK(BM_PlanOrders100)->Unit(benchmark::kMicrosecond);

void BM_ParsePaste500(benchmark::State& state)
{
    const QString text = BasketText(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(PasteText::Parse(text));
}
BENCHMARK(BM_ParsePaste500)->Unit(benchmark::kMicrosecond);

qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The bus link with each order's submit timed: wall and this thread's CPU (the client's own time; the
// stand-in server answers on a thread of its own).
class CTimedLink : public CBasketLink {
public:
    explicit CTimedLink(CBusLink& bus) : m_bus(bus) {}
    void RegisterQuote(const QString& symbol, const QString& exchange) override
    {
        m_bus.RegisterQuote(symbol, exchange);
    }
    void DeregisterAllQuotes() override { m_bus.DeregisterAllQuotes(); }
    qint32 SubmitOrder(const BasketSend::Order& order, QString* failure) override
    {
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = ThreadCpuNs();
        const qint32 r = m_bus.SubmitOrder(order, failure);
        cpuNs.push_back(ThreadCpuNs() - cpu);
        wallNs.push_back(clock.nsecsElapsed());
        return r;
    }
    bool CancelOrder(const QString& account, qint32 id, QString* failure) override
    {
        return m_bus.CancelOrder(account, id, failure);
    }
    std::vector<qint64> wallNs, cpuNs;

private:
    CBusLink& m_bus;
};

// "BUY ASK" on a 100-row quoted basket: one order per row over the bus. The iteration is the click;
// p50_us and p99_us are per order's submit, cpu_p50_us its client CPU.
void BM_WindowOrdersSent(benchmark::State& state)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("no session bus");
        return;
    }
    JuxBenchHost host;
    CBusLink bus(std::make_unique<CJuxClient>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("hampery-bench")), host.Service()));
    CJuxError error;
    if (!host.Started() || !bus.Start(&error)) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    QTemporaryDir folder;
    SetUnattendedMessageBoxes([](const QString&, const QString&) {});
    CTimedLink link(bus);
    auto* frame = new CHamperyFrame(folder.path(), &link);
    if (!frame->Start()) {
        state.SkipWithError("no window");
        return;
    }
    CBasketWindow* window = frame->Window();
    window->ProcessInputText(BasketText(100));
    window->PasteInputText();
    for (int i = 0; i < 100; ++i) {
        JuxQuoteSnap snap;
        snap.symbol = Symbol(i);
        snap.bidPrice = 10;
        snap.askPrice = 10.01;
        snap.lastPrice = 10;
        window->OnQuoteSnap(snap);
    }
    window->QuoteTick();
    window->AccountBox()->SetWindowText(QStringLiteral("DEMO1"));
    for (auto _ : state) {
        window->SendBasket(1);
        // The window's loop between two clicks (what the bus brought meanwhile).
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(qint64(link.wallNs.size()));
    std::vector<qint64> cpu = link.cpuNs;
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_p50_us"] = cpu.empty() ? -1.0 : double(cpu[cpu.size() / 2]) / 1e3;
    SetPercentileCounters(state, link.wallNs);
    frame->SendMessage(WM_CLOSE);
    SetUnattendedMessageBoxes({});
}
BENCHMARK(BM_WindowOrdersSent)->Unit(benchmark::kMillisecond)->UseRealTime();

// A program folder whose basket database holds 1,000 baskets of 100 stocks and one of 500 ("Big"), stored
// in one transaction; message boxes are not shown while it lasts.
struct CFilledFolder {
    CFilledFolder()
    {
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        CBasketDb db;
        if (!db.Start(dir.path()).ok) return;
        const bool filled = db.Transaction([&] {
            for (int b = 0; b <= 1000; ++b) {
                const QString name = b < 1000 ? QStringLiteral("Basket %1").arg(b) : QStringLiteral("Big");
                if (!db.Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,?,'B')",
                             {name, QStringLiteral("B%1").arg(b), b < 10 ? 1 : 0}))
                    return false;
                const qint32 num = db.BasketNumber(name);
                for (int i = 0; i < (b < 1000 ? 100 : 500); ++i)
                    if (!db.Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                                 {num, Symbol(i), 100 + i, QStringLiteral("NYSE")}))
                        return false;
            }
            return true;
        });
        big = filled ? db.BasketNumber(QStringLiteral("Big")) : 0;
    }
    ~CFilledFolder() { SetUnattendedMessageBoxes({}); }
    QString Path() const { return dir.path(); }

    QTemporaryDir dir;
    qint32 big = 0; // 0: not filled
    int saved = 0;  // the baskets Save As has added, for a new name each
    CNullLink link;
};

// Filled once for the program: the library's trial runs of each benchmark would fill it again.
CFilledFolder& FilledFolder()
{
    return OffscreenFixture<CFilledFolder>();
}

// The window's start on that database: the database opened and checked, the window built, the
// accounts, basket list and buttons loaded.
void BM_Start1000Baskets(benchmark::State& state)
{
    CFilledFolder& folder = FilledFolder();
    if (folder.big <= 0) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        auto* frame = new CHamperyFrame(folder.Path(), &folder.link);
        if (!frame->Start()) state.SkipWithError("no window");
        benchmark::DoNotOptimize(frame->Window()->BasketList()->GetCount());
        state.PauseTiming();
        frame->SendMessage(WM_CLOSE);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start1000Baskets)->Unit(benchmark::kMillisecond);

// A saved basket of 500 stocks loaded from that database into the list (registrations not awaited),
// and Save As of the 500 rows (the basket and its stocks in one transaction).
void BM_Basket500FromTheDatabase(benchmark::State& state)
{
    CFilledFolder& folder = FilledFolder();
    if (folder.big <= 0) {
        state.SkipWithError("no database");
        return;
    }
    auto* frame = new CHamperyFrame(folder.Path(), &folder.link);
    if (!frame->Start()) {
        state.SkipWithError("no window");
        return;
    }
    CBasketWindow* window = frame->Window();
    const bool save = state.range(0) == 1;
    std::vector<CSaveAsDialog::Stock> stocks;
    for (int i = 0; i < 500; ++i)
        stocks.push_back({Symbol(i), double(100 + i), QStringLiteral("NYSE")});
    CSaveAsDialog saveAs(nullptr, *frame->Database(), stocks);
    for (auto _ : state) {
        if (save) {
            const int n = ++folder.saved;
            if (!saveAs.Save(QStringLiteral("Saved %1").arg(n), QStringLiteral("S%1").arg(n)))
                state.SkipWithError("not saved");
        } else {
            window->ReadStocksFromFile(folder.big);
        }
    }
    benchmark::DoNotOptimize(window->Stocks()->GetItemCount());
    frame->SendMessage(WM_CLOSE);
}
BENCHMARK(BM_Basket500FromTheDatabase)->ArgName("saveAs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
