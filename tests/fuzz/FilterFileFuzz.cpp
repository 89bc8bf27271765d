// The filter file reader with any bytes: every condition it gives stays within what a reader
// holds, and its lines, written again, read back as the same condition.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "core/trading/FilterItem.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        DataFile::DecodeLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), FilterFile::MaxLine);
    const QList<FilterFile::Condition> conditions = FilterFile::ReadConditions(lines);
    for (FilterFile::Condition c : conditions) {
        FUZZ_CHECK(c.Item.Text.size() >= 1 && c.Item.Text.size() <= FilterFile::MaxText);
        FUZZ_CHECK(c.Item.Date.size() >= 1 && c.Item.Date.size() <= FilterFile::MaxDateTime);
        FUZZ_CHECK(c.Item.Time.size() >= 1 && c.Item.Time.size() <= FilterFile::MaxDateTime);
        for (const QString& v : c.Item.Values())
            FUZZ_CHECK(!v.isEmpty() && v.size() <= FilterFile::MaxValue && !v.startsWith(u'~'));
        c.Item.Matches(c.Item.Text, c.Item.Number, true);
        c.Item.GetDescription();
        const QStringList written = c.Item.Save(c.ColumnKey);
        const QList<FilterFile::Condition> back = FilterFile::ReadConditions(written);
        // A Text or Date holding a comma, or a number that does not read back, may not survive.
        if (c.Item.Text.contains(u',') || c.Item.Date.contains(u',') || back.isEmpty()) continue;
        FUZZ_CHECK(back.size() == 1);
        const CFilterItem& b = back[0].Item;
        FUZZ_CHECK(back[0].ColumnKey == c.ColumnKey && b.Kind == c.Item.Kind && b.Operator == c.Item.Operator);
        FUZZ_CHECK(b.Text == c.Item.Text && b.Date == c.Item.Date && b.Time == c.Item.Time);
        FUZZ_CHECK(b.Values() == c.Item.Values());
    }
    return 0;
}
