// The Imbalance Monitor's filter files with any bytes: at most one condition per column, and the
// conditions written read back to the same lines.
#include <QByteArray>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/alerts/ImbMonFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CImbMonFilter filter;
    filter.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = filter.Lines();
    CImbMonFilter back;
    back.Parse(DataFile::EncodeLines(lines));
    FUZZ_CHECK(back.Conditions().size() == filter.Conditions().size());
    FUZZ_CHECK(back.Lines() == lines);
    return 0;
}
