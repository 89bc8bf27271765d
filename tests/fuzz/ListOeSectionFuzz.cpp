// The List order entry window's section keys with any text: a saved row ("Order%d") that reads is
// written to a line that reads back as the same row (and any texts a row is given survive two
// saves), the entry fields ("Fields") keep finite numbers,
// and the columns ("Cols", "Widths") are always the four logical columns once each with widths
// in bounds.
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/trading/StagedOrder.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"
#include "windows/orderentry/LoeRows.h"

namespace {

void CheckText(const QString& text)
{
    CLoeRowValues row;
    if (LoeRows::ParseOrderLine(text, row)) {
        FUZZ_CHECK(row.qty >= 0);
        FUZZ_CHECK(row.kind >= 0 && row.kind <= 11);
        // Write then read gives the same row, and the next save writes the same line.
        const QString line = LoeRows::FormatOrderLine(row);
        FUZZ_CHECK(line.size() <= LoeRows::MaxOrderLine);
        CLoeRowValues again;
        FUZZ_CHECK(LoeRows::ParseOrderLine(line, again));
        FUZZ_CHECK(again == row);
        FUZZ_CHECK(LoeRows::FormatOrderLine(again) == line);
    } else {
        FUZZ_CHECK(row == CLoeRowValues());
    }
    // The input's texts as a row's: the line written reads back, and from then on a save changes nothing.
    const QStringList parts = text.split(u'\n');
    CLoeRowValues typed;
    typed.sym = parts.value(0);
    typed.priceText = parts.value(1);
    typed.account = parts.value(2);
    typed.dest = parts.value(3);
    const QString first = LoeRows::FormatOrderLine(typed);
    FUZZ_CHECK(first.size() <= LoeRows::MaxOrderLine);
    CLoeRowValues read;
    FUZZ_CHECK(LoeRows::ParseOrderLine(first, read));
    FUZZ_CHECK(read.sym.size() <= typed.sym.size() && typed.sym.startsWith(read.sym));
    CLoeRowValues readAgain;
    FUZZ_CHECK(LoeRows::ParseOrderLine(LoeRows::FormatOrderLine(read), readAgain) && readAgain == read);
    CStagedOrder order;
    order.ParseText(text);
    FUZZ_CHECK(std::isfinite(order.Double(CStagedOrder::PriceOffset)));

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
    CheckBothTextForms(data, size, CheckText);
    return 0;
}
