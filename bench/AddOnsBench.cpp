// The add-ons' hot paths: Parcelo's tick with 100 parents and 1,000 slices (sends stubbed), a journal update
// among 100,000 rows, Valumo's quantity, Tabulon's pass over an unchanged file and over a changed 1,001-row
// .xlsx (injection stubbed).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

#include "addons/dollarorder/DollarRules.h"
#include "addons/sheetquotes/SheetPoller.h"
#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerRules.h"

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
BENCHMARK(JournalUpdate)->Unit(benchmark::kMicrosecond);

void ValumoQuantity(benchmark::State& state)
{
    Valumo::QuantityInputs in;
    in.buy = false;
    in.priceChoice = QStringLiteral("(Bid)");
    in.bid = QStringLiteral("50.00");
    in.commission = QStringLiteral("0.01");
    in.minCommission = QStringLiteral("5.00");
    in.secFee = QStringLiteral("41.80");
    in.remaining = 10000;
    for (auto _ : state)
        benchmark::DoNotOptimize(Valumo::CalcQty(in));
}
BENCHMARK(ValumoQuantity)->Unit(benchmark::kMicrosecond);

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
