// The Level II window's maker files with any bytes: a maker filter keeps only short makers without
// repeats and writes back to the same filter; a highlighted-makers list keeps only rows within its
// bounds and reads back the same rows.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/leveltwo/L2MakerFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const L2MakerFilterFile::Filter filter = L2MakerFilterFile::Decode(bytes);
    for (const QString& maker : filter.makers)
        FUZZ_CHECK(!maker.isEmpty() && maker.size() <= L2MakerFilterFile::MaxMaker && filter.makers.count(maker) == 1);
    const QStringList written = L2MakerFilterFile::Lines(filter.hides, filter.makers);
    const L2MakerFilterFile::Filter back = L2MakerFilterFile::Decode(DataFile::EncodeLines(written));
    FUZZ_CHECK(back.actionRead && back.hides == filter.hides);
    QStringList sorted = filter.makers;
    sorted.sort();
    QStringList backSorted = back.makers;
    backSorted.sort();
    // A maker holding a line break or starting with blanks may read back otherwise.
    bool plain = true;
    for (const QString& m : filter.makers)
        plain = plain && m == m.trimmed() && !m.contains(u'\r') && !m.contains(u'\n');
    if (plain) FUZZ_CHECK(backSorted == sorted);

    const QList<L2HighlightFile::Row> rows = L2HighlightFile::Decode(bytes);
    for (const L2HighlightFile::Row& row : rows) {
        FUZZ_CHECK(!row.symbol.isEmpty() && row.symbol.size() <= L2HighlightFile::MaxSymbol);
        FUZZ_CHECK(!row.makers.isEmpty() && !row.symbol.contains(u',') && !row.makers.contains(u' '));
    }
    const QList<L2HighlightFile::Row> again = L2HighlightFile::Decode(DataFile::EncodeLines(L2HighlightFile::Lines(rows)));
    bool simple = true;
    for (const L2HighlightFile::Row& row : rows)
        simple = simple && !(row.symbol + row.makers).contains(u'\r');
    if (simple) FUZZ_CHECK(again == rows);
    return 0;
}
