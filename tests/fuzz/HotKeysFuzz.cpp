// The hot-key file reader with any bytes: every row it gives, written, fits a reader's line
// (unless its numbers alone do not), holds no line break, reads back whole and is settled
// after a second round; the file written from the rows reads back as the same rows.
#include <QByteArray>
#include <QString>

#include "core/global/HotKeyRow.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<CHotKeyRow> rows = HotKeyFile::DecodeRows(QByteArray(reinterpret_cast<const char*>(data),
                                                                     qsizetype(size)));
    QStringList written;
    for (const CHotKeyRow& row : rows) {
        FUZZ_CHECK(row.RepeatCount >= 1);
        const QString once = row.Format();
        FUZZ_CHECK(!once.contains(u'\n') && !once.contains(u'\r'));
        if (once.size() > CHotKeyRow::MaxLine) continue; // only huge numbers get here
        written.append(SettledLine<CHotKeyRow, &CHotKeyRow::Parse, &CHotKeyRow::Format>(once));
    }
    // Markers are skipped, records keep their order.
    QList<CHotKeyRow> settled;
    for (const QString& line : written) {
        CHotKeyRow r;
        r.Parse(line);
        settled.append(r);
    }
    const QList<CHotKeyRow> back = HotKeyFile::DecodeRows(HotKeyFile::EncodeRows({QStringLiteral("Converted")}, settled));
    FUZZ_CHECK(back.size() == settled.size());
    for (qsizetype i = 0; i < back.size(); ++i)
        FUZZ_CHECK(back[i].Format() == written[i]);
    return 0;
}
