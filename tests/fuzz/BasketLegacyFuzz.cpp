// The basket add-on's legacy text files with any bytes: every line parses as a basket line and as a
// stock line or is refused; what parses has exactly the fields of its line, and a file name taken
// as plain stays in its folder.
#include <QByteArray>

#include "addons/common/basketdb/BasketLegacy.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = BasketLegacy::Lines(bytes);
    FUZZ_CHECK(lines.size() <= bytes.count('\n') + 1);
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
        bool failed = false;
        if (const auto basket = BasketLegacy::ParseBasketLine(line, &failed)) {
            FUZZ_CHECK(!failed);
            FUZZ_CHECK(line.count(QLatin1Char(',')) == 3);
            FUZZ_CHECK(basket->name + QLatin1Char(',') + basket->button + QLatin1Char(',') + basket->file ==
                       line.section(QLatin1Char(','), 0, 2));
            if (BasketLegacy::IsPlainFileName(basket->file)) {
                FUZZ_CHECK(!basket->file.contains(QLatin1Char('/')) && !basket->file.contains(QLatin1Char('\\')));
                FUZZ_CHECK(basket->file != QLatin1String(".."));
            }
        }
        if (const auto stock = BasketLegacy::ParseStockLine(line, &failed)) {
            FUZZ_CHECK(!failed);
            FUZZ_CHECK(line.count(QLatin1Char(',')) == 2);
            FUZZ_CHECK(stock->symbol == line.section(QLatin1Char(','), 0, 0));
        }
    }
    return 0;
}
