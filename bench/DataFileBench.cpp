// The cache's data-file reader on a large spread list (lines with a zero character near the
// file's end): read and split into lines, linear in the file's size (the goal: a file of the
// largest size read in well under a second).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/cache/RecordForm.h"

namespace {

QByteArray DataFileBenchBytes(qint64 bytes)
{
    QStringList lines;
    const QString line = QStringLiteral("SPR%1,IBM,MSFT,1,1,0,0,0,0,1.0,0.0,0.0");
    qint64 size = 2;
    for (int i = 0; size < bytes; ++i) {
        lines << line.arg(i);
        size += (lines.back().size() + 2) * 2;
    }
    QByteArray out = DataFile::EncodeLines(lines);
    out.append("\0\0", 2); // a zero at the end, which a search from each line would reach
    return out;
}

void BM_DataFileDecode(benchmark::State& state)
{
    const QByteArray bytes = DataFileBenchBytes(state.range(0) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFile::DecodeLines(bytes, 511));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DataFileDecode)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
