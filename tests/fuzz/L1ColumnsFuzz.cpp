// The quote bar's column keys of the window's section ("Columns", "ColWidths") with any text: an
// order read is a permutation of the columns and the filler, widths are never negative, and a
// text that is refused leaves the arrays as they were.
#include <QString>
#include <algorithm>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"
#include "windows/orderentry/L1QuoteDlgBar.h"

namespace {

void CheckText(const QString& text)
{
    using Bar = CL1QuoteDlgBar;
    Bar::ColumnOrderArray order{};
    for (int i = 0; i <= Bar::ColumnCount; ++i)
        order[size_t(i)] = Bar::ColumnCount - i;
    const Bar::ColumnOrderArray before = order;
    if (Bar::ParseColumnOrder(text, order)) {
        Bar::ColumnOrderArray sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i <= Bar::ColumnCount; ++i)
            FUZZ_CHECK(sorted[size_t(i)] == i);
    } else {
        FUZZ_CHECK(order == before);
    }
    Bar::ColumnWidthArray widths{};
    widths.fill(-7);
    if (Bar::ParseColumnWidths(text, widths)) {
        for (const int w : widths)
            FUZZ_CHECK(w >= 0);
    } else {
        FUZZ_CHECK(std::all_of(widths.begin(), widths.end(), [](int w) { return w == -7; }));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckText);
    return 0;
}
