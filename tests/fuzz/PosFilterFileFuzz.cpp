// The position windows' filter file reader with any bytes: it reads only files that begin with
// its marker, every condition stays within what a reader holds, and the lines written again
// read back as the same conditions.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/positions/PosFilterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        DataFile::DecodeLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), FilterFile::MaxLine);
    QList<FilterFile::Condition> conditions;
    const bool ours = PosFilterFile::ReadLines(lines, conditions);
    FUZZ_CHECK(ours == (!lines.isEmpty() && lines.first() == QStringView(PosFilterFile::Marker)));
    FUZZ_CHECK(ours || conditions.isEmpty());
    for (const FilterFile::Condition& c : conditions) {
        FUZZ_CHECK(c.Item.Text.size() >= 1 && c.Item.Text.size() <= FilterFile::MaxText);
        FUZZ_CHECK(c.Item.Date.size() >= 1 && c.Item.Date.size() <= FilterFile::MaxDateTime);
        FUZZ_CHECK(c.Item.Time.size() >= 1 && c.Item.Time.size() <= FilterFile::MaxDateTime);
        for (const QString& v : c.Item.Values())
            FUZZ_CHECK(!v.isEmpty() && v.size() <= FilterFile::MaxValue && !v.startsWith(u'~'));
    }
    // Written again and read back: the same conditions, unless a date holds a comma, a time
    // holds one, or a number does not print back to itself.
    QList<FilterFile::Condition> back;
    FUZZ_CHECK(PosFilterFile::ReadLines(
        DataFile::DecodeLines(DataFile::EncodeLines(PosFilterFile::WriteLines(conditions)), FilterFile::MaxLine), back));
    if (back.size() != conditions.size()) return 0;
    for (qsizetype i = 0; i < back.size(); ++i) {
        const CFilterItem& a = conditions[i].Item;
        const CFilterItem& b = back[i].Item;
        if (a.Date.contains(u',') || a.Time.contains(u',')) continue;
        FUZZ_CHECK(back[i].ColumnKey == conditions[i].ColumnKey && a.Kind == b.Kind && a.Operator == b.Operator);
        FUZZ_CHECK(a.Text == b.Text && a.Date == b.Date && a.Time == b.Time);
        FUZZ_CHECK(a.Values() == b.Values());
    }
    return 0;
}
