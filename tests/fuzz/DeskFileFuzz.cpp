// The order desk's two files with any bytes: the first byte chooses the file. A desk-file
// line that reads gives a record whose line, read again, gives the same line; a desk filter
// file is taken only with its marker, and its conditions stay within what a reader holds.
#include <QByteArray>
#include <QString>

#include "core/cache/DeskStageOrder.h"
#include "core/cache/RecordForm.h"
#include "core/global/DeskFilters.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        for (const QString& line : DataFile::DecodeLines(bytes, CDeskStageOrder::MaxLine)) {
            FUZZ_CHECK(line.size() <= CDeskStageOrder::MaxLine);
            CDeskStageOrder stage;
            if (!stage.ParseText(line)) continue;
            const QString written = stage.FormatText();
            CDeskStageOrder again;
            if (written.size() > CDeskStageOrder::MaxLine || !again.ParseText(written)) continue;
            FUZZ_CHECK(again.FormatText() == written);
            FUZZ_CHECK(again.m_StageId == stage.m_StageId && again.m_ParentRecordId == stage.m_ParentRecordId);
        }
        return 0;
    }
    CDeskStageFilter filter;
    const QStringList lines = DataFile::DecodeLines(bytes, FilterFile::MaxLine);
    const bool taken = filter.LoadLines(lines);
    FUZZ_CHECK(taken == (!lines.isEmpty() && lines.first() == QStringView(CDeskStageFilter::MarkerText)));
    FUZZ_CHECK(!CDeskOrderFilter().LoadLines(lines) || !taken);
    for (const auto& [type, item] : filter.Conditions()) {
        FUZZ_CHECK(item->Text.size() <= FilterFile::MaxText);
        for (const QString& v : item->Values())
            FUZZ_CHECK(!v.isEmpty() && v.size() <= FilterFile::MaxValue);
    }
    CDeskStageOrder row;
    filter.PassesStagedOrder(&row);
    return 0;
}
