// The basket add-on's speed: a 500-stock basket pasted, shown and computed; quote updates at 2,000 a
// second over 500 rows and the 200-ms tick; 5,000 tracked orders rebuilt into basket rows; the orders
// of a 100-row basket planned.
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"
#include "addons/basket/HamperyFrame.h"
#include "addons/basket/BasketLink.h"
#include "addons/basket/BasketOrders.h"
#include "addons/basket/BasketQuotes.h"
#include "addons/basket/BasketSend.h"
#include "addons/basket/BasketWindow.h"
#include "addons/basket/IndexBaskets.h"
#include "addons/basket/PasteText.h"
#include "addons/basket/Quantities.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"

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

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
