// The trading monitor's filter file reader with any bytes: every condition stays within what a
// reader holds and each column (with its twin) comes once; the monitor's lines written again read
// back as the same conditions.
#include <QByteArray>
#include <set>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/monitor/TmFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TmFilterFile::Content content = TmFilterFile::Parse(bytes);
    if (bytes.size() > TmFilterFile::MaxBytes) FUZZ_CHECK(content.conditions.isEmpty());
    std::set<int> columns;
    std::map<int, std::unique_ptr<CFilterItem>> kept;
    for (const FilterFile::Condition& c : content.conditions) {
        FUZZ_CHECK(c.Item.Text.size() <= FilterFile::MaxText && c.Item.Date.size() <= FilterFile::MaxDateTime &&
                   c.Item.Time.size() <= FilterFile::MaxDateTime);
        for (const QString& v : c.Item.Values()) FUZZ_CHECK(!v.isEmpty() && v.size() <= FilterFile::MaxValue);
        FUZZ_CHECK(columns.insert(c.ColumnKey).second);
        const int twin = CTmFilter::TwinColumn(c.ColumnKey);
        if (twin >= 0) FUZZ_CHECK(columns.insert(twin).second);
        // A comma in Text or Date, or a line break left inside a text, does not survive a write.
        bool writable = !c.Item.Text.contains(u',') && !c.Item.Date.contains(u',');
        for (const QString& t : QStringList{c.Item.Text, c.Item.Date, c.Item.Time} + c.Item.Values())
            writable = writable && !t.contains(u'\r') && !t.contains(u'\n');
        if (writable) kept[c.ColumnKey] = std::make_unique<CFilterItem>(c.Item);
    }
    const TmFilterFile::Content back = TmFilterFile::Parse(DataFile::EncodeLines(TmFilterFile::Lines(kept)));
    FUZZ_CHECK(back.conditions.size() == qsizetype(kept.size()));
    for (const FilterFile::Condition& c : back.conditions) {
        const auto it = kept.find(c.ColumnKey);
        FUZZ_CHECK(it != kept.end());
        // An empty text (a short line's) is written as one blank.
        const QString text = it->second->Text.isEmpty() ? QStringLiteral(" ") : it->second->Text;
        FUZZ_CHECK(c.Item.Kind == it->second->Kind && c.Item.Text == text && c.Item.Values() == it->second->Values());
    }
    return 0;
}
