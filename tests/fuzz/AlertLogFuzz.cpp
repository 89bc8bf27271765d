// The day's triggered-alert file with any bytes, read as the price alerts window's log reads it:
// every row it keeps has a whole line's fields within the log's bounds, and the queue gives each
// row once, at most 200 a tick.
#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/alerts/PriceAlertForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        DataFile::DecodeLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 1023);
    CAlertLogQueue queue;
    queue.Load(lines);
    FUZZ_CHECK(queue.Size() <= lines.size());
    int taken = 0;
    for (bool bottom = false; !queue.Empty(); bottom = !bottom) {
        const auto batch = queue.TakeBatch(bottom);
        FUZZ_CHECK(!batch.empty() && int(batch.size()) <= CAlertLogQueue::Batch);
        for (const CAlertLogRow& row : batch) {
            FUZZ_CHECK(row.time.size() <= 8 && row.symbol.size() <= 50 && row.comment.size() <= 255 &&
                       row.values.size() <= 127 && !row.symbol.contains(u'\n') && !row.values.contains(u'\n'));
            ++taken;
        }
    }
    FUZZ_CHECK(taken <= lines.size());
    return 0;
}
