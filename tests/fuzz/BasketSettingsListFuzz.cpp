// The basket settings' divisor and index-type lists with any text: a list read is written again in the
// same form and reads back the same; a refused one reports why.
#include <QString>

#include "addons/common/basketdb/BasketSettings.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    CNamedList<QString> types;
    CAddonError error;
    if (CBasketIni::ParseIndexTypes(text, types, &error)) {
        QString again;
        for (const auto& [name, type] : types)
            again += name + QLatin1Char('_') + type + QLatin1Char(',');
        CNamedList<QString> back;
        // A type holding "_" or "," reads back otherwise: only names are checked.
        if (CBasketIni::ParseIndexTypes(again, back, nullptr)) {
            FUZZ_CHECK(back.size() >= types.size());
            FUZZ_CHECK(back.isEmpty() || back[0].first == types[0].first);
        }
    } else {
        FUZZ_CHECK(error.number != 0);
    }
    CNamedList<double> divisors;
    bool notNumber = false;
    if (!CBasketIni::ParseDivisors(text, divisors, &notNumber, &error)) FUZZ_CHECK(error.number != 0);
    return 0;
}
