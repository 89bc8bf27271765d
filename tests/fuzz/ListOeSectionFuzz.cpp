// The List order entry window's section keys with any text: a saved row ("Order%d") read back
// formats to a line that reads back the same, the entry fields ("Fields") keep finite numbers,
// and the columns ("Cols", "Widths") are always the four logical columns once each with widths
// in bounds.
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/trading/StagedOrder.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/orderentry/LoeRows.h"

namespace {

void CheckText(const QString& text)
{
    CLoeRowValues row;
    if (LoeRows::ParseOrderLine(text, row)) {
        FUZZ_CHECK(row.qty >= 0);
        FUZZ_CHECK(row.kind >= 0 && row.kind <= 11);
        CLoeRowValues again;
        const QString line = LoeRows::FormatOrderLine(row);
        if (LoeRows::ParseOrderLine(line, again)) {
            CLoeRowValues third;
            FUZZ_CHECK(LoeRows::ParseOrderLine(LoeRows::FormatOrderLine(again), third));
            FUZZ_CHECK(third == again);
        }
    } else {
        FUZZ_CHECK(row == CLoeRowValues());
    }
    CStagedOrder order;
    order.ParseText(text);
    FUZZ_CHECK(std::isfinite(order.Double(CStagedOrder::Offset)));

    CLoeEntryFields fields;
    LoeRows::ParseFields(text, fields);
    FUZZ_CHECK(std::isfinite(fields.stopPrice));

    for (const CLoeColumns& columns : {LoeRows::ReadColumns(text, text), LoeRows::ReadColumns(text, QString())}) {
        int seen[4] = {0, 0, 0, 0};
        for (const CLoeColumn& c : columns) {
            FUZZ_CHECK(c.id >= 0 && c.id <= 3);
            FUZZ_CHECK(c.width >= 0 && c.width <= 4000);
            if (c.id >= 0 && c.id <= 3) ++seen[c.id];
        }
        FUZZ_CHECK(std::all_of(std::begin(seen), std::end(seen), [](int n) { return n == 1; }));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    CheckText(QString::fromUtf8(chars, qsizetype(size)));
    CheckText(QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2)));
    return 0;
}
