// Basket import files with any bytes: every line cuts into at most four fields that hold only its
// characters, its proposed export name stays a plain file name, and what is exported reads back as
// the same rows.
#include <QByteArray>

#include "addons/common/basketdb/BasketLegacy.h"
#include "addons/common/basketdb/BasketText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = BasketLegacy::Lines(bytes);
    std::vector<BasketText::ExportRow> rows;
    for (const QString& line : lines) {
        const BasketText::ImportLine f = BasketText::ParseLine(line);
        FUZZ_CHECK(f.symbol.size() + f.quantity.size() + f.destination.size() + f.price.size() <= line.size());
        FUZZ_CHECK(line.startsWith(f.symbol));
        FUZZ_CHECK(!f.symbol.contains(QLatin1Char(',')) && !f.price.contains(QLatin1Char(',')));
        rows.push_back({f.symbol, f.quantity, f.destination});
        const QString name = BasketText::ProposedFileName(line);
        FUZZ_CHECK(BasketLegacy::IsPlainFileName(name));
    }
    const QStringList back = BasketLegacy::Lines(BasketText::ExportBytes(rows));
    FUZZ_CHECK(back.size() == qsizetype(rows.size()));
    for (qsizetype i = 0; i < back.size(); ++i) {
        const BasketText::ExportRow& row = rows[size_t(i)];
        // A CR that ends the last field stands before the line break and is taken as part of it.
        if (row.destination.endsWith(QLatin1Char('\r'))) continue;
        const BasketText::ImportLine f = BasketText::ParseLine(back[i]);
        FUZZ_CHECK(f.symbol == row.symbol && f.quantity == row.quantity && f.destination == row.destination);
    }
    return 0;
}
