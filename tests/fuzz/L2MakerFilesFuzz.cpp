// The Level II window's maker files with any bytes: a maker filter keeps only makers of its own
// form, without repeats, and written back reads as the same filter (action and makers); whatever
// makers the dialog hands the writer, its file reads and writes back to the same lines. A
// highlighted-makers list keeps only rows within its bounds and reads back the same rows.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/leveltwo/L2MakerFiles.h"

namespace {

QStringList FuzzSorted(QStringList list)
{
    list.sort();
    return list;
}

// Write then read: the same action and the same makers.
void CheckFilterRoundTrip(const L2MakerFilterFile::Filter& filter)
{
    const QStringList written = L2MakerFilterFile::Lines(filter.hides, filter.makers);
    const L2MakerFilterFile::Filter back = L2MakerFilterFile::Decode(DataFile::EncodeLines(written));
    FUZZ_CHECK(back.actionRead && back.hides == filter.hides);
    FUZZ_CHECK(FuzzSorted(back.makers) == FuzzSorted(filter.makers));
}

// Any texts as the dialog's makers: what is written reads back as the same filter, whose lines
// are the lines written.
void CheckWriterKeepsItsLines(bool hides, const QStringList& makers)
{
    const QStringList written = L2MakerFilterFile::Lines(hides, makers);
    const L2MakerFilterFile::Filter back = L2MakerFilterFile::Decode(DataFile::EncodeLines(written));
    FUZZ_CHECK(back.actionRead && back.hides == hides);
    FUZZ_CHECK(L2MakerFilterFile::Lines(back.hides, back.makers) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const L2MakerFilterFile::Filter filter = L2MakerFilterFile::Decode(bytes);
    for (const QString& maker : filter.makers)
        FUZZ_CHECK(L2MakerFilterFile::IsMaker(maker) && filter.makers.count(maker) == 1);
    CheckFilterRoundTrip(filter);
    const QString text = QString::fromUtf8(bytes);
    CheckWriterKeepsItsLines(size % 2 == 1, text.split(u'|'));
    CheckWriterKeepsItsLines(size % 2 == 0, text.split(u'\n'));

    const QList<L2HighlightFile::Row> rows = L2HighlightFile::Decode(bytes);
    for (const L2HighlightFile::Row& row : rows) {
        FUZZ_CHECK(!row.symbol.isEmpty() && row.symbol.size() <= L2HighlightFile::MaxSymbol);
        FUZZ_CHECK(!row.makers.isEmpty() && !row.symbol.contains(u',') && !row.makers.contains(u' '));
    }
    const QList<L2HighlightFile::Row> again = L2HighlightFile::Decode(DataFile::EncodeLines(L2HighlightFile::Lines(rows)));
    FUZZ_CHECK(again == rows);
    return 0;
}
