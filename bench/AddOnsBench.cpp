// The add-ons' hot paths: Parcelo's tick with 100 parents and 1,000 slices (sends stubbed), a journal update
// among 100,000 rows, Valumo's quantity, Tabulon's pass over an unchanged file and over a changed 1,001-row
// .xlsx (injection stubbed). On the real clock: how late a due slice leaves under the 500-ms timer. Per
// quote: Valumo's texts and quantity. Per changed row: Tabulon's injection over the session bus to a
// stand-in server (run on a session bus: dbus-run-session).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <zip.h>

#include "addons/common/bus/JuxClient.h"
#include "addons/dollarorder/DollarRules.h"
#include "addons/sheetquotes/SheetInject.h"
#include "addons/sheetquotes/SheetPoller.h"
#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerRules.h"
#include "bench/BenchPercentiles.h"
#include "bench/JuxBenchServer.h"

namespace {

void SlicerTick(benchmark::State& state)
{
    Slicer::SliceEngine::Ports ports;
    ports.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 29, 0)); };
    ports.submit = [](const Slicer::SliceOrder&) { return 0; };
    Slicer::SliceEngine engine(ports);
    for (int p = 1; p <= 100; ++p) {
        Slicer::ParentEntry e;
        e.side = QStringLiteral("BUY");
        e.qty = QStringLiteral("100");
        e.symbol = QStringLiteral("S%1").arg(p);
        e.price = QStringLiteral("(Ask)");
        e.dest = QStringLiteral("ARCA");
        e.acct = QStringLiteral("A1");
        e.start = QTime(9, 30);
        e.interval = QStringLiteral("1");
        e.slices = QStringLiteral("10");
        e.totalQty = QStringLiteral("1000");
        e.expAction = QStringLiteral("X - Cancel");
        const QString id = QString::number(p);
        engine.AddParent(Slicer::MakeParentRow(e, id), Slicer::MakeSlices(e, id));
        engine.quotes.append({e.symbol, QStringLiteral("10.00"), QStringLiteral("9.99"), QStringLiteral("10.01")});
    }
    for (auto _ : state)
        engine.Tick();
    state.counters["slices"] = double(engine.slices.size());
}
BENCHMARK(SlicerTick)->Unit(benchmark::kMillisecond);

// A parent of one slice due at the next whole second but one; the window's 500-ms timer ticks the engine on
// the real clock; the time from the due second to the submit is the iteration's.
void SlicerDueSlice(benchmark::State& state)
{
    double worst = 0;
    for (auto _ : state) {
        QDateTime due = QDateTime::currentDateTime().addSecs(2);
        due.setTime(QTime(due.time().hour(), due.time().minute(), due.time().second()));
        if (due.time() < QTime(0, 0, 5) || due.time() > QTime(23, 59, 50)) {
            state.SkipWithError("too near midnight");
            break;
        }
        QEventLoop loop;
        qint64 lateMs = -1;
        Slicer::SliceEngine::Ports ports;
        ports.submit = [&](const Slicer::SliceOrder&) {
            lateMs = due.msecsTo(QDateTime::currentDateTime());
            loop.quit();
            return 0;
        };
        Slicer::SliceEngine engine(ports);
        Slicer::ParentEntry e;
        e.side = QStringLiteral("BUY");
        e.qty = QStringLiteral("100");
        e.symbol = QStringLiteral("XYZ");
        e.price = QStringLiteral("10.00");
        e.mod = QStringLiteral("0.00");
        e.dest = QStringLiteral("ARCA");
        e.acct = QStringLiteral("A1");
        e.start = due.time();
        e.end = due.time().addSecs(60);
        e.interval = QStringLiteral("1");
        e.slices = QStringLiteral("1");
        e.totalQty = QStringLiteral("100");
        e.expAction = QStringLiteral("N - Do Nothing");
        engine.AddParent(Slicer::MakeParentRow(e, QStringLiteral("1")), Slicer::MakeSlices(e, QStringLiteral("1")));
        engine.quotes.append({e.symbol, {}, {}, {}});
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { engine.Tick(); });
        timer.start(500);
        QTimer::singleShot(8000, &loop, &QEventLoop::quit);
        loop.exec();
        if (lateMs < 0) {
            state.SkipWithError("the slice did not leave");
            break;
        }
        worst = std::max(worst, double(lateMs));
        state.SetIterationTime(double(lateMs) / 1000);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(SlicerDueSlice)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// One order update into a journal of 100,000 slices. The journal is written once: a set count of
// iterations, since the library's trial runs would write it again each (a minute in all).
void JournalUpdate(benchmark::State& state)
{
    QTemporaryDir dir;
    Slicer::SlicerDb db;
    if (!db.Open(dir.path())) return state.SkipWithError("no database");
    const QDateTime now = QDateTime::currentDateTime();
    db.Transaction([&] {
        for (int i = 0; i < 100000; ++i)
            db.JournalSlice({QStringLiteral("S-A1-%1").arg(i), QStringLiteral("A1"), QStringLiteral("XYZ"),
                             QStringLiteral("B"), QStringLiteral("ARCA"), 10, 100, QStringLiteral("N/A"),
                             QStringLiteral("N"), QStringLiteral("(Bid)"), 0, 1},
                            now);
        return true;
    });
    int i = 0;
    for (auto _ : state) {
        Slicer::OrderUpdate u;
        u.clOrderId = QStringLiteral("S-A1-%1").arg(i % 100000);
        u.recordId = 1000000 + i++;
        u.status = 10;
        db.UpdateOrderStatus(u, QTime(9, 31));
    }
}
BENCHMARK(JournalUpdate)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// A sell at the bid, or a buy at the ask, with a cent a share and a $5 minimum.
Valumo::QuantityInputs ValumoInputs(bool buy, double remaining)
{
    Valumo::QuantityInputs in;
    in.buy = buy;
    in.priceChoice = buy ? QStringLiteral("(Ask)") : QStringLiteral("(Bid)");
    in.bid = QStringLiteral("50.00");
    in.commission = QStringLiteral("0.01");
    in.minCommission = QStringLiteral("5.00");
    if (!buy) in.secFee = QStringLiteral("41.80");
    in.remaining = remaining;
    return in;
}

void ValumoQuantity(benchmark::State& state)
{
    const Valumo::QuantityInputs in = ValumoInputs(false, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(Valumo::CalcQty(in));
}
BENCHMARK(ValumoQuantity)->Unit(benchmark::kMicrosecond);

// What the window does per quote event besides painting: its nine price and volume texts and the quantity.
void ValumoQuote(benchmark::State& state)
{
    Valumo::QuantityInputs in = ValumoInputs(true, 25000);
    double px = 50;
    for (auto _ : state) {
        px += 0.01;
        const double values[] = {px, 0.25, px - 0.01, px + 0.01, px + 1, px - 1};
        for (double v : values)
            benchmark::DoNotOptimize(Valumo::PriceText(v));
        benchmark::DoNotOptimize(Valumo::VolumeText(qint64(px * 1000)));
        in.ask = Valumo::PriceText(px + 0.01);
        in.last = Valumo::PriceText(px);
        benchmark::DoNotOptimize(Valumo::CalcQty(in));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValumoQuote)->Unit(benchmark::kMicrosecond);

// One changed row injected: the quote object's ten fields and InjectQuote, each a blocking bus call.
void TabulonInjectRow(benchmark::State& state)
{
    if (!QDBusConnection::sessionBus().isConnected()) return state.SkipWithError("no session bus");
    JuxBenchHost host;
    if (!host.Started()) return state.SkipWithError("the stand-in server did not start");
    CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tabulon-bench")),
                      host.Service());
    const auto quote = client.CreateQuote();
    if (!quote) return state.SkipWithError("no quote object");
    Tabulon::QuoteRow r{QStringLiteral("XYZ"), 10.5, 100, 10.6, 200, 10.55, 100, QStringLiteral("A1"),
                        QStringLiteral("ARCA")};
    std::vector<qint64> perRow;
    QElapsedTimer clock;
    for (auto _ : state) {
        r.bidPrice += 0.01;
        clock.start();
        const Tabulon::InjectOutcome out = Tabulon::InjectRow(quote.get(), QStringLiteral("key"), r);
        perRow.push_back(clock.nsecsElapsed());
        if (out.error) return state.SkipWithError("the injection failed");
    }
    state.SetItemsProcessed(state.iterations());
    SetPercentileCounters(state, perRow);
}
BENCHMARK(TabulonInjectRow)->Unit(benchmark::kMicrosecond)->UseRealTime();

QByteArray SheetXml(int rows, double bid)
{
    QByteArray x = "<worksheet><sheetData>";
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        x += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>S" + n + "</t></is></c><c r=\"B" + n +
             "\"><v>100</v></c><c r=\"C" + n + "\"><v>" + QByteArray::number(bid + r) + "</v></c><c r=\"D" + n +
             "\"><v>10.6</v></c><c r=\"E" + n + "\"><v>200</v></c><c r=\"F" + n + "\"><v>10.55</v></c><c r=\"G" + n +
             "\"><v>100</v></c><c r=\"H" + n + "\" t=\"inlineStr\"><is><t>A1</t></is></c><c r=\"I" + n +
             "\" t=\"inlineStr\"><is><t>ARCA</t></is></c></row>";
    }
    return x + "</sheetData></worksheet>";
}

bool WriteBook(const QString& path, double bid)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    const QByteArray entries[][2] = {
        {"xl/workbook.xml",
         "<workbook><sheets><sheet name=\"Quotes\" r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>"},
        {"xl/worksheets/s.xml", SheetXml(1001, bid)}};
    for (const auto& e : entries) {
        void* copy = malloc(size_t(e[1].size()));
        memcpy(copy, e[1].constData(), size_t(e[1].size()));
        zip_file_add(z, e[0].constData(), zip_source_buffer(z, copy, zip_uint64_t(e[1].size()), 1), ZIP_FL_OVERWRITE);
    }
    return zip_close(z) == 0;
}

void TabulonPass(benchmark::State& state)
{
    const bool changed = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.xlsx"));
    if (!WriteBook(path, 10)) return state.SkipWithError("no workbook");
    Tabulon::SavedWorkbook book(path);
    int sent = 0;
    Tabulon::SheetPoller::Ports ports;
    ports.inject = [&](const Tabulon::QuoteRow&) {
        ++sent;
        return Tabulon::InjectOutcome{};
    };
    Tabulon::SheetPoller poller(book, ports);
    poller.settings.firstRow = 1;
    poller.settings.lastRow = 1001;
    poller.Start();
    poller.Connect();
    poller.Pass();
    double bid = 10;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            WriteBook(path, bid += 1);
            QFile f(path);
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime::currentDateTime().addSecs(qint64(bid)), QFileDevice::FileModificationTime);
            f.close();
            state.ResumeTiming();
        }
        poller.Pass();
    }
    state.counters["stats"] = double(book.Stats());
    state.counters["parses"] = double(book.Parses());
    state.counters["sent"] = double(sent);
}
BENCHMARK(TabulonPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
