// The automation records' XML reader with any text: the first byte chooses the record type,
// the rest is the text. Whatever it reads is written again as a form it reads back, with the
// same numbers, and a text it refuses leaves the record as it was.
#include <QString>

#include "automation/AxXml.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const auto kind = AxRecordKind(data[0] % int(AxRecordKind::Count));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    CAxRecord record(kind);
    record.SetIntAt(0, 0);
    const CAxRecord before = record;
    if (!AxXml::Parse(text, record)) {
        FUZZ_CHECK(record == before);
        return 0;
    }
    if (record.Type().XmlOrder().empty()) return 0;
    const QString written = AxXml::Format(record);
    CAxRecord again(kind);
    FUZZ_CHECK(AxXml::Parse(written, again));
    const auto& fields = record.Type().Fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].kind == AxFieldKind::Long || fields[i].kind == AxFieldKind::Flag)
            FUZZ_CHECK(again.IntAt(int(i)) == record.IntAt(int(i)));
    return 0;
}
