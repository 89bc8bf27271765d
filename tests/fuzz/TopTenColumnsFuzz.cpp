// A Top Ten window's section with any "Columns", "ColWidths" and numbers: the order read shows each
// of the 31 columns once, no width is negative, and the numbers stay in their ranges.
#include <QByteArray>
#include <algorithm>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFolder.h"
#include "windows/quotes/TopTenSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = PutSectionFile("TopTen-1", data, size);
    if (file.isEmpty()) return 0;
    CTopTenSettings s;
    s.Read(QStringLiteral("TopTen-1"), file);
    std::array<int, CTopTenSettings::ColumnCount> sorted = s.order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < CTopTenSettings::ColumnCount; ++i)
        FUZZ_CHECK(sorted[size_t(i)] == i);
    for (int w : s.widths)
        FUZZ_CHECK(w >= 0);
    FUZZ_CHECK(s.LocalPrec >= 0 && s.LocalPrec <= 5);
    FUZZ_CHECK(s.HiliteDuration >= 0);
    FUZZ_CHECK(s.Decimals(2) >= 2 && s.Decimals(2) <= 6);
    return 0;
}
