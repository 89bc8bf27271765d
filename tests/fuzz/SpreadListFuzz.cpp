// The stock watch's spread list reader with any file bytes: every line it takes gives a name and two
// legs within their limits, and its formula names both legs.
#include <QByteArray>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/quotes/SwSpreadListDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : DataFile::DecodeLines(bytes, 511)) {
        CSpreadRow row;
        if (!CSpreadListDlg::ParseLine(line, row)) continue;
        FUZZ_CHECK(!row.name.isEmpty() && row.name.size() <= 50);
        FUZZ_CHECK(!row.leg1.isEmpty() && row.leg1.size() <= 50);
        FUZZ_CHECK(!row.leg2.isEmpty() && row.leg2.size() <= 50);
        const QString equation = CSpreadListDlg::FormatEquation(row);
        FUZZ_CHECK(equation.contains(row.leg1) && equation.contains(row.leg2));
    }
    return 0;
}
