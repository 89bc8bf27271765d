// A large desktop file: every section read, and every section rewritten in one batch.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"

namespace {

// Builds sections Window-0 to Window-(sections - 1), two keys each, with CRLF line ends. WriteOnly
// truncates, so calling it again with the same dir replaces the file at the same path.
QString WriteLargeFile(const QTemporaryDir& dir, int sections)
{
    QByteArray bytes;
    for (int i = 0; i < sections; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += "[Window-" + n + "]\r\nWindowPos=" + n + " 0 100 100\r\nLinkGroup=1\r\n";
    }
    const QString path = dir.filePath(QStringLiteral("$JuxLast.ini"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

void BM_IniReadEverySection(benchmark::State& state)
{
    QTemporaryDir dir;
    const int sections = int(state.range(0));
    const QString path = WriteLargeFile(dir, sections);
    for (auto _ : state) {
        // The rewrite is kept off the clock, so the figure covers listing the names and reading
        // each section.
        state.PauseTiming();
        WriteLargeFile(dir, sections); // a new file: parsed again
        state.ResumeTiming();
        for (const QString& name : Ini::ReadSectionNames(path))
            benchmark::DoNotOptimize(Ini::ReadSection(name, path));
    }
    // Counts sections, not passes: 3 iterations over 1,000 sections give 3,000 items.
    state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_IniReadEverySection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IniWriteEverySectionInBatch(benchmark::State& state)
{
    QTemporaryDir dir;
    const int sections = int(state.range(0));
    const QString path = WriteLargeFile(dir, sections);
    int round = 0;
    for (auto _ : state) {
        // Built inside the loop, so each pass has a batch of its own, and its construction,
        // writes, commit and destruction are all timed.
        Ini::Batch batch(path);
        // Makes each pass write a value other than the one the pass before it wrote.
        ++round;
        for (int i = 0; i < sections; ++i)
            Ini::WriteString(QStringLiteral("Window-%1").arg(i), QStringLiteral("LinkGroup"), QString::number(round),
                             path);
        benchmark::DoNotOptimize(batch.Commit());
    }
    state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_IniWriteEverySectionInBatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
